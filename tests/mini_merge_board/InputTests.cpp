/*
 * Drives the board's pointer input from scripted presses and moves to the resulting changes in
 * board state. InputBoard places a collider for each cell under a camera, and Tap and Drag turn
 * world points into screen points, queue them one frame at a time and step the loop until the
 * script is used up. The interaction turns those frames into streams, which Route records by name
 * in intents and passes to the field service. Tests therefore check both what was asked for,
 * through intents, and what came of it, through the board. The last test needs no pointer and
 * checks where the top of a tap target lies.
 */
#include "mini_merge/BoardFixture.h"

#include "merge_screen/input/MergeScreenLayers.h"
#include "mini_merge/input/IMiniMergeWorldTapTarget.h"
#include "mini_merge/input/MiniMergeFieldInteraction.h"
#include "mini_merge/input/MiniMergeLayers.h"

#include "platform/input/BoxCollider2D.h"
#include "platform/input/InputSystem.h"
#include "platform/input/LayerMask.h"
#include "platform/input/PolygonCollider2D.h"
#include "platform/input/ScriptedInputBackend.h"
#include "platform/render/OutputSize.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UiSystem.h"
#include "platform/view/Camera.h"

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace boardtest;
using platform::Vector2;

constexpr Vector2 kScreen{1080, 1920};

// World position of a cell given by column and row, through the same HexCoordinates conversion
// that places the colliders, so a tap at this point hits the middle of the cell.
Vector2 CentreOf(int column, int row) {
    const platform::Vector3 c = HexCoordinates::ToPosition(HexCoordinates::FromOffsetCoordinates(column, row));
    return {c.x, c.y};
}

// Counts its taps, so a test can tell one delivery from a repeated one.
struct Door final : platform::scene::Component, IMiniMergeWorldTapTarget {
    void HandleTap() override { ++taps; }
    int taps = 0;
};

// The shipped test board under a camera (100 pixels a world unit), every
// cell a hexagon collider on the board's layer, the interaction bound to the
// board's state, and the field service consuming the interaction's streams
// the way the field view does (without views).
struct InputBoard {
    // Order matters here: the scenes, the UI and the input system are built on the loop, and the
    // input system also reads the backend, so both must come before them and outlive them.
    platform::FrameLoop loop;
    platform::ManualClock clock{platform::UtcTime{std::chrono::hours(24 * 365 * 56)}};
    platform::scene::SceneManager scenes{loop};
    platform::ui::UiSystem uiSystem{loop};
    platform::input::ScriptedInputBackend backend;
    platform::input::InputSystem input{backend, loop, kScreen};
    platform::scene::Scene& scene = scenes.CreateScene("MiniMergeTestScene");
    platform::view::Camera* camera = nullptr;
    std::unique_ptr<Board> board;
    std::map<std::pair<int, int>, platform::scene::Node*> cellNodes;
    MiniMergeFieldInteraction* interaction = nullptr;
    std::vector<std::string> intents;
    rx::CompositeDisposable subs;

