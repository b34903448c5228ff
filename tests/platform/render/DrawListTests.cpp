/*
 * Checks that a DrawList keeps, orders and hands over its items properly, and that a Renderer
 * turns them into the right pixels. Render tests fill the list of a Canvas, draw it once and probe
 * single pixels, chosen well inside an area so that edges don't matter. Sort tests skip rendering
 * and look at SortedOrder, which gives indices into Items() rather than items. Rects are given
 * with y up, but pixel rows count from the top, so on the 40-pixel canvas a rect from y 10 to 30
 * fills rows 10 to 29.
 */
#include "TestArt.h"

#include "platform/render/DrawList.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <tuple>
#include <vector>

using namespace platform;
using namespace platform::render;
using namespace rendertest;

namespace {

// A 40 x 40 target with its renderer and list. The device must stay declared before the renderer,
// which is constructed from it. Tests with several cases make a new Canvas for each, so no pixels
// or items carry over.
struct Canvas {
    SoftwareDevice device{40, 40};
    Renderer renderer{device};
    DrawList list;

    void Render(Color background = Color::Black()) {
        renderer.Clear(background);
        renderer.Draw(list);
    }
};

// Two colour halves show whether the image lands upright: red on top, blue below.
std::shared_ptr<Texture> UprightArt() {
    return Paint(8, 8, [](int, int row) { return row < 4 ? kRed : kBlue; });
}

TEST(DrawListRender, SpriteLandsUprightAtItsScreenRect) {
    Canvas c;
    const Sprite sprite = Sprite::FromTexture(UprightArt());
    // Screen space has y up: this quad covers rows 10..29 from the top.
    c.list.AddSprite(sprite, Affine2D::Identity(), Rect{10, 10, 20, 20});
    c.Render();
    // The eight art rows stretch over 20 pixels, so red turns to blue at row 20.
    EXPECT_PIXEL(c.device, 20, 12, kRed);
    EXPECT_PIXEL(c.device, 20, 27, kBlue);
    EXPECT_PIXEL(c.device, 5, 20, kBlack);
    EXPECT_PIXEL(c.device, 20, 32, kBlack);
}

TEST(DrawListRender, TintMultipliesColourAndAlphaBlends) {
    Canvas c;
    const Sprite sprite = Sprite::FromTexture(Solid(4, 4, kWhite));
    // The texture is white, so the tint alone sets the colour that gets blended.
    c.list.AddSprite(sprite, Affine2D::Identity(), Rect{0, 0, 40, 40}, Color(1, 0.5f, 0, 0.5f));
    c.Render(Color(0, 0, 1, 1));
    // 50% of (255, 128, 0) over (0, 0, 255).
    EXPECT_PIXEL(c.device, 20, 20, (Rgba8{128, 64, 128, 255}));
}

TEST(DrawListRender, RotatedAndMirroredQuadsKeepTheirImage) {
    struct Case {
        float degrees;
        Vector2 scale;
        // One pixel that must show red and one that must show blue, as column and row from the
        // top.
        int redX, redRow, blueX, blueRow;
    };
    // Red is the art's top half; where it ends up shows the quad's orientation.
    const Case cases[] = {
        {90, {1, 1}, 13, 20, 27, 20},
        {-90, {1, 1}, 27, 20, 13, 20},
        {180, {1, 1}, 20, 27, 20, 13},
        {0, {1, -1}, 20, 27, 20, 13},
        {45, {1, 1}, 15, 15, 25, 25},
    };
    const Sprite sprite = Sprite::FromTexture(UprightArt());
    for (const Case& k : cases) {
        Canvas c;
        // The rect is centred on the local origin, so the quad turns about its own middle, which
        // the transform puts at the canvas centre.
        c.list.AddSprite(sprite, Affine2D::TRS({20, 20}, k.degrees, k.scale), Rect{-10, -10, 20, 20});
        c.Render();
        EXPECT_TRUE(Near(c.device.ReadPixel(k.redX, k.redRow), kRed)) << k.degrees << " degrees";
        EXPECT_TRUE(Near(c.device.ReadPixel(k.blueX, k.blueRow), kBlue)) << k.degrees << " degrees";
    }
}

TEST(DrawListRender, SortingLayerThenOrderThenSubmission) {
    struct Case {
        const char* name;
        int layerA, orderA, layerB, orderB;
        // Both rects are opaque and fill the canvas, so the one drawn last is the colour seen.
        bool aOnTop;
    };
    const Case cases[] = {
        {"higher layer wins over submission", 1, 0, 0, 0, true},
        {"layer beats order", 0, 100, 1, -100, false},
        {"higher order within a layer", 0, 5, 0, 1, true},
        {"ties keep submission order", 0, 0, 0, 0, false},
    };
    // A is submitted before B, so B covers it whenever the keys tie. In the second case B lies on
    // the higher layer and wins although its order is -100 against 100.
    for (const Case& k : cases) {
        Canvas c;
        DrawItem& a = c.list.AddRect(Affine2D::Identity(), Rect{0, 0, 40, 40}, Color(1, 0, 0));
        a.sortingLayer = k.layerA;
        a.order = k.orderA;
        DrawItem& b = c.list.AddRect(Affine2D::Identity(), Rect{0, 0, 40, 40}, Color(0, 1, 0));
        b.sortingLayer = k.layerB;
        b.order = k.orderB;
        c.Render();
        EXPECT_TRUE(Near(c.device.ReadPixel(20, 20), k.aOnTop ? kRed : kGreen)) << k.name;
    }
}

TEST(DrawListSort, EqualKeysKeepSubmissionOrderInLargeLists) {
    DrawList list;
    for (int i = 0; i < 200; ++i) {
        DrawItem& item = list.AddRect(Affine2D::Identity(), Rect{0, 0, 1, 1}, Color::White());
        // The two keys repeat every six items, so each pair is shared by at least 33 of them.
        // Items 1 and 7, for example, both get layer 1 and order 0.
        item.sortingLayer = i % 3;
        item.order = (i / 3) % 2;
    }
    const auto order = list.SortedOrder();
    ASSERT_EQ(order.size(), 200u);
    for (size_t i = 1; i < order.size(); ++i) {
        const DrawItem& prev = list.Items()[order[i - 1]];
        const DrawItem& next = list.Items()[order[i]];
        // The submission index closes the key, which makes every key unique. A strict less-than
        // between neighbours then proves the sorting, the order of ties and that no index appears
        // twice.
        const auto keyPrev = std::tuple(prev.sortingLayer, prev.order, order[i - 1]);
        const auto keyNext = std::tuple(next.sortingLayer, next.order, order[i]);
        ASSERT_LT(keyPrev, keyNext) << "at " << i;
    }
}

TEST(DrawListSort, ChangingKeysThroughItemsResorts) {
    DrawList list;
    list.AddRect(Affine2D::Identity(), Rect{0, 0, 1, 1}, Color::White());
    list.AddRect(Affine2D::Identity(), Rect{0, 0, 1, 1}, Color::White());
    // Asking for the order first means the list already has one when the key changes; the edit
    // through Items() must not leave that old order in use.
    EXPECT_EQ(list.SortedOrder()[0], 0u);
    list.Items()[0].order = 3;
    EXPECT_EQ(list.SortedOrder()[0], 1u);
}

// The draw order is sorting layer, order, sorting group, order in the
// group, then submission, for lists already in that order, nearly so, and not at all.
TEST(DrawListSort, OrderMatchesAStableSortByEveryKey) {
    // The sort keys of a DrawItem, from the strongest to the weakest.
    struct Keys {
        int32_t layer, order;
        uint32_t group;
        int32_t groupOrder;
    };
    // A fixed seed gives the same lists on every run.
    std::mt19937 random(11);
    const auto randomKeys = [&](size_t count) {
        std::vector<Keys> keys;
        for (size_t i = 0; i < count; ++i)
            keys.push_back({static_cast<int32_t>(random() % 3) - 1, static_cast<int32_t>(random() % 4),
                            static_cast<uint32_t>(random() % 3), static_cast<int32_t>(random() % 3) - 1});
        return keys;
    };
    std::vector<Keys> inOrder = randomKeys(300);
    std::stable_sort(inOrder.begin(), inOrder.end(), [](const Keys& x, const Keys& y) {
        return std::tie(x.layer, x.order, x.group, x.groupOrder) < std::tie(y.layer, y.order, y.group, y.groupOrder);
    });
    std::vector<Keys> lastOutOfPlace = inOrder;
    // Layers otherwise run from -1 to 1, so this last item belongs at the very front.
    lastOutOfPlace.push_back({-5, 0, 0, 0});
    std::vector<Keys> firstOutOfPlace = inOrder;
    // Layer 5 is above the rest, so this first item belongs at the very end.
    firstOutOfPlace.insert(firstOutOfPlace.begin(), Keys{5, 0, 0, 0});
    // Layer, order and group are all equal here, so group orders 2, -1, 0 must give the indices 1,
    // 2, 0.
    std::vector<Keys> groupOrderOnly = {{0, 0, 1, 2}, {0, 0, 1, -1}, {0, 0, 1, 0}};
    std::vector<Keys> reversed(inOrder.rbegin(), inOrder.rend());
    const struct {
        const char* what;
        std::vector<Keys> keys;
    } cases[] = {
        {"already in order", inOrder},
        {"in order but the last", lastOutOfPlace},
        {"in order but the first", firstOutOfPlace},
        {"apart only by the order in a group", groupOrderOnly},
        {"reversed", reversed},
        {"shuffled", randomKeys(300)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DrawList list;
        for (const Keys& k : c.keys) {
            DrawItem& item = list.AddRect(Affine2D::Identity(), Rect{0, 0, 1, 1}, Color::White());
            item.sortingLayer = k.layer;
            item.order = k.order;
            item.group = k.group;
            item.groupOrder = k.groupOrder;
        }
        std::vector<uint32_t> want(c.keys.size());
        // The indices start in submission order and the sort is stable, so items with equal keys
        // stay in that order in the expected result.
        for (uint32_t i = 0; i < want.size(); ++i) want[i] = i;
        std::stable_sort(want.begin(), want.end(), [&](uint32_t a, uint32_t b) {
            const Keys& x = c.keys[a];
            const Keys& y = c.keys[b];
            return std::tie(x.layer, x.order, x.group, x.groupOrder) < std::tie(y.layer, y.order, y.group, y.groupOrder);
        });
        const auto order = list.SortedOrder();
        // Copied into a vector so that it can be compared, and printed on failure, as a whole.
        EXPECT_EQ(std::vector<uint32_t>(order.begin(), order.end()), want);
    }
}

// A list handed over whole keeps its items, clips, masks and scrolled lists;
// the one it came from is empty and fills afresh.
TEST(DrawListTake, TheTakenListIsTheOriginalAndTheGiverStartsEmpty) {
    DrawList giver;
    // Index 0 stands for no clip and no scroll, so the first of each pushed here becomes index 1.
    giver.PushClip(Rect{1, 2, 10, 10});
    giver.PushScroll({3, 4});
    giver.AddRect(Affine2D::Identity(), Rect{0, 0, 1, 1}, Color::White()).order = 2;
    giver.PopScroll();
    giver.PopClip();
    giver.AddRect(Affine2D::Identity(), Rect{0, 0, 2, 2}, Color::White()).order = 1;
    giver.AddMask(Affine2D::Identity(), Rect{0, 0, 5, 5}, 2);
    // Asked for before the handover, so the giver has a sorted order that must not stay behind
    // with it.
    ASSERT_EQ(giver.SortedOrder()[0], 1u);

    DrawList taker;
    // The taker starts with an item and an open clip of its own. Both have to go: the size
    // afterwards is 2, not 3, and clip 1 starts at x 1, not 0.
    taker.AddRect(Affine2D::Identity(), Rect{0, 0, 9, 9}, Color::White());
    taker.PushClip(Rect{0, 0, 3, 3});
    taker.TakeFrom(giver);
    ASSERT_EQ(taker.Size(), 2u);
    EXPECT_EQ(taker.Items()[0].order, 2);
    EXPECT_EQ(taker.Items()[0].clip, 1);
    EXPECT_EQ(taker.ClipRect(1).x, 1);
    EXPECT_EQ(taker.Items()[0].scroll, 1);
    EXPECT_EQ(taker.Scroll(1).origin.x, 3);
    EXPECT_EQ(taker.Items()[1].clip, 0);
    ASSERT_EQ(taker.Masks().size(), 1u);
    EXPECT_EQ(taker.Masks()[0].layer, 2);
    EXPECT_EQ(taker.SortedOrder()[0], 1u);
    // The clip pushed on the taker before does not reach what it adds now.
    EXPECT_EQ(taker.Add(DrawItem{}).clip, 0);

    EXPECT_EQ(giver.Size(), 0u);
    EXPECT_TRUE(giver.Masks().empty());
    EXPECT_TRUE(giver.SortedOrder().empty());
    // The numbering starts over as well: this clip is index 1 again and no longer the rect that
    // index 1 meant before the handover.
    giver.PushClip(Rect{5, 5, 1, 1});
    const DrawItem& fresh = giver.AddRect(Affine2D::Identity(), Rect{0, 0, 1, 1}, Color::White());
    EXPECT_EQ(fresh.clip, 1);
    EXPECT_EQ(giver.ClipRect(1).x, 5);
    EXPECT_EQ(fresh.scroll, 0);
}

// 9x9 art, 3 px borders: each of the nine cells has its own colour.
std::shared_ptr<Texture> NineCellArt() {
    static const Rgba8 cells[3][3] = {{kRed, kGreen, kBlue}, {kYellow, kWhite, Rgba8{255, 0, 255, 255}},
                                      {Rgba8{0, 255, 255, 255}, Rgba8{128, 128, 128, 255}, Rgba8{255, 128, 0, 255}}};
    // Each cell is three texels wide and high, so x 4 in row 7 gives cells[2][1], the middle of
    // the bottom row. The table is static, which lets the lambda use it without a capture.
    return Paint(9, 9, [](int x, int row) { return cells[row / 3][x / 3]; });
}

TEST(DrawListRender, NineSliceKeepsCornersAndStretchesTheRest) {
    Canvas c;
    Sprite sprite = Sprite::FromTexture(NineCellArt());
    sprite.border = {3, 3, 3, 3};
    // 2 local units per texture pixel: borders become 6 px wide on a 36x24 rect.
    c.list.AddSliced(sprite, Affine2D::Identity(), Rect{2, 2, 36, 24}, 2.0f);
    c.Render();
    // The rect covers columns 2 to 37 and rows 14 to 37. With 6-pixel borders the middle column
    // runs from 8 to 31, so 7 is still corner and 9 is already edge.
    const int top = 40 - 26; // first row of the rect from the top
    EXPECT_PIXEL(c.device, 4, top + 2, kRed);                              // top-left corner
    EXPECT_PIXEL(c.device, 7, top + 2, kRed);                              // still inside the 6 px corner
    EXPECT_PIXEL(c.device, 9, top + 2, kGreen);                            // top edge right after it
    EXPECT_PIXEL(c.device, 30, top + 2, kGreen);                           // top edge stretches
    EXPECT_PIXEL(c.device, 35, top + 2, kBlue);                            // top-right corner
    EXPECT_PIXEL(c.device, 20, top + 12, kWhite);                          // centre
    EXPECT_PIXEL(c.device, 4, top + 21, (Rgba8{0, 255, 255, 255}));        // bottom-left corner
    EXPECT_PIXEL(c.device, 35, top + 21, (Rgba8{255, 128, 0, 255}));       // bottom-right corner
}

TEST(DrawListRender, NineSliceBordersShrinkWhenTheRectIsSmaller) {
    Canvas c;
    Sprite sprite = Sprite::FromTexture(NineCellArt());
    sprite.border = {3, 3, 3, 3};
    // Borders of 30 units each do not fit 20 units: they meet in the middle, no centre left.
    c.list.AddSliced(sprite, Affine2D::Identity(), Rect{10, 10, 20, 20}, 10.0f);
    c.Render();
    // Two borders want 60 units of the 20 there are, so each shrinks to 10 and every corner gets a
    // quarter of the rect. The probes sit one in each quarter.
    EXPECT_PIXEL(c.device, 12, 12, kRed);
    EXPECT_PIXEL(c.device, 27, 12, kBlue);
    EXPECT_PIXEL(c.device, 12, 27, (Rgba8{0, 255, 255, 255}));
    EXPECT_PIXEL(c.device, 27, 27, (Rgba8{255, 128, 0, 255}));
}

TEST(DrawListRender, FillsCoverTheirShare) {
    struct Case {
        const char* name;
        FillSpec fill;
        int filledX, filledRow, emptyX, emptyRow;
    };
    const Case cases[] = {
        {"horizontal from left", {FillMethod::Horizontal, FillOrigin::Left, true, 0.5f}, 10, 20, 30, 20},
        {"horizontal from right", {FillMethod::Horizontal, FillOrigin::Right, true, 0.5f}, 30, 20, 10, 20},
        {"vertical from bottom", {FillMethod::Vertical, FillOrigin::Bottom, true, 0.25f}, 20, 36, 20, 25},
        {"vertical from top", {FillMethod::Vertical, FillOrigin::Top, true, 0.25f}, 20, 4, 20, 15},
        {"radial from top clockwise", {FillMethod::Radial360, FillOrigin::Top, true, 0.25f}, 30, 10, 10, 10},
        {"radial from top anticlockwise", {FillMethod::Radial360, FillOrigin::Top, false, 0.25f}, 10, 10, 30, 10},
        {"radial three quarters", {FillMethod::Radial360, FillOrigin::Bottom, true, 0.75f}, 10, 30, 30, 30},
    };
    const Sprite sprite = Sprite::FromTexture(Solid(4, 4, kWhite));
    for (const Case& k : cases) {
        Canvas c;
        c.list.AddFilled(sprite, Affine2D::Identity(), Rect{0, 0, 40, 40}, k.fill);
        c.Render();
        EXPECT_TRUE(Near(c.device.ReadPixel(k.filledX, k.filledRow), kWhite)) << k.name;
        EXPECT_TRUE(Near(c.device.ReadPixel(k.emptyX, k.emptyRow), kBlack)) << k.name;
    }
}

TEST(DrawListRender, EmptyFillDrawsNothing) {
    Canvas c;
    const Sprite sprite = Sprite::FromTexture(Solid(4, 4, kWhite));
    c.list.AddFilled(sprite, Affine2D::Identity(), Rect{0, 0, 40, 40}, {FillMethod::Radial360, FillOrigin::Top, true, 0});
    c.Render();
    // The centre is where radial wedges meet, so even a thin leftover one could show here.
    EXPECT_PIXEL(c.device, 20, 20, kBlack);
}

TEST(DrawListRender, ClipRectsNestAndPop) {
    Canvas c;
    // A pushed clip is cut by the one already open, and an item keeps the clip in force when it
    // was added, although drawing happens after the pops.
    c.list.PushClip(Rect{0, 0, 20, 40});  // left half
    c.list.PushClip(Rect{0, 20, 40, 20}); // top half: together the top-left quarter
    c.list.AddRect(Affine2D::Identity(), Rect{0, 0, 40, 40}, Color(1, 0, 0));
    c.list.PopClip();
    c.list.AddRect(Affine2D::Identity(), Rect{0, 0, 40, 10}, Color(0, 1, 0)); // clipped to the left half only
    c.list.PopClip();
    c.list.AddRect(Affine2D::Identity(), Rect{35, 35, 5, 5}, Color(0, 0, 1)); // unclipped
    c.Render();
    EXPECT_PIXEL(c.device, 10, 10, kRed);
    EXPECT_PIXEL(c.device, 30, 10, kBlack);
    EXPECT_PIXEL(c.device, 10, 25, kBlack);
    EXPECT_PIXEL(c.device, 10, 35, kGreen);
    EXPECT_PIXEL(c.device, 30, 35, kBlack);
    EXPECT_PIXEL(c.device, 37, 2, kBlue);
}

TEST(DrawListRender, ItemsOutsideTheClipAreCulledAndBatchesShareTextures) {
    Canvas c;
    const Sprite sprite = Sprite::FromTexture(Solid(4, 4, kWhite));
    for (int i = 0; i < 10; ++i) c.list.AddSprite(sprite, Affine2D::Identity(), Rect{i * 4.0f, 0, 4, 4});
    // Lies wholly outside the 40 x 40 target, so it counts as culled and not as an item. The other
    // ten share one texture and fit in a single batch.
    c.list.AddSprite(sprite, Affine2D::Identity(), Rect{100, 100, 4, 4});
    c.Render();
    EXPECT_EQ(c.renderer.LastStats().items, 10);
    EXPECT_EQ(c.renderer.LastStats().culled, 1);
    EXPECT_EQ(c.renderer.LastStats().batches, 1);
}

} // namespace
