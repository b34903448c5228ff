/*
 * Checks how pointer input on the merge screen becomes intents: taps, drags and drops on the
 * field, turns of the pot table, and taps on the flask and mortar. FieldWorld builds a field with
 * one collider per cell and writes the intents back into the shared field state, because what is
 * selected, triggered or captured there decides what the next input means. A test queues pointer
 * steps frame by frame, runs them and compares the recorded intents, drop targets or rotations.
 * TableWorld adds the pot table to the same scene, and the last test starts the interactions
 * through a container, where they must be initialised before the input group switches them.
 */
#include "InputWorld.h"

#include "merge_field/model/FieldFixture.h"
#include "merge_screen/input/MergeScreenInteractions.h"

#include "merge_field/model/BrewSkipperBoosterFieldItem.h"

#include "core/input/IInteractionService.h"
#include "core/input/InteractionContextLinker.h"
#include "platform/di/Container.h"
#include "platform/input/BoxCollider2D.h"
#include "platform/input/CircleCollider2D.h"
#include "platform/input/PolygonCollider2D.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/scene/Component.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace inputtest;
using namespace Orchardy::Scripts;
using MergeField::HexCell;
using MergeField::HexCoordinates;
using MergeScreen::FlaskInteraction;
using MergeScreen::IItemCatcher;
using MergeScreen::MergeFieldInteraction;
using MergeScreen::MergeScreenLayers;
using MergeScreen::MortarInteraction;
using MergeScreen::PotTableInteraction;

// A drop target beside the field (the storage button, a tool).
struct Catcher final : platform::scene::Component, IItemCatcher {};

// Takes column and row and goes through hexagon coordinates, which are what ToPosition
// understands; z is dropped because pointers work in the plane.
Vector2 CentreOf(int column, int row) {
    const platform::Vector3 c = HexCoordinates::ToPosition(HexCoordinates::FromOffsetCoordinates(column, row));
    return {c.x, c.y};
}

// A 5 x 5 field under the camera, its cells' hexagon colliders on the field's
// layer, and a stand-in for the field view that applies the intents to the
// field state the way the view does. The source item stands on (2, 2); its
// neighbours: N (2, 3) Leaf2, Ne (3, 2) Leaf1, Nw (1, 2) Leaf1, Se (3, 1)
// Leaf1, Sw (1, 1) Root4, S (2, 1) empty; (4, 2) Leaf1 sits on the right edge.
struct FieldWorld : InputWorld {
    fieldtest::Field field{5, 5, fieldtest::OpenLayout(5, 5)};
    // Refers to the state that Defaults sets up in the field above, so field has to stay declared
    // before it: members are initialised in order of declaration.
    MergeField::MergeFieldState& state = field.Defaults();
    std::map<std::pair<int, int>, platform::scene::Node*> cellNodes;
    MergeFieldInteraction* interaction = nullptr;

    std::vector<std::string> intents;
    // One entry per release; a null entry is a drop onto nothing, which differs from no release at
    // all.
    std::vector<IItemCatcher*> released;
    std::vector<std::shared_ptr<MergeField::FieldItem>> candidates;
    // False plays a field that refuses: the intent is still recorded, but the state's triggered
    // item stays as it was.
    bool acceptTrigger = true;
    rx::CompositeDisposable subs;

    FieldWorld() {
        for (const auto& [at, id] : std::vector<std::pair<std::pair<int, int>, const char*>>{
                 {{2, 2}, "Leaf1"}, {{2, 3}, "Leaf2"}, {{3, 2}, "Leaf1"}, {{1, 2}, "Leaf1"},
                 {{3, 1}, "Leaf1"}, {{1, 1}, "Root4"}, {{4, 2}, "Leaf1"}})
            state.At(at.first, at.second)
                ->itemReactive(std::make_shared<MergeField::FieldItem>(
                    field.data->itemDescriptors()[id], HexCoordinates::FromOffsetCoordinates(at.first, at.second)));
        // The camera looks at the source item's cell, so offsets to either side of it stay in
        // view.
        camera->node().setPosition({CentreOf(2, 2).x, CentreOf(2, 2).y, 0});
        for (int c = 0; c < 5; ++c)
            for (int r = 0; r < 5; ++r) {
                platform::scene::Node* node = scene.CreateNode("Cell");
                node->setLayer(MergeScreenLayers::kMergeField);
                node->setTag(std::string(MergeScreenLayers::kFullCellInteractionTag));
                node->setPosition({CentreOf(c, r).x, CentreOf(c, r).y, 0});
                auto* hex = node->AddComponent<platform::input::PolygonCollider2D>();
                // Corners at 0, 60, up to 300 degrees, 0.5 from the centre. The cell reaches 0.5
                // to the sides but only 0.5 x 0.866 = 0.433 up and down, and neighbouring centres
                // are 0.866 apart; the drop cases below rest on these distances.
                for (int i = 0; i < 6; ++i) {
                    const float a = static_cast<float>(i) * 3.14159265f / 3;
                    hex->points.push_back({0.5f * std::cos(a), 0.5f * std::sin(a)});
                }
                cellNodes[{c, r}] = node;
            }
        interaction = scene.CreateNode("MergeFieldInteraction")->AddComponent<MergeFieldInteraction>();
        // The state is handed over before Initialize, and the subscriptions follow before the
        // first frame, so no intent goes unrecorded.
        interaction->Construct(field.state);
        interaction->Initialize();
        ConsumeLikeTheFieldView();
        Frames(1);
    }

