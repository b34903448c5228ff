#include "TestArt.h"

#include "platform/render/DrawList.h"
#include "platform/render/Renderer.h"
#include "platform/render/SoftwareDevice.h"
#include "platform/render/Sprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using namespace platform;
using namespace platform::render;
using namespace rendertest;

namespace {

constexpr int kWidth = 120;
constexpr int kHeight = 96;
// The list's viewport, in screen units (origin bottom-left).
const Rect kView{10, 14, 80, 60};

// One frame of a window with a scrolled list: a panel, the list's cells
// (translucent, overlapping, some half out of the viewport, each with a
// label cut by a clip of its own), one cell that breathes, and a badge drawn
// over the list's corner after it.
struct Frame {
    const char* what;
    Vector2 scroll{0, 0};   // the content's offset
    float breath = 1;       // the breathing cell's scale
    bool plainPanel = true; // false: a shaded picture under the list
    int cells = 9;
    bool header = false;    // a picture over the panel's top, under the list
};

struct Window {
    Sprite checker = Sprite::FromTexture(Paint(8, 8, [](int x, int row) { return (x + row) % 2 ? kRed : kYellow; }));
    Sprite stripes = Sprite::FromTexture(Paint(6, 6, [](int x, int row) {
        return Rgba8{static_cast<uint8_t>(40 * x), static_cast<uint8_t>(30 * row), 200, static_cast<uint8_t>(150 + 15 * x)};
    }));
    // A picture whose every row is another shade, each row of one colour.
    Sprite shades = Sprite::FromTexture(Paint(4, 80, [](int, int row) {
        return Rgba8{static_cast<uint8_t>(row * 3), static_cast<uint8_t>(250 - row * 3), 90, 255};
    }));
    DrawList list;

    void Build(const Frame& f) {
        list.Clear();
        list.AddRect(Affine2D::Identity(), Rect{0, 0, kWidth, kHeight}, Color(0.2f, 0.25f, 0.3f));
        if (f.plainPanel)
            list.AddRect(Affine2D::Identity(), Rect{4, 6, 100, 80}, Color(0.85f, 0.75f, 0.55f));
        else
            list.AddSprite(shades, Affine2D::Identity(), Rect{4, 6, 100, 80});
        if (f.header) list.AddSprite(checker, Affine2D::Identity(), Rect{4, 62, 100, 24});
        // The content's origin: the list's top, moved by the scroll.
        const Vector2 origin{kView.x + f.scroll.x, kView.y + kView.height + f.scroll.y};
        list.PushClip(kView);
        list.PushScroll(origin);
        for (int cell = 0; cell < f.cells; ++cell) {
            const Vector2 at = origin + Vector2{38.3f + 9 * (cell % 2), -8.5f - 12.25f * static_cast<float>(cell)};
            const float scale = cell == 3 ? f.breath : 1;
            list.AddSprite(stripes, Affine2D::TRS(at, 0, {scale, scale}), Rect{-30, -7, 60, 14}, Color(1, 1, 1, 0.8f));
            // A label cut to its own box, as text is.
            list.PushClip(Rect{at.x - 20, at.y - 4, 24, 8});
            list.AddSprite(checker, Affine2D::TRS(at, 0, {1, 1}), Rect{-24, -3, 40, 6}, Color(1, 1, 1, 0.7f));
            list.PopClip();
        }
        list.PopScroll();
        list.PopClip();
        list.AddSprite(checker, Affine2D::TRS({16, 18}, 0, {1, 1}), Rect{-9, -6, 18, 12}, Color(1, 1, 1, 0.6f));
    }

    void Draw(Renderer& renderer) {
        renderer.Clear(Color(0, 0, 0));
        renderer.Draw(list);
        renderer.FinishFrame();
        renderer.EndFrame();
    }
};

std::vector<uint8_t> Read(const SoftwareDevice& device) {
    const auto* pixels = static_cast<const uint8_t*>(device.Surface()->pixels);
    std::vector<uint8_t> out;
    for (int row = 0; row < kHeight; ++row)
        out.insert(out.end(), pixels + row * device.Surface()->pitch, pixels + row * device.Surface()->pitch + kWidth * 4);
    return out;
}

std::string Difference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    int count = 0;
    std::string first;
    for (size_t i = 0; i < a.size() && i < b.size(); i += 4)
        if (std::memcmp(&a[i], &b[i], 4) != 0) {
            if (count++ == 0) first = "(" + std::to_string(i / 4 % kWidth) + ", " + std::to_string(i / 4 / kWidth) + ")";
            }
    return count ? std::to_string(count) + " pixels differ, the first at " + first : "";
}

} // namespace

