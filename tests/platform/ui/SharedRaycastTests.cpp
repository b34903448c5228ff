#include "UiTestSupport.h"

#include "platform/render/OrthographicCamera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerHitReceiver.h"
#include "platform/ui/RectMask2D.h"

#include <functional>
#include <string>
#include <vector>

using namespace uitest;

namespace {

// The name of the front hit under the point, "" for none.
std::string Front(const std::vector<RaycastResult>& hits) { return hits.empty() ? "" : hits.front().node->name(); }

// Two boxes, the top one over the bottom one at the screen's centre.
struct TwoBoxes : UiFixture {
    Image* bottom = Box(canvasNode, "Bottom", {0, 0}, {200, 200});
    Image* top = Box(canvasNode, "Top", {0, 0}, {100, 100});
    TwoBoxes() { ui.UpdateLayout(); }
};

// A still pointer over a still interface is answered from the last walk; each
// change that can move the answer makes the next ask walk again, and the walk
// gives what a fresh raycast gives.
TEST(SharedRaycast, WalksAgainOnlyWhenThePointOrTheInterfaceChanged) {
    struct Case {
        const char* change;
        std::function<void(TwoBoxes&)> apply;
        std::string front;
    };
    const std::vector<Case> cases{
        {"the top box moved away", [](TwoBoxes& f) { f.top->node().setLocalPosition({300, 0, 0}); }, "Bottom"},
        {"the top box was hidden", [](TwoBoxes& f) { f.top->node().SetActive(false); }, "Bottom"},
        {"the top box stopped taking hits", [](TwoBoxes& f) { f.top->raycastTarget = false; }, "Bottom"},
        {"the top box's image was disabled", [](TwoBoxes& f) { f.top->setEnabled(false); }, "Bottom"},
        {"the top box shrank off the point", [](TwoBoxes& f) { f.top->rectTransform()->setSizeDelta({10, 10}); f.top->node().setLocalPosition({40, 0, 0}); }, "Bottom"},
        {"a group made the top box click-through",
         [](TwoBoxes& f) { f.top->node().AddComponent<CanvasGroup>()->blocksRaycasts = false; }, "Bottom"},
        {"the bottom box went over the top one", [](TwoBoxes& f) { f.bottom->node().SetAsLastSibling(); }, "Bottom"},
        {"the top box was destroyed", [](TwoBoxes& f) { platform::scene::Object::DestroyImmediate(&f.top->node()); }, "Bottom"},
        {"a new box came over both",
         [](TwoBoxes& f) { UiFixture::Box(f.canvasNode, "New", {0, 0}, {50, 50}); f.ui.UpdateLayout(); }, "New"},
        {"the canvas moved", [](TwoBoxes& f) { f.canvasNode->setLocalPosition({500, 0, 0}); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        TwoBoxes f;
        ASSERT_EQ(Front(f.ui.RaycastShared(Center())), "Top");
        const uint64_t walks = f.ui.sharedRaycastWalks();
        EXPECT_EQ(Front(f.ui.RaycastShared(Center())), "Top");
        f.Frame();
        EXPECT_EQ(Front(f.ui.RaycastShared(Center())), "Top");
        EXPECT_EQ(f.ui.sharedRaycastWalks(), walks) << "nothing changed: no walk";

        c.apply(f);
        const std::vector<RaycastResult> shared = f.ui.RaycastShared(Center());
        EXPECT_EQ(f.ui.sharedRaycastWalks(), walks + 1) << "the change is seen";
        EXPECT_EQ(Front(shared), c.front);
        std::vector<RaycastResult> fresh;
        f.ui.RaycastAll(Center(), fresh);
        EXPECT_EQ(shared.size(), fresh.size()) << "as a fresh raycast";
    }
}

TEST(SharedRaycast, AMovedPointerIsWalkedAgain) {
    TwoBoxes f;
    EXPECT_EQ(Front(f.ui.RaycastShared(Center())), "Top");
    EXPECT_EQ(Front(f.ui.RaycastShared(Center({70, 0}))), "Bottom");
    EXPECT_EQ(Front(f.ui.RaycastShared(Center({150, 0}))), "");
    EXPECT_EQ(f.ui.sharedRaycastWalks(), 3u);
}

// Roots placed from outside the interface: the overlay canvas under a plain
// node, and a world canvas seen through a camera, each with a box at the
// screen's centre. Neither the plain node nor the camera moves the
// interface's version, so what they change is found by where the roots stand.
struct RootsPlacedFromOutside : UiFixture {
    Node* holder = scene.CreateNode("Holder");
    Node* sprite = scene.CreateNode("Sprite");
    platform::render::OrthographicCamera camera;
    Node* worldNode = scene.CreateNode("WorldUi");
    Canvas* world = nullptr;
    RootsPlacedFromOutside() {
        canvasNode->SetParent(holder);
        Box(canvasNode, "Overlay", {0, 0}, {100, 100});
        camera.SetScreenSize({800, 600});
        // A world unit is a pixel, and the camera looks at the world box (placed
        // in its canvas's rect as an overlay's would be, at 400, 300).
        camera.orthographicSize = 300;
        camera.position = {400, 300};
        worldNode->AddComponent<RectTransform>();
        world = worldNode->AddComponent<Canvas>();
        world->setRenderMode(RenderMode::WorldSpace);
        world->setWorldCamera(&camera);
        Box(worldNode, "InWorld", {0, 0}, {100, 100});
        ui.UpdateLayout();
    }
    std::vector<std::string> Names(const std::vector<RaycastResult>& hits) const {
        std::vector<std::string> names;
        for (const RaycastResult& hit : hits) names.push_back(hit.node->name());
        return names;
    }
};

TEST(SharedRaycast, ARootMovedFromOutsideTheInterfaceIsWalkedAgain) {
    struct Case {
        const char* change;
        std::function<void(RootsPlacedFromOutside&)> apply;
        bool walks;
        std::vector<std::string> hits;
    };
    const std::vector<Case> cases{
        {"the plain node above the overlay moved", [](RootsPlacedFromOutside& f) { f.holder->setLocalPosition({500, 0, 0}); },
         true, {"InWorld"}},
        {"the plain node above the overlay was scaled away",
         [](RootsPlacedFromOutside& f) { f.holder->setLocalScale({0.1f, 0.1f, 1}); f.holder->setLocalPosition({-300, 0, 0}); },
         true, {"InWorld"}},
        {"the world canvas's camera moved", [](RootsPlacedFromOutside& f) { f.camera.position = {900, 300}; }, true, {"Overlay"}},
        {"the world canvas's camera was lowered", [](RootsPlacedFromOutside& f) { f.camera.position = {400, -100}; }, true,
         {"Overlay"}},
        {"the screen under the camera shrank", [](RootsPlacedFromOutside& f) { f.camera.SetScreenSize({200, 200}); }, true,
         {"Overlay"}},
        {"the camera's viewport left the point", [](RootsPlacedFromOutside& f) { f.camera.viewport = {0, 0, 0.25f, 1}; },
         true, {"Overlay"}},
        {"the camera's viewport narrowed around the point",
         [](RootsPlacedFromOutside& f) { f.camera.viewport = {0.25f, 0, 0.5f, 1}; }, true, {"Overlay", "InWorld"}},
        {"the camera zoomed in on the box", [](RootsPlacedFromOutside& f) { f.camera.orthographicSize = 30; }, true,
         {"Overlay", "InWorld"}},
        {"the camera zoomed out until the box is a speck away from the point",
         [](RootsPlacedFromOutside& f) {
             f.camera.orthographicSize = 30000;
             f.camera.position = {2420, 300};
         },
         true, {"Overlay"}},
        {"the camera's depth changed", [](RootsPlacedFromOutside& f) { f.camera.depth = 3; }, true, {"Overlay", "InWorld"}},
        {"a node outside every canvas moved", [](RootsPlacedFromOutside& f) { f.sprite->setLocalPosition({10, 10, 0}); }, false,
         {"Overlay", "InWorld"}},
        {"the plain node was written where it already stood",
         [](RootsPlacedFromOutside& f) { f.holder->setLocalPosition(f.holder->localPosition()); }, false,
         {"Overlay", "InWorld"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        RootsPlacedFromOutside f;
        ASSERT_EQ(f.Names(f.ui.RaycastShared(Center())), (std::vector<std::string>{"Overlay", "InWorld"}));
        const uint64_t walks = f.ui.sharedRaycastWalks();
        EXPECT_EQ(f.Names(f.ui.RaycastShared(Center())).size(), 2u);
        EXPECT_EQ(f.ui.sharedRaycastWalks(), walks) << "nothing changed: no walk";

        c.apply(f);
        const std::vector<RaycastResult> shared = f.ui.RaycastShared(Center());
        EXPECT_EQ(f.ui.sharedRaycastWalks(), walks + (c.walks ? 1 : 0));
        EXPECT_EQ(f.Names(shared), c.hits);
        std::vector<RaycastResult> fresh;
        f.ui.RaycastAll(Center(), fresh);
        EXPECT_EQ(f.Names(shared), f.Names(fresh)) << "as a fresh raycast";
        // Asked again with nothing more changed, the answer stands without a walk.
        const uint64_t after = f.ui.sharedRaycastWalks();
        EXPECT_EQ(f.Names(f.ui.RaycastShared(Center())), c.hits);
        EXPECT_EQ(f.ui.sharedRaycastWalks(), after);
    }
}

// Three overlay roots with boxes over the screen's centre: the first with a
// nested canvas, the second with a mask over two boxes, the third on top.
// Only nodes under canvases move in these cases, so the next ask walks again
// only the roots whose trees moved, unless that walk would place the roots
// after it elsewhere in the draw order; every answer is a fresh raycast's.
struct ThreeRoots : UiFixture {
    Node* second = MakeRoot("Second", 1);
    Node* third = MakeRoot("Third", 2);
    Node* nestedNode = nullptr;
    Canvas* nested = nullptr;
    Image* low = Box(canvasNode, "Low", {0, 0}, {300, 300});
    Image* inNested = nullptr;
    Image* aside = Box(canvasNode, "Aside", {300, 0}, {50, 50});
    Node* mask = nullptr;
    Image* masked = nullptr;
    Image* high = Box(third, "High", {0, 0}, {60, 60});
    // A plain node holding the third root, and a plain one beside it.
    Node* holder = scene.CreateNode("Holder");
    Node* plain = holder->CreateChild("Plain");

    ThreeRoots() {
        third->SetParent(holder);
        nestedNode = canvasNode->CreateChild("Nested");
        nestedNode->AddComponent<RectTransform>();
        nested = nestedNode->AddComponent<Canvas>();
        nestedNode->AddComponent<PointerHitReceiver>(); // a nested canvas takes hits only with one
        inNested = Box(nestedNode, "InNested", {0, 0}, {200, 200});
        RectTransform* maskRect = MakeRect(second, "Mask", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {150, 150});
        mask = &maskRect->node();
        mask->AddComponent<RectMask2D>();
        masked = Box(mask, "Masked", {0, 0}, {100, 100});
        Box(mask, "MaskedEdge", {60, 0}, {40, 40});
        ui.UpdateLayout();
    }
    Node* MakeRoot(const std::string& name, int order) {
        Node* node = scene.CreateNode(name);
        node->AddComponent<RectTransform>();
        node->AddComponent<Canvas>()->setSortingOrder(order);
        return node;
    }
};

struct Hit {
    std::string node;
    int32_t sortingLayer, sortingOrder, depth;
    bool operator==(const Hit&) const = default;
};
std::vector<Hit> Hits(const std::vector<RaycastResult>& hits) {
    std::vector<Hit> out;
    for (const RaycastResult& hit : hits) out.push_back({hit.node->name(), hit.sortingLayer, hit.sortingOrder, hit.depth});
    return out;
}
void PrintTo(const Hit& hit, std::ostream* os) {
    *os << hit.node << " (layer " << hit.sortingLayer << ", order " << hit.sortingOrder << ", depth " << hit.depth << ")";
}

TEST(SharedRaycast, OnlyTheRootsWhoseTreesMovedAreWalkedAgain) {
    struct Case {
        const char* change;
        std::function<void(ThreeRoots&)> apply;
        uint64_t rootsWalked; // of the three
        std::vector<std::string> front; // the hits' names, front to back
    };
    const std::vector<Case> cases{
        {"a box of the second root moved off the point",
         [](ThreeRoots& f) { f.masked->node().setLocalPosition({80, 0, 0}); }, 1, {"High", "InNested", "Low"}},
        {"a box of the first root moved onto the point",
         [](ThreeRoots& f) { f.aside->node().setLocalPosition({0, 0, 0}); }, 1,
         {"High", "Masked", "InNested", "Aside", "Low"}},
        {"a box in the first root's nested canvas was scaled off the point",
         [](ThreeRoots& f) { f.inNested->node().setLocalScale({0.01f, 0.01f, 1}); f.inNested->node().setLocalPosition({200, 0, 0}); },
         1, {"High", "Masked", "Low"}},
        {"boxes of two roots moved",
         [](ThreeRoots& f) { f.high->node().setLocalRotation(45); f.low->node().setLocalPosition({400, 0, 0}); }, 2,
         {"High", "Masked", "InNested"}},
        {"a box under a disabled nested canvas moved",
         [](ThreeRoots& f) { f.nested->setEnabled(false); f.Frame(); f.ui.RaycastShared(Center()); f.inNested->node().setLocalPosition({1, 0, 0}); },
         1, {"High", "Masked", "Low"}},
        {"only a plain node beside the third root moved", [](ThreeRoots& f) { f.plain->setLocalPosition({300, 0, 0}); }, 0,
         {"High", "Masked", "InNested", "Low"}},
        {"a box moved on the point where it was", [](ThreeRoots& f) { f.high->node().setLocalPosition({5, 5, 0}); }, 1,
         {"High", "Masked", "InNested", "Low"}},
        // The mask no longer holds the point: the second root's walk again
        // skips what lies below it, so the third root's graphics would be
        // drawn earlier than they were found, and all three are walked.
        {"the mask moved off the point", [](ThreeRoots& f) { f.mask->setLocalPosition({300, 0, 0}); }, 1 + 3,
         {"High", "InNested", "Low"}},
        {"the third root itself moved", [](ThreeRoots& f) { f.third->setLocalPosition({300, 0, 0}); }, 3,
         {"Masked", "InNested", "Low"}},
        {"the plain node holding the third root moved", [](ThreeRoots& f) { f.holder->setLocalPosition({300, 0, 0}); }, 3,
         {"Masked", "InNested", "Low"}},
        {"a plain node beside the third root moved, and a box of the second",
         [](ThreeRoots& f) { f.plain->setLocalPosition({300, 0, 0}); f.masked->node().setLocalPosition({80, 0, 0}); }, 1,
         {"High", "InNested", "Low"}},
        {"a box moved and another was hidden",
         [](ThreeRoots& f) { f.high->node().setLocalPosition({5, 5, 0}); f.low->node().SetActive(false); }, 3,
         {"High", "Masked", "InNested"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        ThreeRoots f;
        const std::vector<Hit> before = Hits(f.ui.RaycastShared(Center()));
        std::vector<std::string> start;
        for (const Hit& hit : before) start.push_back(hit.node);
        ASSERT_EQ(start, (std::vector<std::string>{"High", "Masked", "InNested", "Low"}));
        c.apply(f);
        const uint64_t walks = f.ui.sharedRaycastWalks();
        const uint64_t rootWalks = f.ui.sharedRaycastRootWalks();
        const std::vector<Hit> shared = Hits(f.ui.RaycastShared(Center()));
        EXPECT_EQ(f.ui.sharedRaycastWalks(), walks + (c.rootsWalked ? 1 : 0));
        EXPECT_EQ(f.ui.sharedRaycastRootWalks(), rootWalks + c.rootsWalked);
        std::vector<std::string> names;
        for (const Hit& hit : shared) names.push_back(hit.node);
        EXPECT_EQ(names, c.front);
        std::vector<RaycastResult> fresh;
        f.ui.RaycastAll(Center(), fresh);
        EXPECT_EQ(shared, Hits(fresh)) << "as a fresh raycast, draw positions included";
        // Nothing more changed: the answer stands without a walk.
        EXPECT_EQ(Hits(f.ui.RaycastShared(Center())), shared);
        EXPECT_EQ(f.ui.sharedRaycastWalks(), walks + (c.rootsWalked ? 1 : 0));
    }
}

} // namespace
