/*
 * Covers a tooltip's life from the first hidden frame through pop-in, open time and hide to its
 * destruction, and then where its bubble and arrow are placed. Time advances only through
 * loop.Step, so durations are counted in frames of kDt. Views are destroyed during these tests, so
 * a Ref to the node is taken while the view is alive and asked afterwards whether it still exists.
 * An event counter shows that the destruction is announced exactly once.
 */
#include "InfoWorld.h"

#include "platform/scene/Node.h"
#include "platform/scene/Ref.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using namespace infotest;

namespace {

const RewardData kChest("Chest1", 1, "Container");
const RewardData kCoins("Coins", 250, "Coins");
const RewardData kBread("Bread3", 2, "MergeItem");

// At this step the 0.15 s pop-in takes 3 frames and the 4 s open time 80. The frame counts in the
// tests are worked out from it, so changing it means changing them too.
constexpr float kDt = 0.05f;

// A chest cell whose tooltip lists coins and a bread that has a plain tooltip of its own.
struct ChestWorld : InfoWorld {
    // InfoWorld is fully built when this runs. Filling the maps this late works because they are
    // read only when a cell asks for them.
    ChestWorld() {
        resolver->entries[kChest.id()] = {"container_tooltip", ""};
        resolver->entries[kBread.id()] = {"default_tooltip", ""};
        containers->contents[kChest.id()] = {kCoins, kBread};
    }
    // Returns the tooltip before any frame has run, so it is not visible yet. The result is null
    // unless exactly one container tooltip exists, so callers assert on it.
    ContainerTooltipView* OpenChest() {
        Click(InfoButton(*Cell(kChest, {0, 400})));
        const auto tooltips = Tooltips<ContainerTooltipView>();
        return tooltips.size() == 1 ? tooltips[0] : nullptr;
    }
    // Steps until `done` holds; the number of frames it took, or -1 past `limit`.
    template <class F>
    int StepUntil(F done, int limit) {
        // The condition is checked after each step and not before the first, so one that already
        // holds still costs a frame and returns 1.
        for (int frame = 1; frame <= limit; ++frame) {
            loop.Step(1, kDt);
            if (done()) return frame;
        }
        return -1;
    }
};

float Alpha(const ContainerTooltipView& view) { return view.canvasGroup()->alpha; }
// The scale is read from the content, not from the tooltip's root node, because the bubble is the
// part that grows.
float Scale(const ContainerTooltipView& view) { return view.content()->node().localScale().x; }

} // namespace

TEST(TooltipLifecycle, PopsInAfterTheFrameThenClosesByItselfAfterItsOpenDurationAndIsDestroyed) {
    ChestWorld w;
    ContainerTooltipView* view = w.OpenChest();
    ASSERT_NE(view, nullptr);
    // Once the tooltip is destroyed the raw view pointer must not be used; this Ref turns empty
    // instead and can still be asked.
    platform::scene::Ref<platform::scene::Node> node(&view->node());
    int destroyedEvents = 0;
    auto subscription = view->onTooltipDestroyed().Subscribe([&](rx::Unit) { ++destroyedEvents; });
    EXPECT_FLOAT_EQ(Alpha(*view), 0) << "not drawn unplaced before the frame ends";
    EXPECT_FALSE(view->isOpening());

    w.loop.Step(1, kDt);  // the delayed show runs at this frame's end
    EXPECT_TRUE(view->isOpening());
    // One frame is 0.05 s of the 0.15 s pop-in, so alpha and scale have to lie strictly between 0
    // and 1.
    w.loop.Step(1, kDt);
    EXPECT_GT(Alpha(*view), 0);
    EXPECT_LT(Alpha(*view), 1);
    EXPECT_GT(Scale(*view), 0);
    EXPECT_LT(Scale(*view), 1) << "fades and grows together";
    // Four frames since the show make 0.2 s, past the end of the pop-in.
    w.loop.Step(3, kDt);
    EXPECT_FALSE(view->isOpening());
    EXPECT_FLOAT_EQ(Alpha(*view), 1);
    EXPECT_FLOAT_EQ(Scale(*view), 1);

    w.loop.Step(76, kDt);  // 3.8 s of its 4 s
    ASSERT_TRUE(node.get());
    EXPECT_FALSE(view->isClosing());
    EXPECT_EQ(destroyedEvents, 0);
    // Searches up to 10 more frames, or 0.5 s, as the exact closing frame depends on rounding. If
    // the tooltip never closes, the result is -1 and the next check fails.
    const int closingAfter = w.StepUntil([&] { return view->isClosing(); }, 10);
    EXPECT_GE(closingAfter, 1) << "closes once 4 s have passed";
    // Five frames are 0.25 s, enough for the hide and the destruction after it. From here on only
    // the Ref and the counter are read.
    w.loop.Step(5, kDt);  // 0.15 s of shrinking and the frame's end
    EXPECT_EQ(destroyedEvents, 1);
    EXPECT_FALSE(node.get()) << "destroyed at the end of its hide";
}

