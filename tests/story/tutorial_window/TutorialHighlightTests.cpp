/*
 * Exercises three parts of the tutorial window: the retried lookup of a target, the ordering of
 * nodes by their place in the hierarchy, and the raising of interface elements above a blocker.
 * For raising, a BringToFrontHelperData is made for a node, BringTo lifts it and Reset undoes
 * that. A record made as owner also keeps the state from before the first raising in the shared
 * store, while a non-owner relies on what it holds itself. HighlightWorld supplies the canvas, the
 * card to raise, the store and the sorting layers.
 */
#include "platform/ui/UiTestSupport.h"

#include "story/tutorial/TutorialPristineStore.h"
#include "story/tutorial/window/TutorialWindow.h"
#include "story/tutorial/window/UiHighlightHelperData.h"

#include "platform/input/LayerMask.h"
#include "platform/task/CancellationTokenSource.h"
#include "platform/ui/Button.h"
#include "platform/view/Camera.h"
#include "platform/view/SortingLayers.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace uitest;
namespace Story = Orchardy::Scripts::Story;
using Story::BringToFrontHelperData;
using Story::TutorialWindow;

constexpr const char* kHighlightLayer = "TutorialHighlight";

// The game's sorting layers with the tutorial's own on top, put back after
// each test: the table is process-wide.
struct HighlightLayers {
    // The initializer runs before the constructor body, so this holds the names as they were
    // before Define replaces them.
    std::vector<std::string> before = platform::view::SortingLayers::Names();
    HighlightLayers() { platform::view::SortingLayers::Define({"Default", "Field", kHighlightLayer}); }
    ~HighlightLayers() { platform::view::SortingLayers::Define(before); }
    // Only for names that are defined at the moment, since the result is dereferenced without a
    // check.
    static int Of(const char* name) { return *platform::view::SortingLayers::ValueOf(name); }
};

struct HighlightWorld : UiFixture {
    // Declared first, so the sorting layers exist before the card is made and are put back only
    // after the store has been destroyed.
    HighlightLayers layers;
    Story::TutorialPristineStore store;
    Image* card = Box(canvasNode, "Card", {0, 0}, {300, 200});
};

TEST(TutorialLookupRetry, TriesAtOnceThenAfterDoublingWaitsUpToTenTimes) {
    struct Case {
        const char* what;
        // No value means the target never appears.
        std::optional<double> appearsAtMs;
        bool found;
        int tries;
        double endsAtMs;
    };
    // The waits double from 10 ms, so after n waits 10 * (2^n - 1) ms have passed: 310 after five
    // and 10230 after ten. The last case therefore includes a wait after the tenth try before the
    // lookup gives up.
    const Case cases[] = {
        {"there from the start", 0.0, true, 1, 0},
        {"there after 5 ms: the try after the first 10 ms wait", 5.0, true, 2, 10},
        {"there from 300 ms: the sixth try, after 10+20+40+80+160 ms", 300.0, true, 6, 310},
        {"never there: ten tries and their waits, 10.23 s", std::nullopt, false, 10, 10230},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::FrameLoop loop;
        int tries = 0;
        auto present = [&] {
            ++tries;
            // The loop counts seconds and the cases milliseconds. The small slack keeps rounding
            // in the summed frame times from hiding a target that is due at this very instant.
            return c.appearsAtMs && loop.time() * 1000 + 1e-6 >= *c.appearsAtMs;
        };
        task::CancellationTokenSource life;
        task::Task<bool> lookup = TutorialWindow::Retry(present, life.Token());
        // Millisecond frames, so each wait ends on the millisecond it is due.
        for (int ms = 0; ms < 12000 && !lookup.IsCompleted(); ++ms) loop.Step(1, 0.001);
        ASSERT_TRUE(lookup.IsCompleted());
        EXPECT_EQ(lookup.Result(), c.found);
        EXPECT_EQ(tries, c.tries);
        // Two milliseconds of tolerance cover a wait that is noticed a frame late.
        EXPECT_NEAR(loop.time() * 1000, c.endsAtMs, 2.0);
    }
}

