/*
 * Checks how the issue time is read from an access token: the text is split at its dots, the
 * middle part is decoded from base64url, and "iat" is taken from the JSON inside. Failure at one
 * of these steps yields an empty result, not an exception.
 */
#include "cloud/identity/AccessTokenClaims.h"
#include "platform/codec/Base64.h"

#include <gtest/gtest.h>

using namespace Orchardy::Scripts::Core::Identity;
using Orchardy::Scripts::Core::DateTime;

namespace {
std::string TokenWith(const std::string& payload) {
    return platform::codec::Base64::EncodeUrl(R"({"alg":"HS256"})") + "." + platform::codec::Base64::EncodeUrl(payload) +
           ".sig";
}
} // namespace

TEST(AccessTokenClaims, ReadsIssueTimeInUnixSeconds) {
    const auto iat = AccessTokenClaims::IssuedAtUtc(TokenWith(R"({"sub":"p","iat":1767225600})"));
    ASSERT_TRUE(iat);
    EXPECT_EQ(iat->ToUnixMilliseconds(), 1767225600000LL);
    EXPECT_EQ(iat->kind, Orchardy::Scripts::Core::DateTimeKind::Utc);
}

TEST(AccessTokenClaims, UnreadableTokensGiveNone) {
    // In order: empty text, no dots, no "iat", an "iat" that is not a number, a payload that is
    // not JSON, and characters outside the base64url alphabet.
    for (const std::string& token : {std::string(), std::string("no-dots"), TokenWith(R"({"sub":"p"})"),
                                    TokenWith(R"({"iat":"soon"})"), TokenWith("not json"), std::string("a.%%%.c")})
        EXPECT_FALSE(AccessTokenClaims::IssuedAtUtc(token)) << token;
}

TEST(AccessTokenClaims, Base64UrlIsPaddedToWholeQuads) {
    // Three characters need one "=", two need two, four none; "-" and "_"
    // stand for "+" and "/".
    EXPECT_EQ(AccessTokenClaims::FromBase64Url("YT8"), "a?");
    EXPECT_EQ(AccessTokenClaims::FromBase64Url("YWI_"), "ab?");
    EXPECT_EQ(AccessTokenClaims::FromBase64Url("-_8"), "\xfb\xff");
    EXPECT_EQ(AccessTokenClaims::FromBase64Url("YQ"), "a");
    // One character carries 6 bits, less than a byte, so no padding can complete it.
    EXPECT_FALSE(AccessTokenClaims::FromBase64Url("Y"));
}
