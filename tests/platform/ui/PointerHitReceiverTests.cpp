/*
 * Builds two overlapping canvases and casts points into them to see which nodes are hit, front to
 * back, and whether a tap clicks the button. The tests add, change or destroy a canvas and a
 * receiver, then cast again at the same point. Hits are compared by node address and in order, so
 * a test pins both who is hit and who lies in front. Apart from taps and deferred destruction, no
 * frame is run between a change and the next cast, so changes must count at once.
 */
#include "UiTestSupport.h"

#include "platform/render/DrawList.h"
#include "platform/render/SortingLayers.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerHitReceiver.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <vector>

namespace {

using namespace uitest;
using Phase = PointerInput::Phase;

// A content canvas (order 10) with a panel holding a button, and a window
// canvas (order 100) whose full-screen blocker lies over all of it: the
// shape of a tutorial step that raises one control above its dimming.
struct BlockedContent : UiFixture {
    Node* windowNode = scene.CreateNode("Window");
    Image* blocker;
    Image* panel;
    Image* button;
    Button* buttonControl;
    EventSystem* events;
    // Runs on for the fixture's whole life, so a test that taps twice compares against the total
    // of both taps.
    int clicks = 0;

    BlockedContent() {
        canvas->setSortingOrder(10);
        panel = Box(canvasNode, "Panel", {0, 0}, {300, 200});
        button = Box(&panel->node(), "Button", {50, 0}, {80, 40});
        buttonControl = button->node().AddComponent<Button>();
        // The listener keeps this fixture's address, so the fixture must not be copied or moved
        // while its button can still be clicked.
        buttonControl->onClick().AddListener([this] { ++clicks; });
        windowNode->AddComponent<RectTransform>();
        windowNode->AddComponent<Canvas>()->setSortingOrder(100);
        blocker = Box(windowNode, "Blocker", {0, 0}, {800, 600});
        events = scene.CreateNode("EventSystem")->AddComponent<EventSystem>();
        // Tests cast right after construction without running a frame, so the new boxes are laid
        // out here.
        ui.UpdateLayout();
    }

