/*
 * Checks how the canvas walk keeps up with a changing tree: which images it asks to draw, which
 * masked ones it skips, and what a raycast hits through masks. An image that counts its draw
 * requests makes skipping visible, since a culled item and one clipped to nothing would look alike
 * on screen. Most of the cases use a masked column of cells with known positions, so the expected
 * results follow from simple arithmetic around the view's centre.
 */
#include "UiTestSupport.h"

#include "platform/render/DrawList.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RaycastResult.h"
#include "platform/ui/RectMask2D.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace uitest;
using platform::render::DrawList;

// An image that counts how often the canvas asks it to draw.
class CountingImage : public Image {
public:
    // The count runs on over every walk and is not reset, so a test needs either a fresh image or
    // the difference between two readings.
    int populated = 0;
    void Populate(GraphicDrawContext& context) override {
        ++populated;
        Image::Populate(context);
    }
};

// Anchors and pivot are all centred, so the position is the distance from the parent's centre to
// the box's centre.
CountingImage* CountingBox(Node* parent, const std::string& name, Vector2 position, Vector2 size) {
    RectTransform* rt = UiFixture::MakeRect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    return rt->node().AddComponent<CountingImage>();
}

// Each call is one full Submit into a throwaway list, so it raises the counters of the images it
// reaches by one.
size_t Drawn(UiFixture& f) {
    DrawList list;
    f.ui.Submit(list);
    return list.Size();
}

TEST(CanvasWalk, FollowsComponentsAsTheyComeAndGo) {
    UiFixture f;
    Image* panel = UiFixture::Box(f.canvasNode, "Panel", {}, {100, 100});
    Image* child = UiFixture::Box(&panel->node(), "Child", {80, 0}, {100, 20});
    ASSERT_EQ(Drawn(f), 2u);

    // A group and a mask added after the first walk apply at once.
    panel->node().AddComponent<CanvasGroup>()->alpha = 0.5f;
    panel->node().AddComponent<RectMask2D>();
    DrawList list;
    f.ui.Submit(list);
    ASSERT_EQ(list.Size(), 2u);
    EXPECT_FLOAT_EQ(list.Items()[1].tint.a, 0.5f) << "the added group fades the child";
    ASSERT_NE(list.Items()[1].clip, 0) << "the added mask clips the child";
    ExpectRect(list.ClipRect(list.Items()[1].clip), {350, 250, 100, 100});

    // A second graphic on a node draws; a destroyed one stops drawing.
    platform::scene::Object::DestroyImmediate(child);
    EXPECT_EQ(Drawn(f), 1u) << "the destroyed image is gone from the walk";
    panel->node().GetComponent<RectMask2D>()->setEnabled(false);
    auto* added = CountingBox(&panel->node(), "Added", {}, {10, 10});
    // The two items are the panel and the new box. The box was made after the earlier submits, so
    // a count of 1 stands for exactly this one.
    EXPECT_EQ(Drawn(f), 2u);
    EXPECT_EQ(added->populated, 1);
}

// A 100 x 100 masked viewport in the screen centre with a column of 40-high
// cells from its top edge downwards, each cell holding a smaller image.
struct MaskedColumn : UiFixture {
    RectTransform* view = nullptr;
    std::vector<CountingImage*> cells;
    std::vector<CountingImage*> icons;

    explicit MaskedColumn(int count) {
        view = MakeRect(canvasNode, "View", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100, 100});
        view->node().AddComponent<RectMask2D>();
        for (int i = 0; i < count; ++i) {
            // Cell i is centred at 30 - 40 i. Cell 0 covers 10 to 50 and ends level with the
            // view's top edge, and each later cell begins where the one above ends.
            CountingImage* cell = CountingBox(&view->node(), "Cell" + std::to_string(i), {0, 30 - 40.0f * i}, {100, 40});
            cells.push_back(cell);
            icons.push_back(CountingBox(&cell->node(), "Icon", {}, {20, 20}));
        }
    }
};

TEST(CanvasWalk, SkipsMaskedSubtreesOutOfView) {
    MaskedColumn f(50);
    Drawn(f);
    // Cells 0..2 reach into the view (30 - 40 i, 40 high, view from -50 to 50).
    for (int i = 0; i < 50; ++i) {
        // Cell 2 is centred at -50 and covers -70 to -30, so it is partly visible, and so is its
        // icon from -60 to -40. Cell 3 covers -110 to -70, wholly below the view's edge at -50,
        // and its icon is skipped with it.
        const int expected = i <= 2 ? 1 : 0;
        EXPECT_EQ(f.cells[i]->populated, expected) << "cell " << i;
        EXPECT_EQ(f.icons[i]->populated, expected) << "icon of cell " << i;
    }
}

