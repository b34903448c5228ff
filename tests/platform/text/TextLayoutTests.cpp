/*
 * Turns marked-up strings into glyph meshes and checks where the quads land, down to the pixels a
 * software device draws. A test adjusts the fixture's settings, calls Lay to parse and lay out in
 * one step, then measures the mesh through Of or reads its quads directly. Calls within one test
 * share the parser, parsed text, layout and fonts, so a later Lay replaces the earlier parsed
 * text. The assertions take y as growing upward, with a rectangle's x and y at its lower left
 * corner.
 */
#include "platform/render/DrawList.h"
#include "platform/render/Renderer.h"
#include "platform/render/SoftwareDevice.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/RichTextParser.h"
#include "platform/text/TextDrawer.h"
#include "platform/text/TextLayout.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>

using namespace platform;
using namespace platform::text;

namespace {

// Starts inverted so that the first corner visited replaces all four limits; with no quads it
// stays inverted.
struct Bounds {
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
};

// Grows a box over the corners of the selected quads. The default line of -1 takes the whole mesh,
// while 0 or more keeps to that line.
Bounds Of(const TextMesh& mesh, int line = -1) {
    Bounds b;
    for (const GlyphQuad& q : mesh.quads) {
        if (line >= 0 && q.line != line) continue;
        for (const Vector2& c : q.corners) {
            b.minX = std::min(b.minX, c.x);
            b.maxX = std::max(b.maxX, c.x);
            b.minY = std::min(b.minY, c.y);
            b.maxY = std::max(b.maxY, c.y);
        }
    }
    return b;
}

class IconSource : public render::ISpriteSource {
public:
    IconSource() {
        // The 20 by 10 size gives the icon a 2:1 aspect, which the inline sprite test expects back
        // as a width of twice the height.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 20, 10, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, 0xFFFFFFFFu);
        coin = render::Sprite::FromTexture(render::Texture::Adopt(s, "coin"));
    }
    // Hands out the address of a member, so the pointer holds only while this source lives. Any
    // name but coin gives null.
    const render::Sprite* FindSprite(std::string_view name) const override { return name == "coin" ? &coin : nullptr; }
    render::Sprite coin;
};

class TextLayoutTest : public ::testing::Test {
protected:
    TextLayoutTest() { fonts.RegisterDejaVu(); }

    // Settings must be final before the call, since the font size feeds the parser as well as the
    // layout. The wrapping test later looks up the parsed elements by the index stored in each
    // quad.
    TextMesh Lay(std::string_view markup, const Rect& rect) {
        parser.Parse(markup, settings.fontSize, text);
        TextMesh mesh;
        layout.Layout(text, settings, rect, mesh);
        return mesh;
    }