    void ConsumeLikeTheFieldView() {
        // The inner lambda takes any payload, so one helper serves streams of different types;
        // name must be a literal or otherwise outlive the subscription, as only the pointer is
        // kept.
        const auto note = [this](const char* name) { return [this, name](const auto&) { intents.emplace_back(name); }; };
        interaction->onFocus().Subscribe(note("focus")).AddTo(subs);
        interaction->onSelect()
            .Subscribe([this](const std::shared_ptr<MergeField::FieldItem>& item) {
                // The intent is recorded before the state changes, here and in the callbacks
                // below, so an intent raised by that change would land after its cause.
                intents.emplace_back("select");
                state.selectedItem().SetValue(item);
            })
            .AddTo(subs);
        interaction->onActivatedTrigger()
            .Subscribe([this](const std::shared_ptr<MergeField::FieldItem>& item) {
                intents.emplace_back("trigger");
                if (acceptTrigger) state.triggeredItem().SetValue(item);
            })
            .AddTo(subs);
        interaction->onDeactivatedTrigger()
            .Subscribe([this](const rx::Unit&) {
                intents.emplace_back("untrigger");
                state.triggeredItem().SetValue(nullptr);
            })
            .AddTo(subs);
        interaction->onCaptured()
            .Subscribe([this](const std::shared_ptr<MergeField::FieldItem>& item) {
                intents.emplace_back("capture");
                // Until this is set the interaction has no dragged item to look up a drop target
                // for; the release below clears it again.
                state.capturedItem().SetValue(item);
            })
            .AddTo(subs);
        interaction->onMoved().Subscribe(note("move")).AddTo(subs);
        interaction->onMergeCandidateUpdate()
            .Subscribe([this](const std::shared_ptr<MergeField::FieldItem>& item) { candidates.push_back(item); })
            .AddTo(subs);
        interaction->onReleased()
            .Subscribe([this](IItemCatcher* catcher) {
                intents.emplace_back("release");
                // Only the target is kept. The item is not moved, so its cell still holds it after
                // a drop.
                released.push_back(catcher);
                state.capturedItem().SetValue(nullptr);
            })
            .AddTo(subs);
    }

    HexCell* Cell(int column, int row) const { return state.At(column, row); }
    Vector2 Screen(Vector2 world) { return camera->camera().WorldToScreenPoint(world); }
    void Tap(Vector2 world) {
        // Hover, press and release each get a frame of their own, so the input sees the button go
        // down and come up.
        backend.MoveTo(Screen(world)).NextFrame().PressAt(Screen(world)).NextFrame().Release().NextFrame();
        Run();
    }
    // Hovers without pressing, for tests that put the captured item into the state themselves and
    // only ask for the drop target.
    void PointAt(Vector2 world) {
        backend.MoveTo(Screen(world)).NextFrame();
        Run();
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const std::string& e : intents) n += e == name;
        return n;
    }
};

TEST(MergeFieldInteraction, TapsSelectThenTriggerAndATapAwayEndsTheTrigger) {
    FieldWorld w;
    // The item is not selected yet, so the first tap selects it; the same tap on the now selected
    // item triggers it.
    w.Tap(CentreOf(2, 2));
    EXPECT_EQ(w.intents, (std::vector<std::string>{"focus", "select"}));
    EXPECT_EQ(w.state.selectedItemRx().Value(), w.Cell(2, 2)->itemReactive());

    w.Tap(CentreOf(2, 2));
    EXPECT_EQ(w.Count("trigger"), 1);
    // The assertion guards the dereference below: the tag is optional and is set only while an
    // item is triggered.
    ASSERT_TRUE(w.interaction->input()->canInteractThroughUiTag);
    EXPECT_EQ(*w.interaction->input()->canInteractThroughUiTag, "InteractThroughUi");

    // The empty cell below does not count: the tap ends the trigger.
    w.Tap(CentreOf(2, 1));
    EXPECT_EQ(w.Count("untrigger"), 1);
    EXPECT_FALSE(w.interaction->input()->canInteractThroughUiTag);
}

