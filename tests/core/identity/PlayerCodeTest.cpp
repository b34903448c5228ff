/*
 * Fixes how a player id becomes a short code: the first 35 bits of its SHA-256 digest, five at a
 * time, each pick one of 32 characters. A change to any of these steps gives existing ids
 * different codes.
 */
#include "core/identity/PlayerCode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Orchardy::Scripts::Core::Identity::PlayerCode;

namespace {

bool IsCodeCharacter(char c) {
    // Digits and capitals without I, L, O and U, one for each five-bit value: 23 is Q, 9 is 9 and
    // 28 is W.
    const std::string alphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
    return alphabet.find(c) != std::string::npos;
}

} // namespace

// SHA-256("abc") begins ba 78 16 bf 8f: its first 35 bits read in groups of
// five are 23, 9, 28, 1, 13, 15, 28.
TEST(PlayerCodeTest, ReadsTheFirstThirtyFiveDigestBitsAsBase32) {
    EXPECT_EQ(PlayerCode::From("abc"), "Q9W1DFW");
}

TEST(PlayerCodeTest, EmptyIdHasNoCode) {
    EXPECT_FALSE(PlayerCode::From("").has_value());
}

TEST(PlayerCodeTest, CodesAreSevenAlphabetCharactersAndStableAcrossCalls) {
    // The ids run from one character to 300, more than one SHA-256 block, and the code's length
    // must not follow them.
    for (const std::string& id : std::vector<std::string>{"a", "player-0001", "5F2C9A1E-77B3-4D0E-9C1A-0B7E3F1D2C4A", std::string(300, 'z')}) {
        const auto code = PlayerCode::From(id);
        ASSERT_TRUE(code.has_value()) << id;
        EXPECT_EQ(code->size(), static_cast<size_t>(PlayerCode::LENGTH)) << id;
        for (char c : *code) EXPECT_TRUE(IsCodeCharacter(c)) << id << " gave " << *code;
        EXPECT_EQ(PlayerCode::From(id), code) << "same id must give the same code";
    }
}

TEST(PlayerCodeTest, LetterCaseOfTheIdChangesTheCode) {
    EXPECT_NE(PlayerCode::From("Player"), PlayerCode::From("player"));
    EXPECT_NE(PlayerCode::From("ABC"), PlayerCode::From("abc"));
}