    FontLibrary fonts;
    IconSource icons;
    // Must stay below the fonts and icons it is built from, because members are constructed in
    // declaration order.
    TextLayout layout{fonts, &icons};
    RichTextParser parser;
    RichText text;
    TextSettings settings;
};

TEST_F(TextLayoutTest, WrapsAtSpacesWithinTheWidth) {
    settings.fontSize = 20;
    const Rect rect{0, 0, 90, 500};
    const TextMesh mesh = Lay("apple pear plum fig kiwi lime", rect);
    EXPECT_GT(mesh.lineCount, 1);
    EXPECT_FALSE(mesh.overflow);
    EXPECT_LE(Of(mesh).maxX, rect.width + 1);
    // Each line is one or more whole words: a line never starts mid-word.
    for (const GlyphQuad& q : mesh.quads) {
        if (q.element == 0 || q.line == mesh.quads[0].line) continue;
        const int prev = q.element - 1;
        // True when the previous element has no quad on this line, either because a line starts
        // here or because that element has no quad at all. In both cases it must be a space: in
        // "apple pear" the p of pear is element 6 and the space is element 5.
        const bool startsLine = std::none_of(mesh.quads.begin(), mesh.quads.end(), [&](const GlyphQuad& o) {
            return o.element == prev && o.line == q.line;
        });
        if (startsLine) {
            EXPECT_EQ(text.elements[prev].codepoint, U' ') << "line starts at element " << q.element;
        }
    }
    // Later lines sit lower.
    for (int l = 1; l < mesh.lineCount; ++l) EXPECT_LT(Of(mesh, l).maxY, Of(mesh, l - 1).minY + 1);
}

TEST_F(TextLayoutTest, BreaksAWordLongerThanTheLine) {
    settings.fontSize = 20;
    // With no space to break at, the word has to split between letters. The 26 quads show that
    // splitting neither loses a letter nor adds a mark such as a hyphen.
    const TextMesh mesh = Lay("abcdefghijklmnopqrstuvwxyz", Rect{0, 0, 60, 500});
    EXPECT_GT(mesh.lineCount, 2);
    EXPECT_LE(Of(mesh).maxX, 61);
    EXPECT_EQ(mesh.quads.size(), 26u);
}

TEST_F(TextLayoutTest, NewlinesBreakAndEmptyLinesKeepTheirHeight) {
    settings.fontSize = 20;
    const TextMesh one = Lay("a\nb", Rect{0, 0, 500, 500});
    const TextMesh two = Lay("a\n\nb", Rect{0, 0, 500, 500});
    EXPECT_EQ(one.lineCount, 2);
    EXPECT_EQ(two.lineCount, 3);
    EXPECT_GT(two.size.y, one.size.y);
}

TEST_F(TextLayoutTest, NoWrapKeepsOneLineAndReportsOverflow) {
    settings.fontSize = 20;
    settings.wrap = false;
    const TextMesh mesh = Lay("apple pear plum fig kiwi lime", Rect{0, 0, 90, 500});
    EXPECT_EQ(mesh.lineCount, 1);
    EXPECT_TRUE(mesh.overflow);
}

TEST_F(TextLayoutTest, HorizontalAlignmentPlacesEachLine) {
    settings.fontSize = 20;
    const Rect rect{10, 0, 300, 100};
    settings.horizontal = HorizontalAlignment::Left;
    const Bounds left = Of(Lay("Hello", rect));
    settings.horizontal = HorizontalAlignment::Right;
    const Bounds right = Of(Lay("Hello", rect));
    settings.horizontal = HorizontalAlignment::Center;
    const Bounds centre = Of(Lay("Hello", rect));
    const float width = left.maxX - left.minX;
    // For this rect the targets are 10 on the left, 310 on the right and 160 in the centre. The
    // much tighter width check shows that alignment shifts the line without reshaping it.
    EXPECT_NEAR(left.minX, rect.x, 3);
    EXPECT_NEAR(right.maxX, rect.x + rect.width, 3);
    EXPECT_NEAR(right.maxX - right.minX, width, 0.01f);
    EXPECT_NEAR((centre.minX + centre.maxX) * 0.5f, rect.x + rect.width * 0.5f, 3);
}

TEST_F(TextLayoutTest, VerticalAlignmentPlacesTheBlock) {
    settings.fontSize = 20;
    const Rect rect{0, 50, 300, 200};
    settings.vertical = VerticalAlignment::Top;
    const Bounds top = Of(Lay("Hg", rect));
    settings.vertical = VerticalAlignment::Bottom;
    const Bounds bottom = Of(Lay("Hg", rect));
    settings.vertical = VerticalAlignment::Middle;
    const Bounds middle = Of(Lay("Hg", rect));
    // The rect spans 50 to 250, so top-aligned glyphs must end above 238 and by 250,
    // bottom-aligned ones must begin at 50 or above but below 62, and the middle block centres
    // near 150.
    EXPECT_LE(top.maxY, rect.y + rect.height);
    EXPECT_GT(top.maxY, rect.y + rect.height - 12);
    EXPECT_GE(bottom.minY, rect.y);
    EXPECT_LT(bottom.minY, rect.y + 12);
    EXPECT_NEAR((middle.minY + middle.maxY) * 0.5f, rect.y + rect.height * 0.5f, 6);
}

TEST_F(TextLayoutTest, AutoSizePicksTheLargestSizeThatFits) {
    settings.autoSize = true;
    settings.minFontSize = 8;
    settings.maxFontSize = 80;
    const Rect rect{0, 0, 200, 60};
    const TextMesh mesh = Lay("Collect all the berries", rect);
    EXPECT_FALSE(mesh.overflow);
    // Strict limits show that the size came from fitting the text, not from stopping at a bound.
    EXPECT_GT(mesh.fontSize, settings.minFontSize);
    EXPECT_LT(mesh.fontSize, settings.maxFontSize);
    EXPECT_LE(mesh.size.x, rect.width + 0.01f);
    EXPECT_LE(mesh.size.y, rect.height + 0.01f);
    // One size up no longer fits.
    TextSettings bigger = settings;
    // With auto size left on, the layout could shrink the text back and hide the overflow.
    bigger.autoSize = false;
    bigger.fontSize = mesh.fontSize + 1;
    RichText again;
    parser.Parse("Collect all the berries", bigger.fontSize, again);
    TextMesh up;
    layout.Layout(again, bigger, rect, up);
    EXPECT_TRUE(up.overflow);
}

TEST_F(TextLayoutTest, AutoSizeStopsAtTheBounds) {
    settings.autoSize = true;
    settings.minFontSize = 12;
    settings.maxFontSize = 24;
    const TextMesh tiny = Lay("x", Rect{0, 0, 500, 500});
    EXPECT_EQ(tiny.fontSize, 24);
    const TextMesh crammed = Lay("far too much text for this box", Rect{0, 0, 30, 10});
    // Even size 12 does not fit a 30 by 10 box, so the minimum is kept and the overflow is
    // reported.
    EXPECT_EQ(crammed.fontSize, 12);
    EXPECT_TRUE(crammed.overflow);
}

TEST_F(TextLayoutTest, AutoSizeScalesSizeTagsWithTheLabel) {
    settings.fontSize = 20;
    settings.autoSize = true;
    settings.minFontSize = 10;
    // Equal bounds force the size to 10, half of the label's 20, so the tag's 40 becomes 20. A
    // capital stands roughly 0.7 of its font size: about 14 at 20 px, but about 28 at 40 px, which
    // would exceed the limit below.
    settings.maxFontSize = 10;
    const TextMesh mesh = Lay("a<size=40>A</size>", Rect{0, 0, 500, 500});
    // At half the size the tagged letter is drawn at 20 px, not 40.
    const GlyphQuad& big = mesh.quads[1];
    EXPECT_LT(big.corners[2].y - big.corners[0].y, 20);
}

TEST_F(TextLayoutTest, InlineSpriteTakesTheLineHeightAndKeepsItsAspect) {
    settings.fontSize = 20;
    const TextMesh mesh = Lay("5 <sprite name=\"coin\"> x<sprite name=\"none\">", Rect{0, 0, 500, 100});
    const auto icon = std::find_if(mesh.quads.begin(), mesh.quads.end(), [](const GlyphQuad& q) { return q.sprite; });
    ASSERT_NE(icon, mesh.quads.end());
    // The source does not know the name none, so that tag yields no sprite quad and x stays the
    // last quad of the mesh.
    EXPECT_EQ(std::count_if(mesh.quads.begin(), mesh.quads.end(), [](const GlyphQuad& q) { return q.sprite; }), 1);
    Font* font = fonts.Get(FontLibrary::kDejaVuSans, FontStyle::Regular, 20);
    const float h = icon->corners[3].y - icon->corners[0].y;
    const float w = icon->corners[1].x - icon->corners[0].x;
    EXPECT_FLOAT_EQ(h, font->Ascent() - font->Descent());
    EXPECT_FLOAT_EQ(w, 2 * h);
    EXPECT_EQ(icon->texture, icons.coin.texture.get());
    // The character after the icon starts past it.
    const GlyphQuad& x = mesh.quads.back();
    EXPECT_GT(x.corners[0].x, icon->corners[1].x);
}

TEST_F(TextLayoutTest, BoldTextIsWider) {
    settings.fontSize = 20;
    const float regular = Lay("Merge", Rect{0, 0, 500, 100}).size.x;
    const float bold = Lay("<b>Merge</b>", Rect{0, 0, 500, 100}).size.x;
    EXPECT_GT(bold, regular);
}

TEST_F(TextLayoutTest, DrawnTextShowsInItsColourInsideItsRect) {
    render::SoftwareDevice device(120, 40);
    render::Renderer renderer(device);
    render::DrawList list;
    TextDrawer drawer;
    settings.fontSize = 24;
    settings.color = Color::White();
    const TextMesh mesh = Lay("<color=#FF0000>Hi</color> ok", Rect{0, 0, 60, 40});
    drawer.Submit(mesh, Affine2D::Identity(), list);
    // Clearing has to come before drawing, or it would wipe the text. The black background lets
    // any lit channel beyond the rect show up.
    renderer.Clear(Color::Black());
    renderer.Draw(list);
    int red = 0, white = 0, outside = 0;
    for (int row = 0; row < 40; ++row) {
        for (int x = 0; x < 120; ++x) {
            const render::Rgba8 p = device.ReadPixel(x, row);
            // The rect ends at x = 60. Columns 60 and 61 are tolerated, and from 62 on any pixel
            // that is not black counts as spill.
            if (x >= 62 && (p.r | p.g | p.b)) ++outside;
            if (p.r > 200 && p.g < 40) ++red;
            if (p.r > 200 && p.g > 200 && p.b > 200) ++white;
        }
    }
    EXPECT_GT(red, 20);
    EXPECT_GT(white, 20);
    EXPECT_EQ(outside, 0);
}

TEST_F(TextLayoutTest, WarpHookMovesQuadsBeforeTheyAreDrawn) {
    settings.fontSize = 20;
    const TextMesh mesh = Lay("abc", Rect{0, 0, 300, 100});
    render::DrawList list;
    TextDrawer drawer;
    int calls = 0;
    // Lifts quad i by 10 * i, so quad 2 rises by 20. The index restarts with each call, so the
    // single call checked below must have received the whole mesh in one span.
    const GlyphWarp lift = [&calls](std::span<GlyphQuad> quads) {
        ++calls;
        for (size_t i = 0; i < quads.size(); ++i) {
            for (Vector2& c : quads[i].corners) c.y += 10.0f * static_cast<float>(i);
        }
    };
    TextDrawOptions options;
    options.order = 7;
    options.tint = Color(1, 1, 1, 0.5f);
    drawer.Submit(mesh, Affine2D::TRS({100, 0}, 0, {1, 1}), list, options, &lift);
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(list.Size(), mesh.quads.size());
    for (size_t i = 0; i < mesh.quads.size(); ++i) {
        const render::DrawItem& item = list.Items()[i];
        EXPECT_FLOAT_EQ(item.corners[0].x, mesh.quads[i].corners[0].x + 100);
        EXPECT_FLOAT_EQ(item.corners[0].y, mesh.quads[i].corners[0].y + 10.0f * i);
        EXPECT_EQ(item.order, 7);
        EXPECT_FLOAT_EQ(item.tint.a, 0.5f);
    }
    // The laid-out mesh itself is untouched, so the next frame warps afresh.
    EXPECT_FLOAT_EQ(mesh.quads[2].corners[0].y, Lay("abc", Rect{0, 0, 300, 100}).quads[2].corners[0].y);
}

TEST_F(TextLayoutTest, GlyphsAreCachedAcrossLayouts) {
    settings.fontSize = 20;
    Lay("hello", Rect{0, 0, 300, 100});
    const size_t glyphs = fonts.Glyphs().GlyphCount();
    // The letters of hole all occur in hello at the same size, so the second layout must find each
    // of them already cached.
    Lay("hole", Rect{0, 0, 300, 100});
    EXPECT_EQ(fonts.Glyphs().GlyphCount(), glyphs);
    EXPECT_EQ(fonts.Glyphs().PageCount(), 1u);
}

} // namespace