TEST(MergeFieldInteraction, ATriggerTheFieldRefusesLeavesThePassThroughOff) {
    FieldWorld w;
    w.acceptTrigger = false;
    w.Tap(CentreOf(2, 2));
    w.Tap(CentreOf(2, 2));
    EXPECT_EQ(w.Count("trigger"), 1);
    // The pass-through follows the triggered item in the state, not the request: the second tap
    // did raise the intent, but the state never took the item.
    EXPECT_FALSE(w.interaction->input()->canInteractThroughUiTag);
}

TEST(MergeFieldInteraction, AnOnlySelectCellIsSelectedButNeitherTriggeredNorDraggedFrom) {
    FieldWorld w;
    // What a cell allows is read from the tag of the node that is hit, so retagging one cell
    // changes that cell alone.
    w.cellNodes[{3, 2}]->setTag(std::string(MergeScreenLayers::kOnlySelectCellInteractionTag));
    w.Tap(CentreOf(3, 2));
    w.Tap(CentreOf(3, 2));
    // The second tap still focuses, but where a full cell would trigger, nothing more follows.
    EXPECT_EQ(w.intents, (std::vector<std::string>{"focus", "select", "focus"}));

    const Vector2 from = w.Screen(CentreOf(3, 2));
    // The same cell is now pressed and pulled 60 pixels aside; neither a capture nor a release may
    // come of it.
    w.backend.PressAt(from).NextFrame().MoveTo({from.x + 60, from.y}).NextFrame().Release().NextFrame();
    w.Run();
    EXPECT_EQ(w.Count("capture"), 0);
    EXPECT_EQ(w.Count("release"), 0);
}

// A tutorial dims the field with a blocker off the field's layer and puts
// markers on the field's layer in front of it: a marker stands for the cell
// under it, by its own tag, and the blocker stands for no cell at all.
TEST(MergeFieldInteraction, MarkersInFrontOfABlockerStandForTheirCellsByTheirOwnTags) {
    // Without dragTo the case is a tap on from, otherwise a drag between the two cells. The
    // expected intents leave out moves.
    struct Case {
        const char* what;
        std::pair<int, int> from;
        std::optional<std::pair<int, int>> dragTo;
        std::vector<std::string> intents;
    };
    const std::vector<Case> cases = {
        {"a covered cell without a marker takes no tap", {1, 2}, std::nullopt, {}},
        {"the full marker's cell is focused and selected", {2, 2}, std::nullopt, {"focus", "select"}},
        {"a drop-only marker takes no tap", {3, 2}, std::nullopt, {}},
        {"a drag from the full marker's cell drops onto the drop-only one", {2, 2}, std::pair{3, 2}, {"focus", "capture", "release"}},
        {"no drag starts from a drop-only marker", {3, 2}, std::pair{2, 2}, {}},
        {"no drag starts from a covered cell", {3, 1}, std::pair{2, 2}, {}},
    };
    for (const Case& c : cases) {
        // A new world for each case, so no selection or capture carries over from the one before.
        FieldWorld w;
        platform::scene::Node* blocker = w.scene.CreateNode("NonUiBlocker");
        // Smaller z is nearer: cells at 0, the blocker at -1, markers at -2. At 20 x 20 the
        // blocker covers the whole field, so only a marker can let a cell answer.
        blocker->setPosition({CentreOf(2, 2).x, CentreOf(2, 2).y, -1});
        blocker->AddComponent<platform::input::BoxCollider2D>()->size = {20, 20};
        for (const auto& [at, tag] : std::vector<std::pair<std::pair<int, int>, std::string_view>>{
                 {{2, 2}, MergeScreenLayers::kFullCellInteractionTag}, {{3, 2}, MergeScreenLayers::kOnlyDropCellInteractionTag}}) {
            platform::scene::Node* marker = w.scene.CreateNode("CellMarker");
            marker->setLayer(MergeScreenLayers::kMergeField);
            marker->setTag(std::string(tag));
            // Off the cell's centre, so the cell is the one under the pointer, not the marker's.
            marker->setPosition({CentreOf(at.first, at.second).x + 0.1f, CentreOf(at.first, at.second).y, -2});
            // A radius of 0.45 around a point 0.1 off the centre still takes in the centre, where
            // the pointer goes down.
            marker->AddComponent<platform::input::CircleCollider2D>()->radius = 0.45f;
        }
        w.Frames(1);
        const Vector2 from = w.Screen(CentreOf(c.from.first, c.from.second));
        if (!c.dragTo) {
            w.Tap(CentreOf(c.from.first, c.from.second));
        } else {
            const Vector2 to = w.Screen(CentreOf(c.dragTo->first, c.dragTo->second));
            w.backend.MoveTo(from).NextFrame().PressAt(from).NextFrame();
            // Four even steps, the last exactly on the target. The product comes before the
            // division, so i / 4 is not cut down to 0 by integer division.
            for (int i = 1; i <= 4; ++i)
                w.backend.MoveTo({from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4}).NextFrame();
            w.backend.Release().NextFrame();
            w.Run();
        }
        std::vector<std::string> seen;
        // The number of moves depends on how the drag is split into frames, so moves are left out
        // of the comparison.
        for (const std::string& e : w.intents)
            if (e != "move") seen.push_back(e);
        EXPECT_EQ(seen, c.intents) << c.what;
        // Cases that expect no intents have no drop to look at; the size assertion keeps the index
        // below valid.
        if (c.dragTo && !c.intents.empty()) {
            ASSERT_EQ(w.released.size(), 1u) << c.what;
            EXPECT_EQ(w.released[0], w.Cell(c.dragTo->first, c.dragTo->second)) << c.what;
        }
    }
}