TEST(CanvasWalk, CullingFollowsCellsThatMoveResizeOrComeAndGo) {
    MaskedColumn f(6);
    Drawn(f);
    struct Step {
        const char* what;
        std::function<void()> change;
        int cell;
        bool drawn;
    };
    // The steps build on each other, so their order matters. Cell 5 is first sent to y = -400 and
    // then grown to a height of 800, which makes it span -800 to 0 and reach the view. Cell 0
    // moved to x = -100 covers -150 to -50: it only touches the view's left edge, and that counts
    // as outside. The last step destroys cell 0, so a step added after it must not read that
    // entry.
    const std::vector<Step> steps = {
        {"moved into view", [&] { f.cells[5]->node().setLocalPosition({0, 0, 0}); }, 5, true},
        {"moved out again", [&] { f.cells[5]->rectTransform()->setAnchoredPosition({0, -400}); }, 5, false},
        {"grown into view", [&] { f.cells[5]->rectTransform()->setSizeDelta({100, 800}); }, 5, true},
        {"hidden", [&] { f.cells[5]->node().SetActive(false); }, 5, false},
        {"shown", [&] { f.cells[5]->node().SetActive(true); }, 5, true},
        {"an earlier cell moved under the mask's left edge",
         [&] { f.cells[0]->node().setLocalPosition({-100, 30, 0}); }, 0, false},
        {"a new cell in view", [&] { CountingBox(&f.view->node(), "New", {}, {50, 50}); }, 6, true},
        {"the first cell destroyed, the rest shift", [&] { platform::scene::Object::DestroyImmediate(&f.cells[0]->node()); }, 1, true},
    };
    for (const Step& step : steps) {
        step.change();
        // Index 6 does not exist until that step's change has run. The new box is the view's last
        // child and is appended here, before its counter is read.
        if (step.cell == 6) f.cells.push_back(f.view->node().GetChild(f.view->node().childCount() - 1)->GetComponent<CountingImage>());
        // Read after the change but before the walk, so the difference belongs to this step alone.
        const int before = f.cells[step.cell]->populated;
        Drawn(f);
        EXPECT_EQ(f.cells[step.cell]->populated - before, step.drawn ? 1 : 0) << step.what;
    }
}

TEST(CanvasWalk, KeepsWhatAnAnchorWithoutAreaHoldsAndWhatIsNotMasked) {
    MaskedColumn f(0);
    // A zero-size anchor far outside the view with its child moved back inside.
    RectTransform* anchor = UiFixture::MakeRect(&f.view->node(), "Anchor", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                                {0, -400}, {0, 0});
    // The offsets cancel, -400 + 400 = 0, and the box ends up in the middle of the view. Skipping
    // the subtree because of the anchor's own empty rect would lose it.
    CountingImage* inside = CountingBox(&anchor->node(), "Inside", {0, 400}, {20, 20});
    // Outside any mask nothing is skipped, however far away.
    CountingImage* far = CountingBox(f.canvasNode, "Far", {5000, 0}, {20, 20});
    Drawn(f);
    EXPECT_EQ(inside->populated, 1);
    EXPECT_EQ(far->populated, 1);
}

TEST(CanvasWalk, RaycastsHitOnlyThroughMasksThatHoldThePoint) {
    MaskedColumn f(10);
    // The inner mask is centred at (20, 30) from the view's centre and covers x from 0 to 40. The
    // box below it is centred at x = 50 and covers 30 to 70, so at 35 it is hit, while at 45 the
    // inner mask cuts it off and the cell behind, still inside the view, takes the hit.
    RectTransform* inner = UiFixture::MakeRect(&f.cells[0]->node(), "Inner", {0.5f, 0.5f}, {0.5f, 0.5f},
                                               {0.5f, 0.5f}, {20, 0}, {40, 40});
    inner->node().AddComponent<RectMask2D>();
    Image* poking = UiFixture::Box(&inner->node(), "Poking", {30, 0}, {40, 20});
    struct Case {
        const char* what;
        Vector2 point;
        std::vector<const Node*> hits;
    };
    // Hits are listed front to back, so a child comes before its cell. The points stay clear of
    // the icons, which reach just 10 to either side of a cell's centre and would add hits of their
    // own.
    const std::vector<Case> cases = {
        {"a cell in view", Center({-30, 30}), {&f.cells[0]->node()}},
        {"a cell below the view", Center({0, -70}), {}},
        {"a child inside both masks", Center({35, 30}), {&poking->node(), &f.cells[0]->node()}},
        {"the child past the inner mask", Center({45, 30}), {&f.cells[0]->node()}},
        {"the next cell", Center({-30, -10}), {&f.cells[1]->node()}},
    };
    for (const Case& c : cases) {
        std::vector<RaycastResult> results;
        f.ui.RaycastAll(c.point, results);
        std::vector<const Node*> hit;
        for (const RaycastResult& r : results) hit.push_back(r.node);
        EXPECT_EQ(hit, c.hits) << c.what;
    }
}

} // namespace
