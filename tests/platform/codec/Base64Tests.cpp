/*
 * Checks standard and URL-safe Base64 against known vectors, through round trips and with
 * malformed text. Decoding must be strict, so that one byte string has a single accepted text in
 * the standard form; the URL form accepts padding as optional.
 */
#include "platform/codec/Base64.h"

#include "platform/core/Random.h"

#include <gtest/gtest.h>

using platform::codec::Base64;

namespace {

// bytes is a std::string so that it can hold a zero byte; the last vector passes its length of 3
// for that reason.
struct Vector {
    std::string bytes;
    std::string standard;
    std::string url;
};

// RFC 4648 section 10, plus bytes that hit the two alphabet-specific characters.
const Vector kVectors[] = {
    {"", "", ""},
    {"f", "Zg==", "Zg"},
    {"fo", "Zm8=", "Zm8"},
    {"foo", "Zm9v", "Zm9v"},
    {"foob", "Zm9vYg==", "Zm9vYg"},
    {"fooba", "Zm9vYmE=", "Zm9vYmE"},
    {"foobar", "Zm9vYmFy", "Zm9vYmFy"},
    {"\xfb\xff", "+/8=", "-_8"},
    {std::string("\0\xf8\x3e", 3), "APg+", "APg-"},
};

TEST(Base64, MatchesKnownVectors) {
    for (const auto& v : kVectors) {
        EXPECT_EQ(Base64::Encode(v.bytes), v.standard);
        EXPECT_EQ(Base64::EncodeUrl(v.bytes), v.url);

        auto standard = Base64::Decode(v.standard);
        ASSERT_TRUE(standard.ok()) << v.standard << ": " << standard.error();
        EXPECT_EQ(*standard, v.bytes);
        auto url = Base64::DecodeUrl(v.url);
        ASSERT_TRUE(url.ok()) << v.url << ": " << url.error();
        EXPECT_EQ(*url, v.bytes);
    }
}

TEST(Base64, UrlDecodeAcceptsPaddedText) {
    for (const auto& v : kVectors) {
        // Pads to a multiple of four: 2 characters get (4 - 2) % 4 = 2 signs, while for 4
        // characters the outer % 4 turns 4 into 0.
        std::string padded = v.url + std::string((4 - v.url.size() % 4) % 4, '=');
        auto url = Base64::DecodeUrl(padded);
        ASSERT_TRUE(url.ok()) << padded << ": " << url.error();
        EXPECT_EQ(*url, v.bytes);
    }
}

TEST(Base64, RoundTripsEveryLengthAndByte) {
    // The fixed seed makes a failure repeatable. Lengths 0 to 69 cover all three remainders by 3,
    // and with them every amount of padding.
    platform::Random random(42);
    for (size_t length = 0; length < 70; ++length) {
        std::string bytes(length, '\0');
        for (auto& b : bytes) b = static_cast<char>(random.Range(0, 256));
        EXPECT_EQ(Base64::Decode(Base64::Encode(bytes)).value_or("<failed>"), bytes);
        EXPECT_EQ(Base64::DecodeUrl(Base64::EncodeUrl(bytes)).value_or("<failed>"), bytes);
    }
}

TEST(Base64, StandardDecodeRejectsMalformedText) {
    // Zh== decodes to the same byte as Zg== if leftover bits are ignored: g is 32 (100000) and h
    // is 33 (100001), and only the top two bits belong to the byte.
    const char* bad[] = {
        "Zg",        // padding required
        "Zg=",       // padding incomplete
        "Zg===",     // too much padding
        "====",      // nothing but padding
        "Zm9v YmFy", // whitespace
        "Zm9v\nYmFy",
        "Zg==Zg==",  // padding in the middle
        "-_8=",      // url alphabet
        "Zh==",      // stray bits in the last character
        "Zm9=",
        "Zm9vY",     // a lone character cannot hold a byte
        "Zm9v\x80YmF",
    };
    for (const char* text : bad) {
        auto result = Base64::Decode(text);
        EXPECT_FALSE(result.ok()) << text;
        EXPECT_FALSE(result.error().empty()) << text;
    }
}

TEST(Base64, UrlDecodeRejectsMalformedText) {
    // Padding is optional here but not partial: Zg and Zg== pass, while Zg= is refused.
    const char* bad[] = {"Zg=", "Zg===", "+/8", "Zm9vY", "Zm9v YmFy", "Zh", "Zg==Zg"};
    for (const char* text : bad) EXPECT_FALSE(Base64::DecodeUrl(text).ok()) << text;
}

TEST(Base64, ErrorNamesThePositionOfABadCharacter) {
    // Positions count from zero, so the star after four good characters is at 4.
    auto result = Base64::Decode("Zm9v*mFy");
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.error().find("position 4"), std::string::npos) << result.error();
}

} // namespace