TEST(MergeFieldInteraction, ADragOntoAMergeableNeighbourCapturesMovesOffersTheMergeAndDropsThere) {
    FieldWorld w;
    const Vector2 from = w.Screen(CentreOf(2, 2));
    const Vector2 to = w.Screen(CentreOf(3, 2));
    w.backend.MoveTo(from).NextFrame().PressAt(from).NextFrame();
    for (int i = 1; i <= 4; ++i) w.backend.MoveTo({from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4}).NextFrame();
    w.backend.Release().NextFrame();
    w.Run();
    EXPECT_EQ(w.Count("capture"), 1);
    // A press that turns into a drag does not select the item as well.
    EXPECT_EQ(w.Count("select"), 0);
    // Four steps are queued, but the first may go into starting the drag, so three moves are the
    // least to expect.
    EXPECT_GE(w.Count("move"), 3);
    ASSERT_FALSE(w.candidates.empty());
    // The last candidate offered and the drop target agree: both belong to the Leaf1 on (3, 2),
    // which matches the dragged Leaf1.
    EXPECT_EQ(w.candidates.back(), w.Cell(3, 2)->itemReactive());
    ASSERT_EQ(w.released.size(), 1u);
    EXPECT_EQ(w.released[0], w.Cell(3, 2));
}

TEST(MergeFieldInteraction, ADropWithNothingUnderThePointerReleasesOntoNothing) {
    FieldWorld w;
    const Vector2 from = w.Screen(CentreOf(2, 2));
    // One jump of 700 pixels upward leaves the field far behind, so neither a cell nor another
    // catcher lies under the release.
    w.backend.MoveTo(from).NextFrame().PressAt(from).NextFrame().MoveTo({from.x, from.y + 700}).NextFrame().Release().NextFrame();
    w.Run();
    // The release is still reported once, with null as its target, so a listener can end the drag.
    ASSERT_EQ(w.released.size(), 1u);
    EXPECT_EQ(w.released[0], nullptr);
}

// Where a drop of the item on (2, 2) lands, for pointers around the field.
struct DropCase {
    const char* name;
    std::pair<int, int> cell; // the pointer is given from this cell's centre
    Vector2 offset;
    // True puts the dragged item in the Matched state, which turns off the pull toward mergeable
    // cells.
    bool important = false;
    // (-1, -1): no target.
    std::pair<int, int> expected;
};