// A list scrolled by small and large steps, back, sideways, with a cell that
// changes as it scrolls and cells that come and go: each frame has a full
// redraw's pixels to the bit, and a move within the viewport over a plain
// panel moves the list's pixels and draws far less than the viewport.
TEST(ScrolledList, EveryScrollStepHasAFullRedrawsPixels) {
    struct Step {
        Frame frame;
        bool moved; // the list's pixels moved, not redrawn
    };
    const float view = kView.width * kView.height;
    const std::vector<Step> steps = {
        {{"first frame"}, false},
        {{"still"}, false},
        {{"the first move: what lies under the list is read", {0, 3}}, false},
        {{"a small step", {0, 5}}, true},
        {{"a step of a fraction of a pixel", {0, 5.4f}}, false},
        {{"a step of a pixel and a fraction", {0, 6.9f}}, true},
        {{"a larger step, a cell coming into view", {0, 19}, 1, true, 10}, true},
        {{"back down, a cell going", {0, 11}}, true},
        {{"a step while a cell breathes", {0, 14}, 1.06f}, true},
        {{"the cell breathes, the list still", {0, 14}, 1.1f}, false},
        {{"sideways and down over the plain panel", {-3, 12}, 1.1f}, true},
        {{"further than the viewport is high", {0, 90}, 1.1f}, false},
        {{"back to the top", {0, 0}}, false},
        {{"a small step again", {0, 2}}, true},
    };
    SoftwareDevice changes(kWidth, kHeight), whole(kWidth, kHeight);
    Renderer redrawChanges(changes), redrawAll(whole);
    redrawChanges.SetRedrawChanges(true);
    Window window;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.frame.what);
        window.Build(step.frame);
        window.Draw(redrawChanges);
        window.Draw(redrawAll);
        EXPECT_EQ(Difference(Read(changes), Read(whole)), "");
        const Renderer::RedrawStats& drawn = redrawChanges.LastRedraw();
        EXPECT_EQ(drawn.moved, step.moved ? 1 : 0);
        if (step.moved) {
            EXPECT_FALSE(drawn.full);
            EXPECT_LT(static_cast<float>(drawn.pixels), 0.6f * view) << "the strip and the changes, not the viewport";
        }
    }
}

// Over a picture that is not the same along the move, the list's pixels
// cannot move: each step draws the viewport again, with a full redraw's pixels.
TEST(ScrolledList, OverAShadedPictureTheListIsRedrawnNotMoved) {
    SoftwareDevice changes(kWidth, kHeight), whole(kWidth, kHeight);
    Renderer redrawChanges(changes), redrawAll(whole);
    redrawChanges.SetRedrawChanges(true);
    Window window;
    int redrawn = 0;
    for (float y : {0.0f, 3.0f, 5.0f, 9.0f, 4.0f}) {
        SCOPED_TRACE(y);
        window.Build({"shaded", {0, y}, 1, false});
        window.Draw(redrawChanges);
        window.Draw(redrawAll);
        EXPECT_EQ(Difference(Read(changes), Read(whole)), "");
        EXPECT_EQ(redrawChanges.LastRedraw().moved, 0);
        redrawn += redrawChanges.LastRedraw().pixels > 0;
    }
    EXPECT_EQ(redrawn, 5) << "every step drew";
}

// Sideways moves need each row of what lies under the list to be one colour;
// the shades under it are, so a sideways list moves its pixels over them.
TEST(ScrolledList, ASidewaysListMovesOverRowsOfOneColourEach) {
    SoftwareDevice changes(kWidth, kHeight), whole(kWidth, kHeight);
    Renderer redrawChanges(changes), redrawAll(whole);
    redrawChanges.SetRedrawChanges(true);
    Window window;
    int moved = 0;
    for (float x : {0.0f, -2.0f, -5.0f, -9.0f, -4.0f, -4.5f, -7.0f}) {
        SCOPED_TRACE(x);
        window.Build({"sideways over shades", {x, 0}, 1, false});
        window.Draw(redrawChanges);
        window.Draw(redrawAll);
        EXPECT_EQ(Difference(Read(changes), Read(whole)), "");
        moved += redrawChanges.LastRedraw().moved;
    }
    EXPECT_GE(moved, 3);
}