    // A cellLayer other than the board's puts the cells where the interaction's default settings
    // do not look, which lets a test check that they go unanswered.
    explicit InputBoard(const std::string& layout = TestLayout(), int cellLayer = MiniMergeLayers::MergeField()) {
        platform::FrameLoop::SetCurrent(&loop);
        // The clocks are global and point into this fixture, so they are set before the board is
        // built and reset in the destructor before the clock member goes away.
        Core::ServerTime::SetClocks(&clock, &clock);
        MiniMergeLayers::Register();
        platform::render::OutputSize::Of(loop.world()).Set(kScreen);
        uiSystem.MakeCurrent();
        uiSystem.SetScreenSize(kScreen);
        board = std::make_unique<Board>(TestSkin(), layout);
        platform::scene::Node* cameraNode = scene.CreateNode("Camera");
        cameraNode->setTag(std::string(platform::view::Camera::kMainCameraTag));
        camera = cameraNode->AddComponent<platform::view::Camera>();
        // The orthographic size is half the visible height: 1920 / 100 / 2 = 9.6 units, so the
        // view is 19.2 units high and, at this aspect, 10.8 wide.
        camera->camera().orthographicSize = kScreen.y / 100 / 2;
        cameraNode->setPosition({CentreOf(3, 4).x, CentreOf(3, 4).y, 0});
        for (const auto& cell : board->state->cells()) {
            // A layout may leave gaps, which are null entries and get no collider.
            if (!cell) continue;
            platform::scene::Node* node = scene.CreateNode("Cell");
            node->setLayer(cellLayer);
            node->setTag(std::string(MiniMergeLayers::kFullCellInteractionTag));
            const platform::Vector3 at = HexCoordinates::ToPosition(cell->coordinates());
            node->setPosition(at);
            auto* hex = node->AddComponent<platform::input::PolygonCollider2D>();
            // Corners at 0, 60, up to 300 degrees on a radius of 0.5, so the first is at (0.5, 0)
            // and the hexagon is one unit wide with flat sides at top and bottom.
            for (int i = 0; i < 6; ++i) {
                const float a = static_cast<float>(i) * 3.14159265f / 3;
                hex->points.push_back({0.5f * std::cos(a), 0.5f * std::sin(a)});
            }
            const auto offset = HexCoordinates::ToOffsetCoordinates(cell->coordinates());
            cellNodes[{offset.first, offset.second}] = node;
        }
        interaction = scene.CreateNode("MiniMergeFieldInteraction")->AddComponent<MiniMergeFieldInteraction>();
        // The state and settings must be in place before Initialize, and the streams are
        // subscribed before the first step, so no intent can pass unrecorded.
        interaction->Construct(board->state, MiniMergeFieldInputSettings::Default());
        interaction->Initialize();
        Route();
        loop.Step(1);
    }
    ~InputBoard() {
        // The subscriptions hold references to the board's service and state, so they have to end
        // before the board is destroyed.
        subs.Dispose();
        board.reset();
        Core::ServerTime::ResetForTests();
        platform::FrameLoop::SetCurrent(nullptr);
    }

    // What the field view does with each stream, minus the views.
    void Route() {
        MiniMergeFieldService& service = *board->service;
        MiniMergeFieldState& state = *board->state;
        interaction->onFocus().Subscribe([this, &service](const ItemPtr& item) { intents.push_back("focus"); service.FocusOnItem(item); }).AddTo(subs);
        interaction->onSelect().Subscribe([this, &service](const ItemPtr& item) { intents.push_back("select"); service.SelectItem(item, true); }).AddTo(subs);
        interaction->onActivatedTrigger().Subscribe([this, &service](const ItemPtr& item) { intents.push_back("trigger"); service.TriggerItem(item); }).AddTo(subs);
        interaction->onCaptured()
            .Subscribe([this, &service, &state](const ItemPtr& item) {
                intents.push_back("capture");
                // The selection is dropped before the item becomes the captured one, so a dragged
                // item is not also the selected one.
                service.Deselect();
                state.capturedItem().SetValue(item);
            })
            .AddTo(subs);
        interaction->onReleased()
            .Subscribe([this, &service, &state](MergeScreen::IItemCatcher* target) {
                intents.push_back("release");
                // A release over nothing passes null, and a catcher that is not a cell becomes
                // null through the cast. The move has to run while capturedItem still holds the
                // item, so it is cleared afterwards.
                service.MoveCapturedItemToTargetCell(dynamic_cast<MiniMergeCell*>(target));
                state.capturedItem().SetValue(nullptr);
            })
            .AddTo(subs);
    }