TEST(MergeFieldInteraction, TheDropTargetRule) {
    const float k = 0.3f;
    // 0.8660254 and 0.5 are the cosine and sine of 30 degrees, the direction of the upper right
    // neighbour. A step of 0.3 that way leaves 0.866 - 0.3 = 0.566 to its centre, the 0.57 of the
    // second case.
    const Vector2 towardNe{0.8660254f * k, 0.5f * k};
    // The third case is a near miss: from 0.3 straight up, the Leaf1 neighbours at (0.75, 0.433)
    // and (-0.75, 0.433) are about 0.76 away, just over 0.75, and the nearer cell above holds a
    // Leaf2. The cases with an x offset of 0.6 are outside the field because the hexagon ends at
    // 0.5.
    const std::vector<DropCase> cases = {
        {"own cell 0.2 from its centre", {2, 2}, {0, 0.2f}, false, {2, 2}},
        {"own cell 0.3 off centre toward a mergeable neighbour 0.57 away", {2, 2}, towardNe, false, {3, 2}},
        {"own cell 0.3 off centre with nothing mergeable within 0.75", {2, 2}, {0, k}, false, {2, 2}},
        {"a mergeable cell far from its centre", {3, 2}, {0.35f, 0}, false, {3, 2}},
        {"a non-mergeable cell 0.2 from its centre", {2, 3}, {0, 0.2f}, false, {2, 3}},
        {"a non-mergeable cell 0.3 off centre beside a mergeable one", {2, 3}, {0.8660254f * k, -0.5f * k}, false, {3, 2}},
        {"an empty cell near its centre", {2, 1}, {0.1f, 0}, false, {2, 1}},
        {"important: own cell off centre stays on the hovered cell", {2, 2}, towardNe, true, {2, 2}},
        {"important: no snap from a non-mergeable cell", {2, 3}, {0.8660254f * k, -0.5f * k}, true, {2, 3}},
        {"outside the field 0.6 from a mergeable edge cell", {4, 2}, {0.6f, 0}, false, {4, 2}},
        {"outside the field beyond the magnet", {4, 2}, {1.3f, 0}, false, {-1, -1}},
        {"important outside the field", {4, 2}, {0.6f, 0}, true, {-1, -1}},
    };
    for (const DropCase& c : cases) {
        FieldWorld w;
        std::shared_ptr<MergeField::FieldItem> item = w.Cell(2, 2)->itemReactive();
        if (c.important) item->stateRx().SetValue(Orders::EIngredientMatchState::Matched);
        // The item is captured in the state directly, without a drag, so a case depends only on
        // where the pointer rests.
        w.state.capturedItem().SetValue(item);
        const Vector2 at = CentreOf(c.cell.first, c.cell.second);
        w.PointAt({at.x + c.offset.x, at.y + c.offset.y});
        IItemCatcher* answer = w.interaction->GetItemCatcherUnderPointer(w.input.pointerPosition());
        // A negative column stands for no target.
        IItemCatcher* expected = c.expected.first < 0 ? nullptr : w.Cell(c.expected.first, c.expected.second);
        EXPECT_EQ(answer, expected) << c.name;
    }
}

TEST(MergeFieldInteraction, TheMagnetSkipsNeighboursCoveredOnScreenAndCellsOffTheFieldsLayer) {
    {
        FieldWorld w;
        platform::scene::Node* cover = w.scene.CreateNode("Cover");
        cover->setPosition({CentreOf(3, 2).x, CentreOf(3, 2).y, -1});
        // Only the middle 0.2 of the neighbour is covered, yet that is enough to rule it out.
        cover->AddComponent<platform::input::BoxCollider2D>()->size = {0.2f, 0.2f};
        w.state.capturedItem().SetValue(w.Cell(2, 2)->itemReactive());
        const Vector2 s = CentreOf(2, 2);
        // Nearly the same offset as the second drop case, which snaps to (3, 2); with that cell
        // covered, the hovered one keeps the drop.
        w.PointAt({s.x + 0.26f, s.y + 0.15f});
        EXPECT_EQ(w.interaction->GetItemCatcherUnderPointer(w.input.pointerPosition()), w.Cell(2, 2));
    }
    {
        FieldWorld w;
        // Off the field's layer the cell is not seen even with the pointer on its centre. The
        // other cells' centres are 0.866 away, out of the magnet's reach, so nothing answers.
        w.cellNodes[{3, 2}]->setLayer(0);
        w.state.capturedItem().SetValue(w.Cell(2, 2)->itemReactive());
        w.PointAt(CentreOf(3, 2));
        EXPECT_EQ(w.interaction->GetItemCatcherUnderPointer(w.input.pointerPosition()), nullptr);
    }
}

TEST(MergeFieldInteraction, CatchersBesideTheFieldAnswerOnlyAwayFromEveryCell) {
    FieldWorld w;
    // The storage button on the interface panel, and one more over a cell.
    w.panel->setTag(std::string(MergeScreenLayers::kItemStorageTag));
    auto* storage = w.panel->AddComponent<Catcher>();
    // The mortar beside the field: its catcher on the parent of its collider.
    platform::scene::Node* mortar = w.scene.CreateNode("Mortar");
    auto* mortarCatcher = mortar->AddComponent<Catcher>();
    // The collider that is hit carries the layer but no catcher, so the search has to go on to the
    // parent.
    platform::scene::Node* mortarCollider = mortar->CreateChild("Collider");
    mortarCollider->setLayer(MergeScreenLayers::kMortar);
    mortarCollider->setPosition({CentreOf(2, 2).x - 4, CentreOf(2, 2).y, 0});
    mortarCollider->AddComponent<platform::input::BoxCollider2D>()->size = {1, 1};
    w.Frames(1);

    w.state.capturedItem().SetValue(w.Cell(2, 2)->itemReactive());
    // A point in screen pixels, unlike the world positions given to PointAt.
    const Vector2 overPanel{540, 100};
    w.backend.MoveTo(overPanel).NextFrame();
    w.Run();
    EXPECT_EQ(w.interaction->GetItemCatcherUnderPointer(overPanel), storage);

    w.PointAt({CentreOf(2, 2).x - 4, CentreOf(2, 2).y});
    EXPECT_EQ(w.interaction->GetItemCatcherUnderPointer(w.input.pointerPosition()), mortarCatcher);

    // Over a cell the cell answers, whatever lies beside it.
    w.PointAt(CentreOf(3, 2));
    // The argument is still the point over the panel, which gave the storage button above. The
    // cell comes from where the pointer now rests and wins over it.
    EXPECT_EQ(w.interaction->GetItemCatcherUnderPointer(overPanel), w.Cell(3, 2));
}