TEST(TooltipLifecycle, TheCloseButtonShrinksItAwayAndTheCellMayOpenItAgain) {
    ChestWorld w;
    ContainerTooltipView* view = w.OpenChest();
    ASSERT_NE(view, nullptr);
    platform::scene::Ref<platform::scene::Node> node(&view->node());
    int destroyedEvents = 0;
    auto subscription = view->onTooltipDestroyed().Subscribe([&](rx::Unit) { ++destroyedEvents; });
    // Half a second is past the pop-in and far from the 4 s limit, so the closing below can only
    // come from the button.
    w.loop.Step(10, kDt);
    // The path starts at the tooltip's own node. The click takes effect at once, so isClosing
    // holds before the next frame.
    Click(*view->node().Find("Content/Close")->GetComponent<platform::ui::Button>());
    EXPECT_TRUE(view->isClosing());
    w.loop.Step(1, kDt);
    EXPECT_LT(Alpha(*view), 1);
    EXPECT_LT(Scale(*view), 1);
    w.loop.Step(5, kDt);
    EXPECT_EQ(destroyedEvents, 1);
    EXPECT_FALSE(node.get());
}

TEST(TooltipLifecycle, AChildTooltipKeepsItsParentOpenExactlyAsLongAsItself) {
    ChestWorld w;
    ContainerTooltipView* parent = w.OpenChest();
    ASSERT_NE(parent, nullptr);
    platform::scene::Ref<platform::scene::Node> parentNode(&parent->node());
    w.loop.Step(40, kDt);  // 2 s into the parent's own 4 s
    // Index 1 is the bread, since ChestWorld lists the coins first. at() throws if the row is
    // missing.
    RewardViewHolder* bread = parent->rewardHolders().at(1);
    Click(InfoWorld::InfoButton(*bread));
    const auto children = w.Tooltips<DefaultTooltipView>();
    ASSERT_EQ(children.size(), 1u);
    platform::scene::Ref<platform::scene::Node> childNode(&children[0]->node());

    // -1 means not closed yet. The handlers capture frame by reference, so each records the frame
    // the loop is in when its event fires.
    int parentClosedAt = -1, childClosedAt = -1, frame = 0;
    auto a = parent->onTooltipDestroyed().Subscribe([&](rx::Unit) { parentClosedAt = frame; });
    auto b = children[0]->onTooltipDestroyed().Subscribe([&](rx::Unit) { childClosedAt = frame; });
    // The loop counts in the outer frame variable, which the handlers read; a counter declared in
    // the loop would leave them at 0. It ends when both have closed, or after 120 frames, which is
    // 6 s.
    for (frame = 1; frame <= 120 && (parentClosedAt < 0 || childClosedAt < 0); ++frame) w.loop.Step(1, kDt);

    // The child pops in for 0.15 s, stays 4 s and shrinks for 0.15 s: 86 frames of 0.05 s.
    EXPECT_NEAR(childClosedAt, 86, 2);
    // On its own timer the parent would have closed some 40 frames earlier, having used 2 s of its
    // 4 s when the child opened.
    EXPECT_EQ(parentClosedAt, childClosedAt) << "both close together, whatever was left of the parent's timer";
    // The destroyed event comes before the node is really gone, so one more frame is run.
    w.loop.Step(1, kDt);
    EXPECT_FALSE(parentNode.get());
    EXPECT_FALSE(childNode.get());
}

