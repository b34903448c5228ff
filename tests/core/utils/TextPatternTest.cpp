/*
 * Checks which patterns TextPattern accepts, what they match, and that matching time stays
 * bounded. Compile gives back either a pattern to search with or nothing plus an error text.
 */
#include "core/utils/TextPattern.h"

#include <gtest/gtest.h>

using Orchardy::Scripts::Core::Utils::TextPattern;

namespace {

TEST(TextPatternTest, MatchesTheSupportedSubset) {
    struct Case {
        const char* pattern;
        const char* text;
        bool ignoreCase;
        bool matches;
    };
    // Some rows fix a finer rule. "$" also matches before a final newline, while "." does not
    // match a newline. "^a{2,3}$" fails on four letters because the anchors demand the full text.
    // With case ignored, "[^a]" excludes "A" as well.
    const Case cases[] = {
        {"abc", "xxabcxx", false, true},
        {"^abc", "xxabc", false, false},
        {"abc$", "xxabc", false, true},
        {"abc$", "xxabc\n", false, true},
        {"a.c", "a\nc", false, false},
        {"a[0-9]+z", "a123z", false, true},
        {"a[^0-9]z", "a5z", false, false},
        {"colou?r", "color", false, true},
        {"(red|green) apple", "a green apple", false, true},
        {"(?:ab){2}$", "xabab", false, true},
        {"^a{2,3}$", "aaaa", false, false},
        {"^a{2,}$", "aaaa", false, true},
        {"\\d\\s\\w", "x 7 k", false, true},
        {"\\.", "abc", false, false},
        {"ITEM", "item_1", true, true},
        {"[A-C]x", "bx", true, true},
        {"[^a]", "A", true, false},
        {"x*", "", false, true},
        {"{", "a{b", false, true}, // a brace that is no quantifier is a literal
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " in " + c.text);
        auto pattern = TextPattern::Compile(c.pattern, c.ignoreCase);
        ASSERT_TRUE(pattern);
        EXPECT_EQ(pattern->Search(c.text), c.matches);
    }
}

TEST(TextPatternTest, RejectsWhatItDoesNotSupport) {
    // "a{3,2}" has its bounds reversed, and "a{5000}" is well formed but must be refused for its
    // repeat count.
    for (const char* bad : {"(", ")", "[a", "*a", "a{3,2}", "\\b", "(?=x)", "\\1", "a{5000}"}) {
        SCOPED_TRACE(bad);
        std::string error;
        EXPECT_FALSE(TextPattern::Compile(bad, false, &error));
        EXPECT_FALSE(error.empty());
    }
}

// The pattern that makes backtracking engines take exponential time.
TEST(TextPatternTest, NestedRepeatsStayLinearOnLongTexts) {
    auto pattern = TextPattern::Compile("^(a+)+$", false);
    ASSERT_TRUE(pattern);
    std::string text(20000, 'a');
    // The final "!" rules out a match, which would make a backtracking engine try every way of
    // splitting the 20,000 letters into groups.
    text.push_back('!');
    EXPECT_FALSE(pattern->Search(text));
    EXPECT_TRUE(pattern->Search(std::string(20000, 'a')));
}

} // namespace