TEST(Interaction, ASwitchMadeBeforeInitialisationWinsForLife) {
    FieldWorld w;
    auto* late = w.scene.CreateNode("Late")->AddComponent<MergeFieldInteraction>();
    late->Construct(w.field.state);
    // Made ahead of Initialize, the request has to be remembered until there is something to apply
    // it to.
    late->SetActive(false, "early");
    late->Initialize();
    EXPECT_FALSE(late->isActive());
    // Switching the component off and on would normally end with the input active, as it does for
    // the other interaction below; the early request keeps it off.
    late->setEnabled(false);
    late->setEnabled(true);
    EXPECT_FALSE(late->isActive());
    // After initialisation a switch goes to the input at once.
    late->SetActive(true, "later");
    EXPECT_TRUE(late->isActive());

    // Without an early request the behaviour's own flag decides, and then its enable events.
    EXPECT_TRUE(w.interaction->isActive());
    // This one was initialised with no request before it, so its input follows the component's
    // enabled flag both ways.
    w.interaction->setEnabled(false);
    EXPECT_FALSE(w.interaction->isActive());
    w.interaction->setEnabled(true);
    EXPECT_TRUE(w.interaction->isActive());
}

// The pot table at the left of the field with its two turn buttons.
struct TableWorld : FieldWorld {
    PotTableInteraction* table = nullptr;
    std::vector<std::string> events;
    // Horizontal movement in pixels, one entry per update of a drag; rotated gets one velocity
    // when the drag ends.
    std::vector<float> rotating;
    std::vector<float> rotated;
    // Four units left of the source cell and three above it, clear of all the field's cells, so a
    // tap meets either the table or the field.
    Vector2 tableCentre{CentreOf(2, 2).x - 4, CentreOf(2, 2).y + 3};

    TableWorld() {
        platform::scene::Node* node = scene.CreateNode("PotTable");
        node->setLayer(MergeScreenLayers::kPotTable);
        node->setPosition({tableCentre.x, tableCentre.y, 0});
        node->AddComponent<platform::input::BoxCollider2D>()->size = {3, 2};
        for (const auto& [name, dx] : {std::pair{"RotatePotToLeft", -1.2f}, std::pair{"RotatePotToRight", 1.2f}}) {
            platform::scene::Node* button = node->CreateChild(name);
            button->setLayer(MergeScreenLayers::kPotTable);
            // The tag tells the two buttons apart and says which way to turn; it is the same text
            // as the node's name.
            button->setTag(name);
            // One unit nearer than the table, so that the button is hit and not the table behind
            // it. With x at 1.2 and a half width of 0.25 it ends at 1.45, inside the table's 1.5.
            button->setLocalPosition({dx, 0, -1});
            button->AddComponent<platform::input::BoxCollider2D>()->size = {0.5f, 0.5f};
        }
        table = scene.CreateNode("PotTableInteraction")->AddComponent<PotTableInteraction>();
        table->Construct(field.state);
        table->Initialize();
        const auto note = [this](const char* name) { return [this, name](const rx::Unit&) { events.emplace_back(name); }; };
        table->onSelected().Subscribe(note("selected")).AddTo(subs);
        table->onRotateToLeft().Subscribe(note("left")).AddTo(subs);
        table->onRotateToRight().Subscribe(note("right")).AddTo(subs);
        table->onTableRotating().Subscribe([this](const float& dx) { rotating.push_back(dx); }).AddTo(subs);
        table->onTableRotated().Subscribe([this](const float& v) { rotated.push_back(v); }).AddTo(subs);
        Frames(1);
    }
};

TEST(PotTableInteraction, TapsOnTheTurnButtonsTurnAndElsewhereOnTheTableSelect) {
    TableWorld w;
    w.Tap({w.tableCentre.x - 1.2f, w.tableCentre.y});
    w.Tap({w.tableCentre.x + 1.2f, w.tableCentre.y});
    w.Tap(w.tableCentre);
    // A tap on the field adds no table event, though both interactions listen to the same pointer.
    w.Tap(CentreOf(2, 2));
    EXPECT_EQ(w.events, (std::vector<std::string>{"left", "right", "selected"}));
}

