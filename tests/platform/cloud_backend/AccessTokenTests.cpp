/*
 * Signs a fixed set of claims into a three-part token and checks which tokens Verify accepts. The
 * genuine one must give back its claims, while altered, malformed or expired ones must fail with
 * the matching error code. Time is passed in as a number, so expiry needs no clock.
 */
#include "platform/cloud_backend/AccessToken.h"
#include "platform/codec/Base64.h"

#include <gtest/gtest.h>

using namespace platform::cloud;
using platform::codec::Base64;

namespace {

const std::string kKey(32, 'k');
// Issued at second 1000 and expiring at 4600, one hour later.
const AccessClaims kClaims{"player-1", "session-1", "dev", 1000, 4600};

// Index 0 is the header, 1 the payload and anything else the signature. The token must contain
// both dots.
std::string Part(const std::string& token, int index) {
    size_t a = token.find('.'), b = token.find('.', a + 1);
    if (index == 0) return token.substr(0, a);
    if (index == 1) return token.substr(a + 1, b - a - 1);
    return token.substr(b + 1);
}

} // namespace

TEST(AccessToken, SignedTokenVerifiesAndCarriesItsClaims) {
    const std::string token = AccessToken::Sign(kClaims, kKey);
    auto verified = AccessToken::Verify(token, kKey, 1001);
    ASSERT_TRUE(verified) << verified.error().message;
    EXPECT_EQ(verified.value().playerId, "player-1");
    EXPECT_EQ(verified.value().sessionId, "session-1");
    EXPECT_EQ(verified.value().environment, "dev");
    EXPECT_EQ(verified.value().issuedAt, 1000);
    // Takes neither key nor time, so its claims are readable but prove nothing about who signed
    // them.
    auto unverified = AccessToken::ReadUnverified(token);
    ASSERT_TRUE(unverified);
    EXPECT_EQ(unverified->expiresAt, 4600);
}

TEST(AccessToken, RefusesEveryForgeryAndExpiry) {
    const std::string token = AccessToken::Sign(kClaims, kKey);
    // This payload comes from a properly signed token, but the signature it is later joined to
    // covers player-1's payload, so the two do not match.
    const std::string otherPlayer =
        Part(AccessToken::Sign(AccessClaims{"player-2", "session-1", "dev", 1000, 4600}, kKey), 1);
    const std::string noneHeader = Base64::EncodeUrl(R"({"alg":"none","typ":"JWT"})");
    struct Case {
        const char* what;
        std::string token;
        int64_t now;
        int code;
    };
    // The padding cases keep the signature's bytes and change just its spelling, which must be
    // refused as well. Expiry is inclusive: with now at 4600, equal to expiresAt, the token has
    // already expired.
    const Case cases[] = {
        {"signed with another key", AccessToken::Sign(kClaims, std::string(32, 'x')), 1001, CloudErrorCode::kInvalidAccessToken},
        {"payload swapped for another player's", Part(token, 0) + "." + otherPlayer + "." + Part(token, 2), 1001,
         CloudErrorCode::kInvalidAccessToken},
        {"algorithm none, no signature", noneHeader + "." + Part(token, 1) + ".", 1001, CloudErrorCode::kInvalidAccessToken},
        {"signature cut short", token.substr(0, token.size() - 2), 1001, CloudErrorCode::kInvalidAccessToken},
        {"signature with its padding written out", token + "=", 1001, CloudErrorCode::kInvalidAccessToken},
        {"signature with padding and a space", token + "= ", 1001, CloudErrorCode::kInvalidAccessToken},
        {"two parts only", Part(token, 0) + "." + Part(token, 1), 1001, CloudErrorCode::kInvalidAccessToken},
        {"empty", "", 1001, CloudErrorCode::kInvalidAccessToken},
        {"at the expiry second", token, 4600, CloudErrorCode::kAccessTokenExpired},
        {"long expired", token, 90000, CloudErrorCode::kAccessTokenExpired},
    };
    // The case's text is printed on failure, since the loop reports the same source line for each
    // one.
    for (const auto& c : cases) {
        auto verified = AccessToken::Verify(c.token, kKey, c.now);
        EXPECT_FALSE(verified) << c.what;
        EXPECT_EQ(verified.error().code, c.code) << c.what;
    }
}