    // Keeps just the node of each result, in the raycast's own order with the front hit first.
    std::vector<const Node*> HitsAt(Vector2 point) const {
        std::vector<RaycastResult> results;
        ui.RaycastAll(point, results);
        std::vector<const Node*> nodes;
        for (const RaycastResult& r : results) nodes.push_back(r.node);
        return nodes;
    }
    // The panel is centred, so the button's centre lies 50 right of the screen's centre. The
    // panel, 300 wide, and the full-screen blocker cover that point too, so all three compete for
    // it.
    std::vector<const Node*> OnButton() const { return HitsAt(Center({50, 0})); }
    // Queues press and release at one point and lets a single frame handle both, so the click
    // count can be read as soon as this returns.
    void Tap(Vector2 point) {
        events->Enqueue(Pointer(Phase::Down, point));
        events->Enqueue(Pointer(Phase::Up, point));
        Frame();
    }
    // Each call adds another canvas, so a caller that raises the button again destroys the earlier
    // one first. No receiver is added here, which leaves the button out of the hits until the
    // caller adds one.
    Canvas* RaiseButton(int order) {
        auto* own = button->node().AddComponent<Canvas>();
        own->setOverrideSorting(true);
        own->setSortingOrder(order);
        return own;
    }
    const Node* B() const { return &blocker->node(); }
    const Node* Btn() const { return &button->node(); }
    const Node* P() const { return &panel->node(); }
};

using Hits = std::vector<const Node*>;

TEST(PointerHitReceiver, RootCanvasesTakeHitsWithoutOne) {
    BlockedContent f;
    // Order 100 puts the blocker before the canvas at 10; within that canvas the button comes
    // before the panel it is drawn over.
    EXPECT_EQ(f.OnButton(), (Hits{f.B(), f.Btn(), f.P()}));
    f.Tap(Center({50, 0}));
    EXPECT_EQ(f.clicks, 0) << "the blocker takes the tap";
}

TEST(PointerHitReceiver, ARaisedCanvasIsHitAboveTheBlockerOnlyWithAReceiver) {
    BlockedContent f;
    f.RaiseButton(200);
    // The button does not fall back to the outer canvas: it drops out of the list altogether,
    // while the panel stays.
    EXPECT_EQ(f.OnButton(), (Hits{f.B(), f.P()})) << "a canvas added in code is deaf without a receiver";
    f.Tap(Center({50, 0}));
    EXPECT_EQ(f.clicks, 0);

    f.button->node().AddComponent<PointerHitReceiver>();
    EXPECT_EQ(f.OnButton(), (Hits{f.Btn(), f.B(), f.P()})) << "hit at its own order, over the higher root canvas";
    f.Tap(Center({50, 0}));
    EXPECT_EQ(f.clicks, 1);
    // This point is 100 left of the centre: inside the panel, which reaches 150 to each side, but
    // outside the button, which spans 10 to 90 on the right.
    EXPECT_EQ(f.HitsAt(Center({-100, 0})), (Hits{f.B(), f.P()})) << "the rest of the panel stays under the blocker";
}

TEST(PointerHitReceiver, OrderDecidesAgainstTheBlockersCanvas) {
    BlockedContent f;
    struct Case {
        bool overrideSorting;
        int order;
        Hits expected;
    };
    // The blocker's canvas has order 100 and the panel's 10. At 50 the button beats the panel but
    // not the blocker; at 500 without override its number is ignored and it sorts with the panel
    // at 10.
    const Case cases[] = {
        {true, 101, {f.Btn(), f.B(), f.P()}},
        {true, 100, {f.B(), f.Btn(), f.P()}},  // a tie goes to the later drawn blocker
        {true, 50, {f.B(), f.Btn(), f.P()}},
        {false, 500, {f.B(), f.Btn(), f.P()}},  // without override it sorts as its parent canvas
    };
    for (const Case& c : cases) {
        Canvas* own = f.RaiseButton(c.order);
        // RaiseButton has switched the override on, so the row's own value is written over it
        // before the cast.
        own->setOverrideSorting(c.overrideSorting);
        f.button->node().AddComponent<PointerHitReceiver>();
        EXPECT_EQ(f.OnButton(), c.expected) << c.order << (c.overrideSorting ? " override" : " inherited");
        Node& node = f.button->node();
        // All rows share one fixture, so both components go at once and the next row starts from a
        // bare button.
        platform::scene::Object::DestroyImmediate(node.GetComponent<PointerHitReceiver>());
        platform::scene::Object::DestroyImmediate(own);
    }
}

TEST(PointerHitReceiver, RemovingWhatWasAddedRestoresTheEarlierHits) {
    struct Case {
        const char* what;
        // The lambdas below capture nothing, which is what lets them convert to this plain
        // function pointer.
        void (*undo)(BlockedContent&);
    };
    const Case cases[] = {
        {"receiver destroyed now",
         [](BlockedContent& f) {
             platform::scene::Object::DestroyImmediate(f.button->node().GetComponent<PointerHitReceiver>());
             platform::scene::Object::DestroyImmediate(f.button->node().GetComponent<Canvas>());
         }},
        {"canvas destroyed now, receiver left", [](BlockedContent& f) {
             // A receiver with no canvas beside it changes nothing: the button sorts and takes
             // hits through the root canvas again.
             platform::scene::Object::DestroyImmediate(f.button->node().GetComponent<Canvas>());
         }},
        {"both destroyed at the end of the frame",
         [](BlockedContent& f) {
             platform::scene::Object::Destroy(f.button->node().GetComponent<PointerHitReceiver>());
             platform::scene::Object::Destroy(f.button->node().GetComponent<Canvas>());
             EXPECT_EQ(f.OnButton()[0], f.Btn()) << "a deferred destroy waits for the end of the frame";
             f.Frame();
         }},
    };
    for (const Case& c : cases) {
        BlockedContent f;
        const Hits before = f.OnButton();
        f.RaiseButton(200);
        f.button->node().AddComponent<PointerHitReceiver>();
        // Proves that the raise took effect; without this, an undo that did nothing could still
        // match the earlier hits.
        ASSERT_EQ(f.OnButton()[0], f.Btn()) << c.what;
        c.undo(f);
        EXPECT_EQ(f.OnButton(), before) << c.what;
        f.Tap(Center({50, 0}));
        EXPECT_EQ(f.clicks, 0) << c.what;
    }
}

// Drawing follows the same canvas at once: raised, the button's image is
// drawn at its canvas's order; with that canvas gone, at its parent's again.
TEST(PointerHitReceiver, ACanvasAddedAtRunTimeDrawsByItsOwnSortingUntilRemoved) {
    BlockedContent f;
    // Collects the orders as the items were submitted, not sorted by them. That is why a raised
    // button reads 10, 200, 100: it keeps its place between panel and blocker and only its number
    // changes.
    auto ordersDrawn = [&f] {
        platform::render::DrawList list;
        f.ui.Submit(list);
        std::vector<int32_t> orders;
        for (const auto& item : list.Items()) orders.push_back(item.order);
        return orders;
    };
    const std::vector<int32_t> before = ordersDrawn();
    EXPECT_EQ(before, (std::vector<int32_t>{10, 10, 100})) << "panel, button, blocker";
    Canvas* own = f.RaiseButton(200);
    // No receiver has been added: a canvas needs one to be hit, not to be drawn.
    EXPECT_EQ(ordersDrawn(), (std::vector<int32_t>{10, 200, 100}));
    platform::scene::Object::DestroyImmediate(own);
    EXPECT_EQ(ordersDrawn(), before);
}

TEST(PointerHitReceiver, DisablingTheReceiverOfARaisedCanvasMakesItDeaf) {
    BlockedContent f;
    f.RaiseButton(200);
    auto* receiver = f.button->node().AddComponent<PointerHitReceiver>();
    receiver->setEnabled(false);
    // A disabled receiver counts as none, so the raised button vanishes from the hits rather than
    // sinking below the blocker.
    EXPECT_EQ(f.OnButton(), (Hits{f.B(), f.P()}));
    receiver->setEnabled(true);
    EXPECT_EQ(f.OnButton(), (Hits{f.Btn(), f.B(), f.P()}));
}

TEST(PointerHitReceiver, BringsACanvasWhenTheNodeHasNone) {
    BlockedContent f;
    f.button->node().AddComponent<PointerHitReceiver>();
    Canvas* own = f.button->node().GetComponent<Canvas>();
    ASSERT_NE(own, nullptr);
    // The canvas that comes with the receiver has its override off, so adding a receiver alone
    // does not change the order of the hits.
    EXPECT_FALSE(own->overrideSorting());
    EXPECT_EQ(f.OnButton(), (Hits{f.B(), f.Btn(), f.P()})) << "sorted as its parent until raised";
    own->setOverrideSorting(true);
    own->setSortingOrder(150);
    EXPECT_EQ(f.OnButton(), (Hits{f.Btn(), f.B(), f.P()}));
}

TEST(PointerHitReceiver, GraphicsBelowANestedDeafCanvasAreHitThroughTheirOwnNearestCanvas) {
    BlockedContent f;
    // The panel is raised but deaf; the button inside gets its own receiving canvas.
    auto* panelCanvas = f.panel->node().AddComponent<Canvas>();
    panelCanvas->setOverrideSorting(true);
    panelCanvas->setSortingOrder(150);
    // The panel's canvas is now the nearest one for the button as well, so its deafness takes both
    // out.
    EXPECT_EQ(f.OnButton(), (Hits{f.B()}));
    f.RaiseButton(160);
    f.button->node().AddComponent<PointerHitReceiver>();
    // The button answers to its own canvas, whatever the deaf one between it and the root does;
    // the panel stays out.
    EXPECT_EQ(f.OnButton(), (Hits{f.Btn(), f.B()}));
}

TEST(PointerHitReceiver, TemplateCanvasesKeepTakingHitsWhenNested) {
    BlockedContent f;
    std::vector<platform::scene::TemplateProblem> problems;
    const nlohmann::json raised{{"overrideSorting", true}, {"sortingOrder", 150}};
    platform::scene::ComponentSettings settings(raised, "Button/Canvas", &problems);
    // A canvas built from settings is hit while nested with no receiver, unlike one added in code.
    f.button->node().AddComponent(std::make_unique<Canvas>(settings));
    for (const auto& problem : problems) ADD_FAILURE() << problem.path << ": " << problem.message;
    EXPECT_EQ(f.OnButton(), (Hits{f.Btn(), f.B(), f.P()}));
}

// The highlight layer comes after the interface's: whatever order the blocker's
// canvas has, a canvas raised onto that layer is hit (and drawn) over it.
TEST(PointerHitReceiver, ACanvasOnALaterSortingLayerIsHitOverAnyOrderOfAnEarlierOne) {
    // A layer's number is its place in this list: Default 0, Ui 1, TutorialHighlight 2. The list
    // is set by a static call, so it outlives the fixture and is replaced again at the end.
    platform::render::SortingLayers::Define({"Default", "Ui", "TutorialHighlight"});
    BlockedContent f;
    f.windowNode->GetComponent<Canvas>()->setSortingOrder(30000);
    // Order -5 against 30000 would lose on one layer; it wins here because layers are compared
    // before orders.
    Canvas* own = f.RaiseButton(-5);
    EXPECT_TRUE(own->setSortingLayerName("TutorialHighlight"));
    EXPECT_EQ(own->sortingLayer(), 2);
    EXPECT_EQ(own->sortingLayerName(), "TutorialHighlight");
    EXPECT_FALSE(own->setSortingLayerName("Nowhere"));
    EXPECT_EQ(own->sortingLayerName(), "TutorialHighlight") << "an unknown name leaves the layer";
    f.button->node().AddComponent<PointerHitReceiver>();
    EXPECT_EQ(f.OnButton(), (Hits{f.Btn(), f.B(), f.P()}));

    std::vector<platform::scene::TemplateProblem> problems;
    const nlohmann::json named{{"sortingLayer", "Ui"}};
    platform::scene::ComponentSettings good(named, "Named", &problems);
    EXPECT_EQ(std::make_unique<Canvas>(good)->sortingLayer(), 1);
    const nlohmann::json unknown{{"sortingLayer", "Nowhere"}};
    platform::scene::ComponentSettings bad(unknown, "Unknown", &problems);
    // An unknown name in the settings falls back to layer 0 and is reported as a problem.
    EXPECT_EQ(std::make_unique<Canvas>(bad)->sortingLayer(), 0);
    // Both settings objects share this list, so a count of one also shows that the valid name
    // reported nothing.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].message.find("Nowhere"), std::string::npos);
    platform::render::SortingLayers::Define({});
}

} // namespace