TEST(PotTableInteraction, WithRotationOffDragsTurnNothingWhileTapsStillWork) {
    TableWorld w;
    w.table->isTableRotationEnabled(false);
    const Vector2 from = w.Screen(w.tableCentre);
    // The pull of 60 pixels and on to 90 is long enough to turn the table when rotation is on.
    w.backend.MoveTo(from).NextFrame().PressAt(from).NextFrame().MoveTo({from.x + 60, from.y}).NextFrame();
    w.backend.MoveTo({from.x + 90, from.y}).NextFrame().Release().NextFrame();
    w.Run();
    EXPECT_TRUE(w.rotating.empty());
    EXPECT_TRUE(w.rotated.empty());
    w.Tap(w.tableCentre);
    // One event only: the refused drag does not count as a tap on the table either.
    EXPECT_EQ(w.events, (std::vector<std::string>{"selected"}));
}

TEST(PotTableInteraction, AReversalRestartsTheVelocityAndStillFramesShrinkIt) {
    {
        TableWorld w;
        const Vector2 from = w.Screen(w.tableCentre);
        w.backend.MoveTo(from).NextFrame().PressAt(from).NextFrame().MoveTo({from.x + 30, from.y}).NextFrame();
        w.backend.MoveTo({from.x + 60, from.y}).NextFrame().MoveTo({from.x + 50, from.y}).NextFrame();
        w.backend.MoveTo({from.x + 40, from.y}).NextFrame().Release().NextFrame();
        w.Run();
        // Nothing is reported at 30 pixels; at 60 the drag has begun and its first update carries
        // the whole way from the press. The steps back to 50 and 40 give -10 each. For the
        // velocity, the reversal drops the 60 and starts at -10, the next frame makes it -9 - 10 =
        // -19, and the release frame leaves -17.1.
        EXPECT_EQ(w.rotating, (std::vector<float>{60, -10, -10}));
        ASSERT_EQ(w.rotated.size(), 1u);
        // Only the leftward moves count; each frame's update shrinks the sum
        // before that frame's movement, the release frame's included.
        EXPECT_NEAR(w.rotated[0], (-10 * 0.9f - 10) * 0.9f, 1e-3);
    }
    {
        TableWorld w;
        const Vector2 from = w.Screen(w.tableCentre);
        w.backend.MoveTo(from).NextFrame().PressAt(from).NextFrame().MoveTo({from.x + 30, from.y}).NextFrame();
        // The pointer stays at 60 for ten frames, the move's own and nine still ones. Those nine
        // and the release frame shrink the velocity ten times: 60 x 0.9^10 is about 20.9.
        w.backend.MoveTo({from.x + 60, from.y}).NextFrame(10).Release().NextFrame();
        w.Run();
        ASSERT_EQ(w.rotated.size(), 1u);
        EXPECT_NEAR(w.rotated[0], 60 * std::pow(0.9f, 10), 1e-3);
    }
}

TEST(PotTableInteraction, ATriggeredBrewSkipperSurvivesTapsOnThePotTableAndOpensItToPassThroughTaps) {
    TableWorld w;
    // The booster is made by hand and put in no cell; being the triggered item in the state is
    // what counts here.
    auto skipper = std::make_shared<MergeField::BrewSkipperBoosterFieldItem>(
        w.field.data->itemDescriptors()["Clock"], HexCoordinates::FromOffsetCoordinates(0, 0), MergeField::BoosterConfig{});
    w.state.triggeredItem().SetValue(skipper);
    // The table's own input opens as well, not just the field's, because it watches the triggered
    // item in the same state.
    ASSERT_TRUE(w.table->input()->canInteractThroughUiTag);
    EXPECT_EQ(*w.table->input()->canInteractThroughUiTag, "InteractThroughUi");

    w.Tap(w.tableCentre);
    // For this item a tap on the table is not a tap away: the table still reports its selection
    // and the trigger stays.
    EXPECT_EQ(w.Count("untrigger"), 0);
    EXPECT_EQ(w.events, (std::vector<std::string>{"selected"}));
    // Three units down is level with the source cell and four to its left, beside both table and
    // field. Here the tap does end the trigger, and the table's pass-through closes with it.
    w.Tap({w.tableCentre.x, w.tableCentre.y - 3});
    EXPECT_EQ(w.Count("untrigger"), 1);
    EXPECT_FALSE(w.table->input()->canInteractThroughUiTag);
}