TEST(TutorialLookupRetry, EndsCanceledWithTheWindow) {
    platform::FrameLoop loop;
    task::CancellationTokenSource life;
    task::Task<bool> lookup = TutorialWindow::Retry([] { return false; }, life.Token());
    loop.Step(30);
    // No frame runs between the cancel and the check, so the lookup has to end within Cancel
    // itself and not at its next try.
    life.Cancel();
    EXPECT_TRUE(lookup.IsCanceled());
}

TEST(TutorialHierarchyOrder, ComparesSiblingPathsAncestorsFirst) {
    UiFixture w;
    Node* a = w.canvasNode->CreateChild("A");
    Node* a0 = a->CreateChild("A0");
    Node* a1 = a->CreateChild("A1");
    Node* b = w.canvasNode->CreateChild("B");
    // Made after the canvas, so at the top level it comes later than everything under the canvas.
    Node* other = w.scene.CreateNode("OtherTop");
    struct Case {
        const char* what;
        const Node* left;
        const Node* right;
        int expected;
    };
    const Case cases[] = {
        {"an ancestor before its child", a, a1, -1},
        {"a child after its ancestor", a0, a, 1},
        {"earlier sibling first", a0, a1, -1},
        {"a deep node before a later sibling of its ancestor", a1, b, -1},
        {"later top-level node after everything under the earlier", other, a1, 1},
        {"a node equals itself", b, b, 0},
    };
    // The expected order is that of a walk visiting parents before children: A, A0, A1, B, then
    // OtherTop. A result of -1 means the left node comes first in that walk.
    for (const Case& c : cases) EXPECT_EQ(TutorialWindow::CompareHierarchyOrder(*c.left, *c.right), c.expected) << c.what;
}

TEST(TutorialRaising, NestedOverridingCanvasesKeepTheirDistanceOnTheLayerElseAClampedOne) {
    struct Case {
        const char* what;
        const char* layer;
        int order;
        int expected;
    };
    // The card's own canvas starts at order 5 on the field layer and is raised to 500.
    const Case cases[] = {
        {"order 25 on another layer: raised + 10", "Field", 25, 510},
        {"order -40 on another layer: raised - 10", "Default", -40, 490},
        {"order 3 on another layer: raised + 3", "Field", 3, 503},
        {"already on the highlight layer at 12: keeps its 7 above the card's 5", kHighlightLayer, 12, 507},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HighlightWorld w;
        auto* own = w.card->node().AddComponent<Canvas>();
        // Without overriding, a nested canvas would sort with its parent. Both canvases here
        // override, so each has a layer and order of its own to lift and restore.
        own->setOverrideSorting(true);
        own->setSortingLayer(HighlightLayers::Of("Field"));
        own->setSortingOrder(5);
        Node* badge = w.card->node().CreateChild("Badge");
        badge->SetActive(false); // inactive ones are lifted too
        auto* nested = badge->AddComponent<Canvas>();
        nested->setOverrideSorting(true);
        nested->setSortingLayer(HighlightLayers::Of(c.layer));
        nested->setSortingOrder(c.order);

        BringToFrontHelperData record(w.card->node(), true, w.store);
        // For a nested canvas on another layer, its own order is held to -10..10 and added to 500;
        // the distance to the card does not matter. Order 3 gives 503, where the distance to the
        // card's 5 would have given 498. Only a canvas already on the highlight layer keeps its
        // distance: 12 - 5 = 7, so 507.
        record.BringTo(kHighlightLayer, 500);
        EXPECT_EQ(own->sortingOrder(), 500);
        EXPECT_EQ(nested->sortingLayer(), HighlightLayers::Of(kHighlightLayer));
        EXPECT_EQ(nested->sortingOrder(), c.expected);

        record.Reset();
        EXPECT_EQ(nested->sortingLayer(), HighlightLayers::Of(c.layer));
        EXPECT_EQ(nested->sortingOrder(), c.order);
        EXPECT_EQ(own->sortingOrder(), 5);
        EXPECT_EQ(own->sortingLayer(), HighlightLayers::Of("Field"));
        EXPECT_EQ(w.store.entryCount(), 0u) << "the owner's undo forgets the pristine state";
    }
}