// A picture over the top of the panel, under the list: the rows below it
// are alike, so the list's pixels move there and the rows under the picture
// are drawn again; a step longer than those rows are high moves nothing.
TEST(ScrolledList, UnderAPictureOverPartOfTheViewportOnlyThePlainRowsMove) {
    SoftwareDevice changes(kWidth, kHeight), whole(kWidth, kHeight);
    Renderer redrawChanges(changes), redrawAll(whole);
    redrawChanges.SetRedrawChanges(true);
    Window window;
    struct Step {
        float y;
        bool moved;
    };
    for (const Step& step : {Step{0, false}, Step{2, false}, Step{6, true}, Step{3, true}, Step{55, false}, Step{52, true}}) {
        SCOPED_TRACE(step.y);
        window.Build({"under a header", {0, step.y}, 1, true, 9, true});
        window.Draw(redrawChanges);
        window.Draw(redrawAll);
        EXPECT_EQ(Difference(Read(changes), Read(whole)), "");
        EXPECT_EQ(redrawChanges.LastRedraw().moved, step.moved ? 1 : 0);
    }
}

// The list is drawn at whole pixels from its content's origin, whatever the
// renderer keeps: an offset of a fraction of a pixel draws what the nearest
// whole offset draws.
TEST(ScrolledList, AScrolledListIsDrawnAtWholePixels) {
    SoftwareDevice fraction(kWidth, kHeight), wholeOffset(kWidth, kHeight);
    Renderer a(fraction), b(wholeOffset);
    Window window;
    window.Build({"a fraction", {0.3f, 7.4f}});
    window.Draw(a);
    window.Build({"whole", {0, 7}});
    window.Draw(b);
    EXPECT_EQ(Difference(Read(fraction), Read(wholeOffset)), "");
    window.Build({"another whole", {0, 8}});
    window.Draw(b);
    EXPECT_NE(Difference(Read(fraction), Read(wholeOffset)), "") << "the offset moves the list";
}

// Items added inside a scroll view carry the outermost one's index; the view
// keeps the content's origin and the clip it was pushed under, through a copy.
TEST(ScrolledList, ItemsCarryTheOutermostScrollViewTheyMoveWith) {
    DrawList list;
    list.AddRect(Affine2D::Identity(), Rect{0, 0, 4, 4}, Color::White());
    list.PushClip(Rect{1, 2, 30, 40});
    list.PushScroll({5, 42});
    list.AddRect(Affine2D::Identity(), Rect{6, 6, 4, 4}, Color::White());
    list.PushScroll({5, 20});
    list.AddRect(Affine2D::Identity(), Rect{6, 10, 4, 4}, Color::White());
    list.PopScroll();
    list.PopScroll();
    list.PopClip();
    list.AddRect(Affine2D::Identity(), Rect{0, 0, 4, 4}, Color::White());
    DrawList copy;
    copy.CopyFrom(list);
    for (const DrawList* l : {&list, &copy}) {
        const auto items = l->Items();
        ASSERT_EQ(items.size(), 4u);
        EXPECT_EQ(items[0].scroll, 0);
        EXPECT_EQ(items[3].scroll, 0);
        ASSERT_NE(items[1].scroll, 0);
        EXPECT_EQ(items[2].scroll, items[1].scroll) << "a nested list moves with the outer one";
        const ScrollView& view = l->Scroll(items[1].scroll);
        EXPECT_EQ(view.origin.x, 5);
        EXPECT_EQ(view.origin.y, 42);
        EXPECT_EQ(view.clip, items[1].clip);
        EXPECT_EQ(l->ClipRect(view.clip).width, 30);
    }
    list.Clear();
    EXPECT_EQ(list.Add(DrawItem{}).scroll, 0) << "a cleared list is in no scroll view";
}