TEST(ToolInteractions, TheFlaskTakesTouchesAndTripleTapsAndTheMortarTouches) {
    FieldWorld w;
    // Both tools stand well outside the field and far from each other, so a tap reaches one of
    // them at most.
    const Vector2 flaskAt{CentreOf(2, 2).x + 4, CentreOf(2, 2).y - 3};
    const Vector2 mortarAt{CentreOf(2, 2).x - 4, CentreOf(2, 2).y - 3};
    for (const auto& [at, layer] : {std::pair{flaskAt, MergeScreenLayers::kFlask}, std::pair{mortarAt, MergeScreenLayers::kMortar}}) {
        platform::scene::Node* node = w.scene.CreateNode("Tool");
        // The layer of the collider is what links a tool to its interaction; the interaction
        // components sit on nodes of their own.
        node->setLayer(layer);
        node->setPosition({at.x, at.y, 0});
        node->AddComponent<platform::input::BoxCollider2D>()->size = {1, 1};
    }
    auto* flask = w.scene.CreateNode("FlaskInteraction")->AddComponent<FlaskInteraction>();
    auto* mortar = w.scene.CreateNode("MortarInteraction")->AddComponent<MortarInteraction>();
    flask->Initialize();
    mortar->Initialize();
    int flaskTaps = 0, flaskTriggers = 0, mortarTaps = 0;
    flask->onTap().Subscribe([&](const rx::Unit&) { ++flaskTaps; }).AddTo(w.subs);
    flask->onTrigger().Subscribe([&](const rx::Unit&) { ++flaskTriggers; }).AddTo(w.subs);
    mortar->onTap().Subscribe([&](const rx::Unit&) { ++mortarTaps; }).AddTo(w.subs);
    w.Frames(1);

    const Vector2 f = w.Screen(flaskAt);
    w.backend.MoveTo(f).NextFrame();
    // The taps follow each other within a few frames, close enough to count as a triple tap.
    for (int i = 0; i < 3; ++i) w.backend.PressAt(f).NextFrame().Release().NextFrame(2);
    w.Run();
    w.Tap(mortarAt);
    // Ends on a field cell, which must add to neither tool's count.
    w.Tap(CentreOf(2, 1));
    EXPECT_EQ(flaskTaps, 3);
    // The third tap counts twice, as a tap and as the end of the triple, so there are three taps
    // and one trigger.
    EXPECT_EQ(flaskTriggers, 1);
    EXPECT_EQ(mortarTaps, 1);
}

// The interaction service's side of the input groups, as the linker uses it.
struct RecordingInteractionService final : Core::Input::IInteractionService {
    Core::Input::InteractionGroup group;
    Core::Input::EInputGroupState uiState() const override { return Core::Input::EInputGroupState::Enabled; }
    Core::Input::EInputGroupState nonUiState() const override { return Core::Input::EInputGroupState::Enabled; }
    // Keeps the group for the test to count and at once switches each member off, so isActive
    // shows whether the switch reached the input.
    void OverrideInteractionGroup(Core::Input::InteractionGroup g) override {
        group = std::move(g);
        for (const auto& i : group) i->SetActive(false, "group off");
    }
    // The argument is ignored: this service holds one group at a time, so releasing simply empties
    // it.
    void ReleaseInteractionGroup(const Core::Input::InteractionGroup&) override { group.clear(); }
    void SetInputGroupState(Core::Input::EInputGroup, Core::Input::EInputGroupState, std::string) override {}
};

TEST(MergeScreenInteractions, TheInstallerRowsBindTheSceneInteractionsBeforeTheInputGroupTakesThem) {
    TableWorld w;
    auto* root = w.scene.CreateNode("Root");
    // Neither Construct nor Initialize is called by hand here, unlike in the worlds above; that is
    // left to the container.
    auto* field = root->CreateChild("Field")->AddComponent<MergeFieldInteraction>();
    auto* table = root->CreateChild("Table")->AddComponent<PotTableInteraction>();
    di::Container container;
    auto service = std::make_shared<RecordingInteractionService>();
    container.BindInstance<Core::Input::IInteractionService>(service);
    container.BindInstance<MergeField::IReadOnlyMergeFieldState>(w.field.state);
    // Takes the interactions found under Root and goes before the linker, which collects them into
    // the group; an input has to exist before the group can switch it.
    MergeScreen::BindMergeScreenInteractions(container, *root);
    Core::Input::InteractionContextLinker::Bind(container);
    // Nothing has been initialised up to here; starting the container does it and hands the group
    // to the service.
    container.Start(w.loop);
    // Both were initialised first, so the group's state reached their inputs.
    EXPECT_EQ(service->group.size(), 2u);
    EXPECT_TRUE(field->isInitialized());
    EXPECT_TRUE(table->isInitialized());
    EXPECT_FALSE(field->isActive());
    EXPECT_FALSE(table->isActive());
    // The same object as in the scene: the container resolves to the existing component and does
    // not make another.
    EXPECT_EQ(container.Resolve<MergeScreen::IMergeFieldInteraction>().get(), field);
    // There is no flask under Root, so its interface stays unbound and TryResolve gives null.
    EXPECT_EQ(container.TryResolve<MergeScreen::IFlaskInteraction>(), nullptr);
}

} // namespace