    Vector2 Screen(Vector2 world) const { return camera->camera().WorldToScreenPoint(world); }
    void Run() {
        while (!backend.empty()) loop.Step(1);
        // Two extra frames after the script ends leave time for reactions to the last release
        // before a test looks at the board.
        loop.Step(2);
    }
    void Tap(Vector2 world) {
        // Hover, press and release each get a frame of their own, so the input system sees them as
        // separate changes.
        backend.MoveTo(Screen(world)).NextFrame().PressAt(Screen(world)).NextFrame().Release().NextFrame();
        Run();
    }
    // Moves in steps to `toWorld`, by way of `viaWorld` when given.
    void Drag(Vector2 fromWorld, Vector2 toWorld, std::optional<Vector2> viaWorld = std::nullopt) {
        const Vector2 from = Screen(fromWorld);
        backend.MoveTo(from).NextFrame().PressAt(from).NextFrame();
        Vector2 at = from;
        // Each leg starts where the last one ended and takes six frames. A 300 pixel leg moves 50
        // pixels a frame, and the sixth step lands on the target before the release.
        for (const Vector2 leg : viaWorld ? std::vector<Vector2>{*viaWorld, toWorld} : std::vector<Vector2>{toWorld}) {
            const Vector2 to = Screen(leg);
            for (int i = 1; i <= 6; ++i) backend.MoveTo({at.x + (to.x - at.x) * i / 6, at.y + (to.y - at.y) * i / 6}).NextFrame();
            at = to;
        }
        backend.Release().NextFrame();
        Run();
    }
    int Count(const std::string& name) const { return static_cast<int>(std::count(intents.begin(), intents.end(), name)); }
};

TEST(MiniMergeFieldInteraction, TheFirstTapSelectsTheSecondProducesAndAnEmptyCellTriggersNothing) {
    InputBoard w;
    const ItemPtr crate = w.board->ItemAt(3, 0);
    w.Tap(CentreOf(3, 0));
    EXPECT_EQ(w.intents, (std::vector<std::string>{"focus", "select"}));
    EXPECT_EQ(w.board->state->selectedItemRx().Value(), crate);

    // Read after the selecting tap, so the difference below belongs to the second tap alone.
    const int before = static_cast<int>(w.board->energy->amount());
    w.Tap(CentreOf(3, 0));
    EXPECT_EQ(w.Count("trigger"), 1);
    EXPECT_EQ(static_cast<int>(w.board->energy->amount()), before - 1) << "the crate's charge costs one energy";

    // Emptied so that the check covers just the tap on the empty cell.
    w.intents.clear();
    w.Tap(CentreOf(0, 3));
    EXPECT_TRUE(w.intents.empty());
}

TEST(MiniMergeFieldInteraction, AnItemInASemiBlockedCellTakesNoTapButStillTakesAMergingDrop) {
    InputBoard w(Layout(3, 3, {{{1, 1}, {"SemiBlocked", "shell_1"}}, {{1, 0}, {"Open", "shell_1"}}}));
    w.Tap(CentreOf(1, 1));
    w.Tap(CentreOf(1, 1));
    EXPECT_TRUE(w.intents.empty());
    // The drop target is an open cell with an equal item, so a drag that did start would have
    // merged and shown up.
    w.Drag(CentreOf(1, 1), CentreOf(1, 0));
    EXPECT_EQ(w.Count("capture"), 0) << "no drag starts from a semi-blocked cell";

    w.Drag(CentreOf(1, 0), CentreOf(1, 1));
    // The counts add up over the whole test, so this one capture belongs to the second drag.
    EXPECT_EQ(w.Count("capture"), 1);
    EXPECT_EQ(w.board->IdAt(1, 1), "shell_2");
    EXPECT_EQ(w.board->Cell(1, 1).stateReactive(), ECellState::Open) << "merging on it opens the cell";
    EXPECT_EQ(w.board->IdAt(1, 0), "");
}

