/*
 * Feeds markup to the rich text parser and checks the flat list of elements it produces, each a
 * character or a sprite with its own style. Visible turns that list back into a string, so the
 * tests can first compare what remains as text and then look at single elements by index for bold,
 * colour, size or alpha.
 */
#include "platform/text/RichTextParser.h"
#include "platform/text/TextStyleSheet.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::text;

namespace {

// Visible content: characters as UTF-8, sprites as {name}.
std::string Visible(const RichText& t) {
    std::string s;
    for (const TextElement& e : t.elements) {
        if (e.IsSprite()) {
            s += "{" + t.sprites[e.sprite] + "}";
            continue;
        }
        const char32_t c = e.codepoint;
        // Re-encodes the code point as one, two or three UTF-8 bytes, six bits in each trailing
        // byte. U+2605 gives E2 98 85. Three bytes reach U+FFFF, so markup in these tests has to
        // stay within that range.
        if (c < 0x80) {
            s += static_cast<char>(c);
        } else if (c < 0x800) {
            s += static_cast<char>(0xC0 | (c >> 6));
            s += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            s += static_cast<char>(0xE0 | (c >> 12));
            s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return s;
}

// Parses into a fresh result. Without a style sheet no style name is known, and base is the size
// of text outside any size tag.
RichText ParseText(std::string_view markup, const TextStyleSheet* styles = nullptr, float base = 20) {
    RichText out;
    RichTextParser(styles).Parse(markup, base, out);
    return out;
}

TEST(RichTextParser, VisibleTextOfTagsGoodAndBad) {
    struct Case {
        const char* markup;
        const char* visible;
    };
    // A tag that is understood disappears; one that is unknown or has a bad value stays as literal
    // text. Closing tags are judged on their own: in the rejected colour case the opening tag
    // stays visible while its close still vanishes, and a stray close vanishes too. With two
    // opening brackets in a row, the first is text and the second starts the tag.
    const Case cases[] = {
        {"plain", "plain"},
        {"<b>bold</b> and <i>it</i>", "bold and it"},
        {"<B>caps</B>", "caps"},
        {"<color=#FF0000>red</color>", "red"},
        {"<color=#FF000080>half</color>", "half"},
        {"<color=red>x</color>", "<color=red>x"},
        {"<color=#12345>x", "<color=#12345>x"},
        {"<size=30>big</size>", "big"},
        {"<size=150%>big</size>", "big"},
        {"<size=abc>x", "<size=abc>x"},
        {"<size=-4>x", "<size=-4>x"},
        {"<u>under</u>", "<u>under</u>"},
        {"a < b > c", "a < b > c"},
        {"1 <2", "1 <2"},
        {"<<b>x</b>", "<x"},
        {"</b>stray", "stray"},
        {"<>", "<>"},
        {"coin <sprite name=\"coin\"> x", "coin {coin} x"},
        {"<sprite name=gem>", "{gem}"},
        {"<sprite=\"star\">", "{star}"},
        {"<sprite>", "<sprite>"},
        {"<sprite name=\"\">", "<sprite name=\"\">"},
        {"<sprite size=3>", "<sprite size=3>"},
        {"<style=Nope>x</style>", "<style=Nope>x"},
        {"caf\xC3\xA9 \xE2\x98\x85", "caf\xC3\xA9 \xE2\x98\x85"},
    };
    for (const Case& c : cases) EXPECT_EQ(Visible(ParseText(c.markup)), c.visible) << c.markup;
}

TEST(RichTextParser, NestedTagsStackAndUnwind) {
    const RichText t = ParseText("<b>a<i>b<color=#00FF00>c<color=#0000FF>d</color>e</color></i>f</b>g");
    ASSERT_EQ(Visible(t), "abcdefg");
    const auto& e = t.elements;
    // The indices follow the letters, a = 0 to g = 6, so each check reads the style in force at
    // that letter.
    EXPECT_TRUE(e[0].bold && !e[0].italic && !e[0].hasColor);
    EXPECT_TRUE(e[1].bold && e[1].italic);
    EXPECT_EQ(e[2].color, Color(0, 1, 0));
    EXPECT_EQ(e[3].color, Color(0, 0, 1));
    EXPECT_EQ(e[4].color, Color(0, 1, 0)) << "inner colour closed, outer one back";
    EXPECT_TRUE(e[5].bold && !e[5].italic && !e[5].hasColor);
    EXPECT_FALSE(e[6].bold);
}

TEST(RichTextParser, RepeatedBoldNeedsAsManyCloses) {
    const RichText t = ParseText("<b><b>a</b>b</b>c");
    // The first close leaves one bold still open, so b stays bold and c is the first plain letter.
    EXPECT_TRUE(t.elements[0].bold);
    EXPECT_TRUE(t.elements[1].bold);
    EXPECT_FALSE(t.elements[2].bold);
}

TEST(RichTextParser, SizesAreAbsoluteOrRelativeToTheEnclosingSize) {
    // The percentage applies to the enclosing size, not the base: c is 50% of 40 = 20. The closes
    // go back to 40 and then 20. The px suffix is accepted, and the last tag, never closed, holds
    // to the end.
    const RichText t = ParseText("a<size=40>b<size=50%>c</size>d</size>e<size=12px>f", nullptr, 20);
    ASSERT_EQ(Visible(t), "abcdef");
    EXPECT_FLOAT_EQ(t.elements[0].size, 20);
    EXPECT_FLOAT_EQ(t.elements[1].size, 40);
    EXPECT_FLOAT_EQ(t.elements[2].size, 20);
    EXPECT_FLOAT_EQ(t.elements[3].size, 40);
    EXPECT_FLOAT_EQ(t.elements[4].size, 20);
    EXPECT_FLOAT_EQ(t.elements[5].size, 12);
}

TEST(RichTextParser, AnAlphaTagDimsWhatFollowsUntilTheNextOneAndBadOnesStayText) {
    const RichText t = ParseText("a<alpha=#B3><sprite name=\"coin\">b<color=#FF0000>c<alpha=#FF>d");
    ASSERT_EQ(Visible(t), "a{coin}bcd");
    // 0xB3 / 255 is about 0.7. It covers the sprite as well as the letters and carries on through
    // the colour tag, until the second alpha tag sets 1 again.
    const float expected[] = {1, 0xB3 / 255.0f, 0xB3 / 255.0f, 0xB3 / 255.0f, 1};
    for (size_t i = 0; i < t.elements.size(); ++i) EXPECT_NEAR(t.elements[i].alpha, expected[i], 1e-4f) << i;
    EXPECT_EQ(t.elements[3].color, Color(1, 0, 0, 1)) << "the colour keeps its own alpha";
    for (const char* bad : {"<alpha=B3>x", "<alpha=#B>x", "<alpha=#GG>x"}) {
        SCOPED_TRACE(bad);
        const RichText kept = ParseText(bad);
        EXPECT_EQ(Visible(kept).back(), 'x');
        // More than one element means the rejected tag was kept as characters in front of the x.
        EXPECT_GT(kept.elements.size(), 1u) << "left as text";
        EXPECT_FLOAT_EQ(kept.elements.back().alpha, 1);
    }
}

TEST(RichTextParser, ColourAlphaIsKept) {
    const RichText t = ParseText("<color=#FF000080>x");
    // The last two of the eight digits are the alpha: 0x80 = 128, about 0.5.
    EXPECT_NEAR(t.elements[0].color.a, 128 / 255.0f, 1e-4f);
}

TEST(RichTextParser, StylesExpandToTheirMarkupAndNest) {
    TextStyleSheet styles;
    styles.Register("Title", "<b><color=#FFFF00>", "</color></b>");
    // Builds on Title, so expansion has to go through two levels on opening and again on closing.
    styles.Register("Price", "<style=Title><sprite name=\"coin\">", "</style>");
    // Opens itself. Parsing must still come to an end, with nothing but the x visible.
    styles.Register("Loop", "<style=Loop>", "</style>");
    const RichText t = ParseText("<style=Price>5</style> left <style=Loop>x</style>", &styles);
    ASSERT_EQ(Visible(t), "{coin}5 left x");
    // Element 0 is the coin from the style's opening markup, 1 is the 5, and 2 is the space after
    // the close.
    EXPECT_TRUE(t.elements[1].bold);
    EXPECT_EQ(t.elements[1].color, Color(1, 1, 0));
    EXPECT_FALSE(t.elements[2].bold) << "closing the style closes what it opened";
    EXPECT_FALSE(t.elements[2].hasColor);
}

TEST(RichTextParser, SpriteElementsCarryTheirNames) {
    const RichText t = ParseText("<sprite name=\"a\"><sprite name=\"b\">");
    ASSERT_EQ(t.elements.size(), 2u);
    // An element holds an index into the sprites list, not the name itself.
    EXPECT_EQ(t.sprites[t.elements[0].sprite], "a");
    EXPECT_EQ(t.sprites[t.elements[1].sprite], "b");
}

TEST(RichTextParser, ParsingAgainStartsClean) {
    RichText out;
    RichTextParser parser;
    // Leaves both tags open on purpose. The second call reuses parser and output, so neither the
    // open styles nor the old elements may carry over.
    parser.Parse("<b><color=#FF0000>open", 20, out);
    parser.Parse("next", 20, out);
    ASSERT_EQ(Visible(out), "next");
    EXPECT_FALSE(out.elements[0].bold);
    EXPECT_FALSE(out.elements[0].hasColor);
}

} // namespace
