#include "platform/cloud_backend/SecureRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

using platform::cloud::SecureRandom;

// Every size asked for is filled whole, the empty one included, and the large
// one too (the kernel may hand over fewer bytes than asked in one call).
TEST(SecureRandom, FillsEverySizeAskedFor) {
    for (size_t count : {size_t{0}, size_t{1}, size_t{32}, size_t{257}, size_t{1} << 20}) {
        const std::string bytes = SecureRandom::Bytes(count);
        ASSERT_EQ(bytes.size(), count);
        if (count < 32) continue;
        // Filled, not left as the zeros the buffer started with: of a MB every byte value shows.
        std::array<bool, 256> seen{};
        for (char c : bytes) seen[static_cast<unsigned char>(c)] = true;
        const auto values = std::count(seen.begin(), seen.end(), true);
        EXPECT_GE(values, count >= (size_t{1} << 20) ? 256 : 8) << count;
    }
}

TEST(SecureRandom, TokensDoNotRepeatAndHaveTheirEncodedLengths) {
    std::set<std::string> tokens;
    for (int i = 0; i < 64; ++i) tokens.insert(SecureRandom::Hex(16));
    EXPECT_EQ(tokens.size(), 64u);
    for (const std::string& token : tokens) {
        ASSERT_EQ(token.size(), 32u);
        EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos) << token;
    }
    // 32 bytes as unpadded Base64url: 43 characters of its alphabet.
    const std::string url = SecureRandom::UrlToken(32);
    EXPECT_EQ(url.size(), 43u);
    EXPECT_EQ(url.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"), std::string::npos);
}