TEST(TooltipLifecycle, APlainTooltipWithoutATargetStaysHiddenAndIsNeverDestroyedByItself) {
    InfoWorld w;
    auto* view = w.templates.Instantiate("rewards/info/DefaultTooltip", *w.canvas)->GetComponent<DefaultTooltipView>();
    // No target is set, so there is nothing to place the bubble beside.
    DefaultTooltipViewData data;
    data.parentTransform = w.canvas->GetComponent<platform::ui::RectTransform>();
    view->Setup(data);
    platform::scene::Ref<platform::scene::Node> node(&view->node());
    // 120 frames are 6 s, longer than a shown tooltip's whole life of about 4.3 s. Still being
    // there proves that the closing timer never started.
    w.loop.Step(120, kDt);
    ASSERT_TRUE(node.get());
    EXPECT_FALSE(node->activeSelf());
}

TEST(TooltipPlacement, TheBubbleSitsBesideItsTargetInsideTheCanvasWithItsPivotOnTheArrow) {
    struct Case {
        const char* name;
        platform::Vector2 target;  // from the canvas centre
        bool below;
    };
    // The first target is centred 600 left of the middle of a 1080 wide screen, so it lies beyond
    // the left edge at -540. That forces both the bubble and its arrow to their limits. The second
    // is centred and needs no limiting.
    const Case cases[] = {{"upper half, far left", {-600, 600}, true}, {"lower half, centre", {0, -600}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InfoWorld w;
        // The target is a bare 100 by 100 rectangle, which keeps the expected edges easy to work
        // out.
        const auto loaded = w.templates.Load("Target", nlohmann::json::parse(R"({"name": "Target", "components": [
            {"type": "RectTransform", "sizeDelta": [100, 100]}]})"));
        ASSERT_TRUE(loaded.ok());
        platform::scene::Node* target = w.templates.Instantiate(*loaded.value, *w.canvas);
        target->GetComponent<platform::ui::RectTransform>()->setAnchoredPosition(c.target);
        auto* view =
            w.templates.Instantiate("rewards/info/DefaultTooltip", *w.canvas)->GetComponent<DefaultTooltipView>();
        DefaultTooltipViewData data;
        data.parentTransform = w.canvas->GetComponent<platform::ui::RectTransform>();
        data.targetTransform = target->GetComponent<platform::ui::RectTransform>();
        data.description = "A loaf of bread";
        view->Setup(data);
        // Five frames cover the delayed show and the pop-in. Measured earlier, the bubble would
        // still be scaled down and its bounds too small.
        w.loop.Step(5, kDt);

        const auto bubble = testsupport::ScreenshotWorld::BoundsOf(*view->node().Find("Content"));
        const auto face = testsupport::ScreenshotWorld::BoundsOf(*target);
        const float width = bubble.right - bubble.left;
        EXPECT_EQ(view->isBelowTarget(), c.below);
        // The arrow points at the target: a bubble below its target shows the one on its top edge,
        // a bubble above shows the lower one.
        EXPECT_EQ(view->node().Find("Content/TopArrow")->activeSelf(), c.below);
        EXPECT_EQ(view->node().Find("Content/BottomArrow")->activeSelf(), !c.below);
        const platform::Vector2 pivot = view->content()->pivot();
        // The pivot lies on the edge that faces the target, 1 being the top and 0 the bottom, so
        // the bubble grows out of its arrow.
        EXPECT_FLOAT_EQ(pivot.y, c.below ? 1.f : 0.f);
        if (c.below) {
            // A target 600 above the middle of a 1920 high screen is centred at 1560 with its
            // bottom at 1510, so the bubble's top is expected at 1502.
            EXPECT_NEAR(bubble.top, face.bottom - 8, 0.5f);
            EXPECT_NEAR(bubble.left, 12, 0.5f) << "12 units inside the canvas";
            // The pivot is a fraction of the width, so 8 units in a bubble 400 wide give 0.02.
            EXPECT_NEAR(pivot.x, 8 / width, 1e-4f) << "the arrow stops 8 units from the bubble's edge";
        } else {
            // The second target is centred at 360 with its top at 410, which puts the bubble's
            // bottom at 418.
            EXPECT_NEAR(bubble.bottom, face.top + 8, 0.5f);
            EXPECT_NEAR(pivot.x, 0.5f, 1e-4f);
        }
        EXPECT_EQ(view->node().Find("Content/Description")->GetComponent<platform::ui::Text>()->text(),
                  "A loaf of bread");
    }
}