// Each drop target of a drag, as the service sees it.
TEST(MiniMergeFieldInteraction, DropsReachTheServiceWithTheirTargets) {
    // One drag that starts on the shell_1 at (2, 2): the target cell, an offset from its centre in
    // world units, and the item ids expected afterwards, where an empty id means an empty cell.
    struct Case {
        const char* what;
        std::pair<int, int> to;
        Vector2 nudge;
        std::map<std::pair<int, int>, std::string> after;
    };
    const std::vector<Case> cases = {
        {"on an equal item: merge", {2, 1}, {}, {{{2, 2}, ""}, {{2, 1}, "shell_2"}}},
        {"on an empty cell: move", {4, 4}, {}, {{{2, 2}, ""}, {{4, 4}, "shell_1"}}},
        {"on another item: swap", {1, 4}, {}, {{{2, 2}, "berry_1"}, {{1, 4}, "shell_1"}}},
        {"near a mergeable neighbour: the magnet merges", {2, 1}, {0.3f, 0.2f}, {{{2, 2}, ""}, {{2, 1}, "shell_2"}}},
        {"back on its own cell: stays", {2, 2}, {}, {{{2, 2}, "shell_1"}}},
        {"outside the board: returns", {20, 20}, {}, {{{2, 2}, "shell_1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh board for each case, because the drop changes the items that the next case
        // starts from.
        InputBoard w;
        // Gives the merge cases a second shell_1 beside the dragged one; two of them become one
        // shell_2.
        w.board->Put(2, 1, "shell_1");
        // Column 20 is a marker for no cell at all and is replaced by a world point far off the
        // board.
        const Vector2 to = c.to.first == 20 ? Vector2{-8, -8} : Vector2{CentreOf(c.to.first, c.to.second).x + c.nudge.x,
                                                                           CentreOf(c.to.first, c.to.second).y + c.nudge.y};
        // The detour through (3, 3) matters for the drop on the item's own cell: without it start
        // and end would be the same point and the pointer would not move.
        w.Drag(CentreOf(2, 2), to, CentreOf(3, 3));
        EXPECT_EQ(w.Count("release"), 1);
        for (const auto& [at, id] : c.after) EXPECT_EQ(w.board->IdAt(at.first, at.second), id) << at.first << "," << at.second;
        EXPECT_EQ(w.board->state->capturedItemRx().Value(), nullptr);
    }
}

// A prop in front of the cells takes the tap from them (its collider is
// not a cell's); one behind them lets the cell answer first. Either way the
// prop's HandleTap runs once, and a tap away from it calls none.
TEST(MiniMergeFieldInteraction, AWorldTargetOverCellsIsTappedOnceAndNothingElseIsTapped) {
    struct Case {
        const char* what;
        float depth;
        std::vector<std::string> intents;
    };
    // The smaller z is the nearer one. Only the order of prop and cells differs between the cases,
    // and with it whether the cell gets its focus and select.
    for (const Case& c : {Case{"in front of the cells", -0.5f, {}}, Case{"behind the cells", 0.5f, {"focus", "select"}}}) {
        SCOPED_TRACE(c.what);
        InputBoard w;
        platform::scene::Node* prop = w.scene.CreateNode("StageDoor");
        prop->setPosition({CentreOf(2, 2).x, CentreOf(2, 2).y, c.depth});
        platform::scene::Node* area = prop->CreateChild("TapArea");
        // The collider sits on a child and the Door on its parent, so the tap has to find its
        // target up the hierarchy. The child needs the board's layer to be hit at all.
        area->setLayer(MiniMergeLayers::MergeField());
        area->AddComponent<platform::input::BoxCollider2D>()->size = {2, 2};
        Door* door = prop->AddComponent<Door>();
        w.Tap(CentreOf(2, 2));
        EXPECT_EQ(door->taps, 1);
        EXPECT_EQ(w.intents, c.intents);

        // The tap area reaches one unit from (2, 2) to each side, and column 5 lies 2.25 units to
        // the right, so this tap misses it.
        w.Tap(CentreOf(5, 6));
        EXPECT_EQ(door->taps, 1);
    }
}

TEST(MiniMergeFieldInteraction, CollidersOffTheBoardLayerTakeNoInput) {
    InputBoard w(TestLayout(), 0);
    platform::scene::Node* prop = w.scene.CreateNode("Prop");
    // The prop has a collider and a Door as in the test above but is not put on the board's layer,
    // so the layer alone keeps the taps away.
    prop->AddComponent<platform::input::BoxCollider2D>()->size = {2, 2};
    prop->setPosition({CentreOf(3, 0).x, CentreOf(3, 0).y, 0});
    Door* door = prop->AddComponent<Door>();
    w.Tap(CentreOf(3, 0));
    w.Drag(CentreOf(2, 2), CentreOf(4, 4));
    EXPECT_TRUE(w.intents.empty());
    EXPECT_EQ(door->taps, 0);
    EXPECT_EQ(w.board->IdAt(2, 2), "shell_1");
}

TEST(MiniMergeFieldInteraction, TheHostsSettingsPickTheLayerAndThePassThroughTag) {
    // The fixture's own interaction runs on the default settings and serves as the comparison: it
    // must stay without a tag when another instance gets one.
    InputBoard w;
    MiniMergeFieldInputSettings settings;
    settings.raycastMask = platform::input::LayerMask::Of(3);
    settings.interactThroughUiBaseTag = "InteractThroughUi";
    auto* other = w.scene.CreateNode("Other")->AddComponent<MiniMergeFieldInteraction>();
    other->Construct(w.board->state, settings);
    other->Initialize();
    // Asserted rather than expected, because the next line dereferences it.
    ASSERT_TRUE(other->input()->canInteractThroughUiTag);
    EXPECT_EQ(*other->input()->canInteractThroughUiTag, "InteractThroughUi");
    EXPECT_FALSE(w.interaction->input()->canInteractThroughUiTag);
}

} // namespace

#include "mini_merge/input/MiniMergeWorldTapTargets.h"
#include "platform/input/CircleCollider2D.h"

namespace {

// A prop's hint stands on top of its tap area, centred.
TEST(MiniMergeWorldTapTargets, TheTapAreaTopIsTheTopCentreOfTheFirstColliderOrTheObjectItself) {
    InputBoard w;
    platform::scene::Node* door = w.scene.CreateNode("StageDoor");
    door->setPosition({2, 3, 0.5f});
    Door* target = door->AddComponent<Door>();
    // No collider exists yet, so the answer falls back to the object's own position.
    const platform::Vector3 bare = MiniMergeWorldTapTargets::EvaluateTapAreaTop(*target);
    EXPECT_FLOAT_EQ(bare.x, 2);
    EXPECT_FLOAT_EQ(bare.y, 3);

    platform::scene::Node* area = door->CreateChild("TapArea");
    area->setLocalPosition({0.5f, 0, 0});
    auto* box = area->AddComponent<platform::input::BoxCollider2D>();
    box->size = {2, 1.5f};
    // The area's centre is at 2 + 0.5 = 2.5 across and 3 up, and half the box height, 0.75, puts
    // the top at 3.75. The depth comes back as 0 although the door stands at 0.5.
    const platform::Vector3 top = MiniMergeWorldTapTargets::EvaluateTapAreaTop(*target);
    EXPECT_FLOAT_EQ(top.x, 2.5f);
    EXPECT_FLOAT_EQ(top.y, 3.75f);
    EXPECT_FLOAT_EQ(top.z, 0);

    platform::scene::Node* stack = w.scene.CreateNode("PendingStack");
    stack->setPosition({-1, 0, 0});
    stack->AddComponent<platform::input::CircleCollider2D>()->radius = 0.4f;
    // Here the collider is on the target's own node, and a circle's top is its centre plus the
    // radius, 0 + 0.4.
    const platform::Vector3 round = MiniMergeWorldTapTargets::EvaluateTapAreaTop(*stack->AddComponent<Door>());
    EXPECT_FLOAT_EQ(round.x, -1);
    EXPECT_FLOAT_EQ(round.y, 0.4f);
}

} // namespace