// Step one raises without undo, step two raises the raised card again
// without undo, step three raises it and undoes: the card is as it was before
// step one, the canvas the tutorial added is gone, the nested canvas is back.
TEST(TutorialRaising, AnUndoAfterTwoStepsThatKeptTheirRaisingRestoresTheStateBeforeTheFirst) {
    HighlightWorld w;
    Node* badge = w.card->node().CreateChild("Badge");
    auto* nested = badge->AddComponent<Canvas>();
    nested->setOverrideSorting(true);
    nested->setSortingLayer(HighlightLayers::Of("Field"));
    nested->setSortingOrder(2);

    BringToFrontHelperData first(w.card->node(), true, w.store);
    // The card has no canvas of its own here, so this raising must add one, and the record
    // remembers that it did.
    first.BringTo(kHighlightLayer, 500);
    ASSERT_TRUE(first.isCanvasCreated());
    BringToFrontHelperData second(w.card->node(), true, w.store);
    second.BringTo(kHighlightLayer, 600);
    EXPECT_FALSE(second.isCanvasCreated()) << "the second step finds the first one's canvas";
    // The first raising put the badge at 500 + 2 = 502 on the highlight layer. It is now on that
    // layer already, so its distance of 2 to the card is kept and gives 602.
    EXPECT_EQ(nested->sortingOrder(), 602);

    BringToFrontHelperData third(w.card->node(), true, w.store);
    third.BringTo(kHighlightLayer, 700);
    // Only the third record is undone. It found a canvas already there and the badge at 602, so
    // what it restores must come from the store and not from what it saw itself.
    third.Reset();
    w.Frame(); // destroys land at the end of the frame
    EXPECT_EQ(w.card->node().GetComponent<Canvas>(), nullptr) << "the canvas the tutorial added is gone";
    EXPECT_EQ(nested->sortingLayer(), HighlightLayers::Of("Field"));
    EXPECT_EQ(nested->sortingOrder(), 2);
    EXPECT_EQ(w.store.entryCount(), 0u);

    BringToFrontHelperData later(w.card->node(), true, w.store);
    later.BringTo(kHighlightLayer, 500);
    EXPECT_TRUE(later.isCanvasCreated()) << "after the undo a new raising records afresh";
}

// A target in a world-space interface: its camera must draw the highlight
// layer and the target moves onto it; the undo gives both back, once.
TEST(TutorialRaising, AWorldSpaceTargetIsShownOnTheHighlightRenderLayerUntilTheUndo) {
    HighlightWorld w;
    constexpr int kLayer = 13;
    platform::input::LayerMask::SetLayerName(kLayer, kHighlightLayer);
    Node* cameraNode = w.scene.CreateNode("WorldCamera");
    auto* camera = cameraNode->AddComponent<platform::view::Camera>();
    // Only layer 0 is drawn at first, so neither the card's layer 3 nor the highlight layer 13 is
    // in the mask.
    camera->camera().cullingMask = 0x1u;
    w.canvas->setRenderMode(RenderMode::WorldSpace);
    w.canvas->setWorldCamera(&camera->camera());
    w.card->node().setLayer(3);

    Story::UiHighlightHelperData had(w.store);
    had.toHighlight = std::make_unique<BringToFrontHelperData>(w.card->node(), true, w.store);
    had.toHighlight->BringTo(kHighlightLayer, 500);
    had.ForceCameraVisibility(*w.canvas, kHighlightLayer);
    // The highlight bit is added to the mask and bit 0 stays, so whatever the camera drew before
    // is still drawn.
    EXPECT_EQ(camera->camera().cullingMask, 0x1u | (1u << kLayer));
    EXPECT_EQ(w.card->node().layer(), kLayer);

    had.Reset();
    EXPECT_EQ(camera->camera().cullingMask, 0x1u);
    EXPECT_EQ(w.card->node().layer(), 3);
    EXPECT_EQ(w.store.entryCount(), 0u) << "the mask is forgotten once restored";
    // A value that differs from both earlier masks shows whether the second undo writes anything:
    // a leftover entry would turn it back into 0x1.
    camera->camera().cullingMask = 0x5u;
    had.Reset();
    EXPECT_EQ(camera->camera().cullingMask, 0x5u) << "a second undo finds nothing to restore";
}

TEST(TutorialRaising, OnlyTheOwnerRecordsAndRestoresThePristineState) {
    HighlightWorld w;
    auto* own = w.card->node().AddComponent<Canvas>();
    own->setSortingOrder(4);
    BringToFrontHelperData additional(w.card->node(), false, w.store);
    additional.BringTo(kHighlightLayer, 500);
    EXPECT_EQ(w.store.entryCount(), 0u);
    // The store is empty, so the order and the override flag can only come back from what this
    // record kept for itself.
    additional.Reset();
    EXPECT_FALSE(own->overrideSorting());
    EXPECT_EQ(own->sortingOrder(), 4);
}

TEST(TutorialRaising, TheControlToUseAloneAnswersTapsAboveTheBlockerUntilTheUndo) {
    HighlightWorld w;
    Image* asked = UiFixture::Box(&w.card->node(), "Claim", {-60, 0}, {80, 40});
    auto* askedButton = asked->node().AddComponent<platform::ui::Button>();
    // The icon is centred on the control, right where the test taps. It has no button of its own,
    // so the tap reaches the control's button through its parent. The Info button beside it spans
    // x from -50 to -30 on the canvas and is not under the tap.
    Image* icon = UiFixture::Box(&asked->node(), "Icon", {0, 0}, {20, 20});
    Image* other = UiFixture::Box(&asked->node(), "Info", {20, 0}, {20, 20});
    other->node().AddComponent<platform::ui::Button>();
    int clicks = 0;
    askedButton->onClick().AddListener([&clicks] { ++clicks; });
    Node* window = w.scene.CreateNode("Window");
    window->AddComponent<RectTransform>();
    // At order 100 the window's canvas covers the card while that is not raised. The raised orders
    // 500 and 520 lie above it.
    window->AddComponent<Canvas>()->setSortingOrder(100);
    UiFixture::Box(window, "Blocker", {0, 0}, {800, 600});
    auto* events = w.scene.CreateNode("EventSystem")->AddComponent<EventSystem>();
    // Press and release are queued together and handled by the one frame that follows, which makes
    // a complete click.
    auto tap = [&](Vector2 at) {
        events->Enqueue(Pointer(PointerInput::Phase::Down, at));
        events->Enqueue(Pointer(PointerInput::Phase::Up, at));
        w.Frame();
    };

    BringToFrontHelperData card(w.card->node(), true, w.store);
    card.BringTo(kHighlightLayer, 500);
    BringToFrontHelperData control(asked->node(), false, w.store);
    // The control gets its own raycaster as well as its own order, so it can take taps apart from
    // the card. The card is raised without one.
    control.AttachRaycaster();
    control.BringTo(kHighlightLayer, 520);
    control.DisableDescendantRaycasts();
    w.ui.UpdateLayout();
    EXPECT_TRUE(icon->raycastTarget) << "the control's own picture still takes the tap";
    EXPECT_FALSE(other->raycastTarget) << "a nested control is deaf";

    tap(Center({-60, 0}));
    EXPECT_EQ(clicks, 1) << "raised above the blocker with a receiver of its own";

    // The undo runs in reverse order of the raising: the control inside first, then the card
    // around it.
    control.Reset();
    card.Reset();
    // Components added by the raising are destroyed only at the end of a frame, so one must pass
    // before the tap shows the undone state.
    w.Frame();
    w.ui.UpdateLayout();
    EXPECT_TRUE(other->raycastTarget);
    tap(Center({-60, 0}));
    EXPECT_EQ(clicks, 1) << "after the undo the blocker takes the tap again";
}

} // namespace
