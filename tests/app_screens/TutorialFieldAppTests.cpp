/*
 * Plays tutorial steps over the real merge screen and checks what ends each one, what it dims or
 * raises, and what it leaves behind. The parameterised tests build step data by hand, open the
 * window through Play, act with scripted pointer input and wait in Ends until the step is done and
 * its window closed. Tools a test needs are unlocked before the step opens, and positions or
 * sorting values are saved beforehand for comparison. The last test drives the same overlay from a
 * chapter file, reading from the window which cells to touch.
 */
#include "FixtureChapters.h"
#include "MergeScreenApp.h"
#include "support/TempDir.h"

#include "merge_field/boosters/FieldItemActions.h"
#include "merge_field/model/HexCoordinates.h"
#include "merge_screen/flask/FlaskView.h"
#include "merge_screen/input/MergeScreenInteractions.h"
#include "merge_screen/mortar/MortarView.h"
#include "merge_screen/pot_table/PotTableRenderer.h"
#include "merge_screen/pot_table/PotView.h"
#include "merge_screen/tools/IPlayerInventoryService.h"
#include "merge_screen/tools/pots/IPotTableService.h"
#include "merge_screen/tools/pots/PotData.h"
#include "merge_screen/tools/pots/PotionCraftEvent.h"
#include "orders/IOrdersService.h"
#include "orders/OrderData.h"
#include "story/service/IStoryService.h"
#include "story/steps/tutorial/TutorialStepsData.h"
#include "story/tutorial/ITutorialService.h"
#include "story/tutorial/TutorialWindowData.h"
#include "story/tutorial/window/TutorialWindow.h"

#include "core/time/IReadOnlyTimer.h"
#include "core/time/ServerTime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/view/Drawable.h"
#include "platform/view/FramePresenter.h"
#include "platform/render/SoftwareDevice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace Field = Orchardy::Scripts::MergeField;
namespace Screen = Orchardy::Scripts::MergeScreen;
namespace Tools = Orchardy::Scripts::MergeScreen::Tools;
namespace Story = Orchardy::Scripts::Story;
namespace Orders = Orchardy::Scripts::Orders;
namespace Data = Orchardy::Scripts::Story::StepControllers::Data;
using appscreens::MergeScreenApp;
using Type = Data::ETutorialInteractionType;

// Step data names cells by offset pairs, while the field's cells carry hex coordinates. The
// chapter test goes the other way with state().At(first, second).
Data::CellOffset OffsetOf(const Field::HexCell& cell) { return Field::HexCoordinates::ToOffsetCoordinates(cell.coordinates()); }

// The merge screen of a booted app with the tutorial window opened straight
// from the tutorial service, as a tutorial step opens it; the player's part
// is scripted pointer input.
struct FieldTutorialOnTheMergeScreen : testing::TestWithParam<platform::Vector2>, MergeScreenApp {
    FieldTutorialOnTheMergeScreen() : MergeScreenApp(GetParam()) { size = GetParam(); }
    void SetUp() override {
        // Set before booting, so the app runs on the fixture's clock from the start and a test can
        // move time with clock.Advance.
        Orchardy::Scripts::Core::ServerTime::SetClocks(&clock, &clock);
        BootToMergeScreen();
    }
    void TearDown() override {
        EndRun();
        // The clock is a member of this fixture, so ServerTime must let go of its address before
        // the fixture is destroyed. The run is ended first, while the clock is still in place.
        Orchardy::Scripts::Core::ServerTime::SetClocks(nullptr, nullptr);
    }

    Story::ITutorialService& tutorials() { return *boot->container().Resolve<Story::ITutorialService>(); }
    Tools::IPlayerInventoryService& inventory() { return *boot->container().Resolve<Tools::IPlayerInventoryService>(); }
    Screen::PotTableInteraction& potTable() { return *sceneContainer().Resolve<Screen::PotTableInteraction>(); }
    // The tool accessors look their node up by name on each call and dereference the result
    // unchecked, so they need a booted merge screen that has those nodes.
    Tools::PotTableRenderer& table() { return *root()->Find("PotTableRenderer")->GetComponent<Tools::PotTableRenderer>(); }
    Tools::FlaskView& flask() { return *root()->Find("FlaskTool")->GetComponent<Tools::FlaskView>(); }
    Tools::MortarView& mortar() { return *root()->Find("MortarTool")->GetComponent<Tools::MortarView>(); }
    // May be null when no window is up, so tests assert on it before use.
    Story::TutorialWindow* window() { return InWindows<Story::TutorialWindow>("TutorialWindow"); }
    platform::Vector2 ScreenOfWorld(platform::Vector3 at) { return camera()->camera().WorldToScreenPoint({at.x, at.y}); }

    // Fills in what the window needs to show: a message and a place for it at the top. Targets,
    // the reset flag and expected items keep their defaults, and a test sets them on the returned
    // object before playing it.
    static std::shared_ptr<Data::TutorialInteractionStepData> Step(Type type, std::vector<Data::CellOffset> toInteract = {},
                                                                 std::vector<Data::CellOffset> toHighlight = {}) {
        auto step = std::make_shared<Data::TutorialInteractionStepData>();
        step->interactionType = type;
        step->message = "Do as the finger shows";
        step->alignment = Orchardy::Scripts::Core::RectTransformAlignment::Top;
        step->cellsToInteract = std::move(toInteract);
        step->cellsToHighlight = std::move(toHighlight);
        return step;
    }
    // Opens the window with the step and lets it show; the task ends when the
    // window reports the interaction done.
    task::Task<void> Play(std::shared_ptr<Data::TutorialInteractionStepData> step) {
        task::Task<void> opened = tutorials().CreateTutorialWindowAsync(std::move(step));
        EXPECT_TRUE(StepUntil([&] { return opened.IsCompleted(); })) << "the window opened";
        // Requested once the opening has completed. The 30 frames that follow also give a step
        // with nothing to wait for time to finish, so the returned task may already be complete.
        task::Task<void> plays = tutorials().TutorialPlaysAsync();
        StepFrames(30);
        return plays;
    }
    // Needs both the finished task and the closed window, so the next step or drag does not meet
    // the old overlay. Tests pass a limit of one second for steps that should pass without any
    // input.
    bool Ends(const task::Task<void>& plays, int seconds = 5) {
        return StepUntil([&] { return plays.IsCompleted() && IsGone<Story::TutorialWindowData>(); }, seconds);
    }
    void TripleTap(platform::Vector2 at) {
        // Each round is a press, a frame, a release and a frame, so the three taps span six frames
        // and follow each other without a pause.
        for (int i = 0; i < 3; ++i) backend.PressAt(at).NextFrame().Release().NextFrame();
        StepFrames(8);
    }
    // Taps at half the width and a fifth of the height, which is (540, 384) on a 1080 by 1920
    // screen. The call names InProcessApp because the plain Tap used in these tests takes a cell,
    // not a screen point.
    void TapAnywhere() {
        InProcessApp::Tap({size.x * 0.5f, size.y * 0.2f});
        StepFrames(4);
    }
    // The request only marks a tool as ready; the running app carries out the unlocking. This
    // waits up to 20 seconds for the result and then 60 frames more, so that a position saved next
    // is less likely to be taken mid-movement.
    void Unlock(const std::function<void()>& ask, const std::function<bool()>& unlocked) {
        ask();
        EXPECT_TRUE(StepUntil(unlocked, 20));
        StepFrames(60);
    }
    void UnlockFirstPot() {
        Unlock([this] { inventory().SetPotLockState(0, Tools::EToolLockState::ReadyToUnlock); },
               [this] { return sceneContainer().Resolve<Tools::IPotTableService>()->activePotRx().Value()->isUnlocked(); });
    }
    void UnlockFlask() {
        Unlock([this] { inventory().SetFlaskLockState(Tools::EToolLockState::ReadyToUnlock); },
               [this] { return inventory().flaskLockStateRx().Value() == Tools::EToolLockState::Unlocked; });
    }
    void UnlockMortar() {
        Unlock([this] { inventory().SetMortarLockState(Tools::EToolLockState::ReadyToUnlock); },
               [this] { return inventory().mortarLockStateRx().Value() == Tools::EToolLockState::Unlocked; });
    }
    // Checks activity in the hierarchy, so a panel under an inactive parent counts as hidden, as
    // does a missing window or panel.
    bool MessageShown() {
        Story::TutorialWindow* w = window();
        return w && w->messagePanel() && w->messagePanel()->node().activeInHierarchy();
    }
};

// The two marked items are equal, so the merge counts whichever one the player drags.
TEST_P(FieldTutorialOnTheMergeScreen, AMergeStepEndsOnlyOnAMergeOfItsUsableCellsDraggedEitherWay) {
    Field::HexCell* a = Place("PlantItem1");
    Field::HexCell* b = Place("PlantItem1");
    // Holds the same item as the marked cells, so if its drag is refused the reason is the missing
    // marker and not an item that could not merge.
    Field::HexCell* outside = Place("PlantItem1");
    ASSERT_TRUE(a && b && outside);
    task::Task<void> plays = Play(Step(Type::MergeCells, {OffsetOf(*a), OffsetOf(*b)}, {OffsetOf(*a), OffsetOf(*b)}));
    ASSERT_NE(window(), nullptr);
    EXPECT_TRUE(window()->nonUiBlocker()->activeInHierarchy()) << "the field is dimmed";
    EXPECT_TRUE(MessageShown());
    // The hand is drawn before the message panel: wherever it points, the step's words stay on top.
    platform::scene::Node* finger = window()->node().Find("IndexFinger");
    ASSERT_NE(finger, nullptr);
    EXPECT_LT(finger->GetSiblingIndex(), window()->messagePanel()->node().GetSiblingIndex());
    Shot("tutorial_merge_cells_" + SizeName() + ".png");

    Drag(*outside, ScreenOf(*a));
    StepFrames(30);
    EXPECT_TRUE(outside->hasItem()) << "a cell without a marker cannot be dragged from";
    EXPECT_EQ(a->itemReactive()->descriptor().id, "PlantItem1");
    Tap(*a);
    StepFrames(30);
    EXPECT_FALSE(plays.IsCompleted()) << "a tap is not the merge asked for";

    // The drag runs against the listed order, from the second cell to the first, yet the result is
    // expected in b, the second cell of cellsToInteract.
    Drag(*b, ScreenOf(*a));
    ASSERT_TRUE(Ends(plays)) << "the second marked item dragged onto the first merges and ends the step";
    // The steps after a merge look for its result where the finger pointed, whichever way it was dragged.
    EXPECT_FALSE(a->hasItem());
    EXPECT_TRUE(b->hasItem() && b->itemReactive()->descriptor().id == "PlantItem2");

    Field::HexCell* c = Place("PlantItem1");
    Field::HexCell* d = Place("PlantItem1");
    ASSERT_TRUE(c && d);
    task::Task<void> again = Play(Step(Type::MergeCells, {OffsetOf(*c), OffsetOf(*d)}, {OffsetOf(*c), OffsetOf(*d)}));
    // Now the drag follows the listed order, and the result again belongs in the second cell, here
    // d.
    Drag(*c, ScreenOf(*d));
    ASSERT_TRUE(Ends(again)) << "the first onto the second ends it as well";
    EXPECT_TRUE(d->hasItem() && d->itemReactive()->descriptor().id == "PlantItem2");
    // The same cell that refused the drag under the overlay must now give up its item.
    Drag(*outside, ScreenOf(*EmptyOpenCells().front()));
    StepFrames(30);
    EXPECT_FALSE(outside->hasItem()) << "with the window gone the whole field takes input again";
}

// Compares rendered pixels before, during and after the step. Two cells with equal items are
// watched, one marked and one not, so that the dim accounts for the difference between them.
TEST_P(FieldTutorialOnTheMergeScreen, AMergeStepDimsTheFieldButNotItsMarkedCells) {
    Field::HexCell* a = Place("PlantItem1");
    Field::HexCell* b = Place("PlantItem1");
    Field::HexCell* shown = Place("PlantItem1");
    Field::HexCell* other = Place("PlantItem1");
    ASSERT_TRUE(a && b && shown && other);
    // Sized like the screen, so a screen point can be used as a pixel position without scaling.
    platform::render::SoftwareDevice device{static_cast<int>(size.x), static_cast<int>(size.y)};
    platform::view::FramePresenter presenter{loop, engine.sceneRenderer(), device};
    // Summed colour at a cell's centre in the frame drawn last; the finger moves between a and b only.
    auto brightness = [&](const Field::HexCell& cell) {
        const platform::Vector2 at = ScreenOf(cell);
        // Screen points count y from the opposite edge to the device's rows, hence the flip: at
        // height 1920, y 0 reads row 1919 and y 1919 reads row 0.
        const auto c = device.ReadPixel(static_cast<int>(at.x), static_cast<int>(size.y - 1 - at.y));
        return c.r + c.g + c.b;
    };
    StepFrames(2);
    // Taken before the window opens, since both cells are later measured against their own
    // undimmed value.
    const int shownBefore = brightness(*shown), otherBefore = brightness(*other);
    // The third cell is highlighted but not usable, which keeps the moving finger away from the
    // pixel being sampled.
    task::Task<void> plays = Play(Step(Type::MergeCells, {OffsetOf(*a), OffsetOf(*b)}, {OffsetOf(*a), OffsetOf(*b), OffsetOf(*shown)}));
    ASSERT_NE(window(), nullptr);
    StepFrames(2);
    // The limits are relative to the baseline: from a sum of 500, the marked cell may read 460 to
    // 540, while the unmarked one must fall below 300.
    EXPECT_NEAR(brightness(*shown), shownBefore, shownBefore * 0.08) << "a marked cell shows through the dim";
    EXPECT_LT(brightness(*other), otherBefore * 0.6) << "an unmarked cell lies under the dim";
    Drag(*a, ScreenOf(*b));
    ASSERT_TRUE(Ends(plays));
    StepFrames(2);
    EXPECT_NEAR(brightness(*other), otherBefore, otherBefore * 0.08) << "the dim goes with the window";
}

TEST_P(FieldTutorialOnTheMergeScreen, AGeneratorStepEndsOnItsProductsOrFilledCellsAndNotBefore) {
    Field::HexCell* generator = FirstGenerator();
    ASSERT_NE(generator, nullptr);
    // The generator comes first in cellsToInteract in the steps below, and the cells after it are
    // the ones expected to fill. Their number sets how many products the step waits for.
    const Data::CellOffset g = OffsetOf(*generator);

    // Fewer than two cells: nothing to wait for.
    {
        // Opened without Play, whose 30 extra frames would blur the check that such a step
        // completes almost at once. Here the first task is the opening and the second the step
        // itself.
        task::Task<void> plays = tutorials().CreateTutorialWindowAsync(Step(Type::TapGenerator, {g}, {g}));
        ASSERT_TRUE(StepUntil([&] { return plays.IsCompleted(); }));
        task::Task<void> done = tutorials().TutorialPlaysAsync();
        EXPECT_TRUE(Ends(done, 1)) << "fewer than two cells complete after a frame";
    }
    // Cells that already hold items count at once.
    {
        Field::HexCell* filled = Place("StoneItem1");
        ASSERT_NE(filled, nullptr);
        // One cell is expected besides the generator and it is already occupied, so the step ends
        // with no tap at all.
        task::Task<void> plays = Play(Step(Type::TapGenerator, {g, OffsetOf(*filled)}, {g}));
        EXPECT_TRUE(Ends(plays, 1)) << "the expected cell is already filled";
    }
    // Two products complete, wherever they land; one does not.
    {
        std::vector<Field::HexCell*> empty = EmptyOpenCells();
        // Guards the indexing of the last two entries below, which would run out of range on a
        // nearly full field.
        ASSERT_GE(empty.size(), 4u);
        Field::HexCell* far = empty.back();
        Field::HexCell* farther = empty[empty.size() - 2];
        task::Task<void> plays = Play(Step(Type::TapGenerator, {g, OffsetOf(*far), OffsetOf(*farther)}, {g}));
        Shot("tutorial_tap_generator_" + SizeName() + ".png");
        // Progress is measured by the number of empty cells, because the products need not land on
        // the two cells named in the step.
        const size_t before = EmptyOpenCells().size();
        // Two taps bring the first product, so the count falls by exactly one; the single tap
        // further down brings the second.
        Tap(*generator);
        Tap(*generator);
        StepFrames(30);
        ASSERT_EQ(EmptyOpenCells().size() + 1, before) << "the generator produced through the overlay";
        EXPECT_FALSE(plays.IsCompleted()) << "one product of two";
        Tap(*generator);
        EXPECT_TRUE(Ends(plays)) << "the second product ends the step";
    }
}

TEST_P(FieldTutorialOnTheMergeScreen, AMoveStepEndsWhenTheSourceItemReachesTheSecondCellOrNothingIsLeftToMove) {
    Field::HexCell* source = Place("PlantItem3");
    ASSERT_NE(source, nullptr);
    // The destination already holds the source item: done at once.
    task::Task<void> already = Play(Step(Type::MoveItem, {OffsetOf(*source), OffsetOf(*source)}, {OffsetOf(*source)}));
    EXPECT_TRUE(Ends(already, 1));

    Field::HexCell* destination = EmptyOpenCells().front();
    // The item object itself is kept, so the later checks prove that this very item moved and not
    // merely one with an equal id.
    const auto item = source->itemReactive();
    task::Task<void> plays =
        Play(Step(Type::MoveItem, {OffsetOf(*source), OffsetOf(*destination)}, {OffsetOf(*source), OffsetOf(*destination)}));
    Tap(*source);
    StepFrames(30);
    EXPECT_FALSE(plays.IsCompleted());
    Drag(*source, ScreenOf(*destination));
    ASSERT_TRUE(Ends(plays));
    EXPECT_EQ(destination->itemReactive(), item);

    // Played again with the item already moved (a restart between the move and the step's end):
    // nothing is left to drag, so the step ends instead of holding every input.
    task::Task<void> inPlace =
        Play(Step(Type::MoveItem, {OffsetOf(*source), OffsetOf(*destination)}, {OffsetOf(*source), OffsetOf(*destination)}));
    EXPECT_TRUE(Ends(inPlace, 1));
    EXPECT_EQ(destination->itemReactive(), item);
    // Read again after the move, as the source cell is now free and the destination taken. Both
    // cells of the next step are empty, so there is no item to drag.
    const std::vector<Field::HexCell*> empty = EmptyOpenCells();
    ASSERT_GE(empty.size(), 2u);
    task::Task<void> gone = Play(Step(Type::MoveItem, {OffsetOf(*empty[0]), OffsetOf(*empty[1])}, {OffsetOf(*empty[0]), OffsetOf(*empty[1])}));
    EXPECT_TRUE(Ends(gone, 1)) << "a move whose item is gone ends";
    Drag(*destination, ScreenOf(*empty[0]));
    StepFrames(30);
    EXPECT_EQ(empty[0]->itemReactive(), item) << "with the window gone the whole field takes input again";
}

TEST_P(FieldTutorialOnTheMergeScreen, APotStepRaisesThePotInFrontOfTheDimAndEndsOnATapOnTheTable) {
    UnlockFirstPot();
    Tools::PotView& pot = *table().PotAt(0);
    // Saved before the step raises the pot; the sorting values below are taken for the same reason
    // and compared once the step has reset.
    const platform::Vector3 at = pot.node().position();
    auto* picture = pot.node().Find("Pot")->GetComponent<platform::view::Drawable>();
    const int32_t layer = picture->sortingLayer(), order = picture->sortingOrder();

    std::vector<Data::CellOffset> potCells;
    // The special cells are passed as highlights, while the list of usable cells stays empty: this
    // step waits for a tap on the pot, not for a cell.
    for (const Field::HexCell* cell : state().specialCells()) potCells.push_back(OffsetOf(*cell));
    auto step = Step(Type::TapPot, {}, potCells);
    step->alignment = Orchardy::Scripts::Core::RectTransformAlignment::Bottom;
    step->targetToHighlight = "Pot_0";
    // Asks the step to undo its changes when it ends, which the last four checks rely on: table
    // rotation, depth, sorting layer and sorting order.
    step->resetTutorialChanges = true;
    task::Task<void> plays = Play(step);
    ASSERT_NE(window(), nullptr);
    EXPECT_FALSE(potTable().isTableRotationEnabled()) << "the table holds still";
    // A smaller z is nearer the viewer, so the pot stands 0.01 before the blocker.
    EXPECT_FLOAT_EQ(pot.node().position().z, window()->nonUiBlocker()->position().z - 0.01f) << "in front of the dim";
    EXPECT_EQ(picture->sortingOrder(), window()->targetInteractableSortingOrder());
    Shot("tutorial_tap_pot_" + SizeName() + ".png");

    Tap(*EmptyOpenCells().front());
    Tap(*FirstGenerator());
    EXPECT_FALSE(plays.IsCompleted()) << "a tap on the field is not the pot";
    // The position is read again here because the step has moved the pot since it was saved.
    InProcessApp::Tap(ScreenOfWorld(pot.node().position()));
    ASSERT_TRUE(Ends(plays));
    EXPECT_TRUE(potTable().isTableRotationEnabled()) << "the reset turns the table on again";
    EXPECT_FLOAT_EQ(pot.node().position().z, at.z);
    EXPECT_EQ(picture->sortingLayer(), layer);
    EXPECT_EQ(picture->sortingOrder(), order);
}

// Runs the three highlight steps one after another in a single app, none of them with a reset, so
// the changes of one are still there when the next begins.
TEST_P(FieldTutorialOnTheMergeScreen, ToolHighlightsEndOnATapAnywhereAndLeaveTheToolRaisedWithoutAReset) {
    UnlockFirstPot();
    UnlockFlask();
    UnlockMortar();
    struct Case {
        Type type;
        const char* target;
        std::function<platform::scene::Node&()> tool;
        // True for the pot alone: its highlight leaves table rotation off, whereas the mortar and
        // flask highlights leave it as it was.
        bool potRotationOffAfter;
    };
    const std::vector<Case> cases = {
        {Type::HighlightMortar, "MortarTool", [this]() -> platform::scene::Node& { return mortar().node(); }, false},
        {Type::HighlightPot, "Pot_0", [this]() -> platform::scene::Node& { return table().PotAt(0)->node(); }, true},
        {Type::HighlightFlask, "FlaskTool", [this]() -> platform::scene::Node& { return flask().node(); }, false},
    };
    for (const Case& c : cases) {
        // Each case starts with rotation on. Without this the flask case, which follows the pot,
        // would begin with the rotation that the pot case left off.
        potTable().isTableRotationEnabled(true);
        const float z = c.tool().position().z;
        auto step = Step(c.type);
        step->targetToHighlight = c.target;
        task::Task<void> plays = Play(step);
        ASSERT_NE(window(), nullptr) << c.target;
        EXPECT_TRUE(window()->uiBlocker()->activeInHierarchy()) << c.target << ": interface mode dims with the interface blocker";
        // The message needs its reading time before a tap counts, so the wait comes before the
        // tap. It also shows that the step does not end by itself.
        StepFrames(60);
        EXPECT_FALSE(plays.IsCompleted()) << c.target;
        if (c.type == Type::HighlightMortar) Shot("tutorial_highlight_mortar_" + SizeName() + ".png");
        TapAnywhere();
        ASSERT_TRUE(Ends(plays)) << c.target;
        EXPECT_NE(c.tool().position().z, z) << c.target << ": without a reset the tool stays in front";
        // The negation turns enabled into off: after the pot case rotation is disabled, so both
        // sides are true; after the other two both are false.
        EXPECT_EQ(!potTable().isTableRotationEnabled(), c.potRotationOffAfter) << c.target;
    }
}

TEST_P(FieldTutorialOnTheMergeScreen, OpeningTheFlaskEndsOnATripleTapAndTheTableStaysStillAfterwards) {
    UnlockFlask();
    auto step = Step(Type::OpenFlask);
    step->targetToHighlight = "FlaskTool";
    step->resetTutorialChanges = true;
    const platform::Vector3 at = flask().node().position();
    task::Task<void> plays = Play(step);
    // Taken after the step has opened, so the point follows the flask to its raised position.
    const platform::Vector2 onFlask = ScreenOfWorld(flask().GetBounds().center);
    InProcessApp::Tap(onFlask);
    // The long pause keeps this single tap apart from the three that follow, so it cannot count
    // towards them.
    StepFrames(60);
    EXPECT_FALSE(plays.IsCompleted()) << "a single tap is a hint, not the opening";
    TripleTap(onFlask);
    ASSERT_TRUE(Ends(plays));
    EXPECT_FLOAT_EQ(flask().node().position().z, at.z) << "the reset put the flask back";
    // Unlike the pot step, whose reset turns rotation back on, this step's reset restores the
    // flask but not the table.
    EXPECT_FALSE(potTable().isTableRotationEnabled()) << "never undone: the table stays still";
}

// Two steps leave the flask raised; the third, which resets, must return it
// to how it stood before the first, not to how the second left it.
TEST_P(FieldTutorialOnTheMergeScreen, AFlaskRaisedByTwoStepsAndResetByAThirdStandsAsBeforeTheFirst) {
    UnlockFlask();
    auto* picture = flask().node().Find("Body")->GetComponent<platform::view::Drawable>();
    ASSERT_NE(picture, nullptr);
    const platform::Vector3 at = flask().node().position();
    // These values from before the first highlight are the reference for the final checks and must
    // not be read again inside the loop.
    const int32_t layer = picture->sortingLayer(), order = picture->sortingOrder(), renderLayer = picture->node().layer();
    for (int i = 0; i < 2; ++i) {
        auto look = Step(Type::HighlightFlask);
        look->targetToHighlight = "FlaskTool";
        task::Task<void> plays = Play(look);
        StepFrames(60); // the message is read before the tap counts
        TapAnywhere();
        ASSERT_TRUE(Ends(plays)) << "highlight " << i;
    }
    // Makes sure the flask really is raised at this point; otherwise the comparison after the
    // third step would pass without any reset taking place.
    EXPECT_NE(flask().node().position().z, at.z) << "left raised";
    EXPECT_NE(picture->node().layer(), renderLayer) << "left on the highlight render layer";

    auto open = Step(Type::OpenFlask);
    open->targetToHighlight = "FlaskTool";
    open->resetTutorialChanges = true;
    task::Task<void> plays = Play(open);
    TripleTap(ScreenOfWorld(flask().GetBounds().center));
    ASSERT_TRUE(Ends(plays));
    EXPECT_FLOAT_EQ(flask().node().position().z, at.z);
    EXPECT_FLOAT_EQ(flask().node().position().x, at.x);
    EXPECT_EQ(picture->sortingLayer(), layer);
    EXPECT_EQ(picture->sortingOrder(), order);
    EXPECT_EQ(picture->node().layer(), renderLayer);
}

TEST_P(FieldTutorialOnTheMergeScreen, AMoveOntoTheMortarTagsTheItemAndEndsWhenItLeavesItsCell) {
    UnlockMortar();
    Field::HexCell* source = Place("PlantItem1");
    ASSERT_NE(source, nullptr);

    auto wrongItem = Step(Type::MoveItemToInventory, {OffsetOf(*source)}, {OffsetOf(*source)});
    wrongItem->targetToHighlight = "MortarTool";
    // The cell holds PlantItem1, so the step finds a different item than it expects and ends
    // without waiting for a drag.
    wrongItem->expectedItemsToPlayStep = {"StoneItem1"};
    task::Task<void> skipped = Play(wrongItem);
    EXPECT_TRUE(Ends(skipped, 1)) << "another item than expected: the step passes";
    // The skipped step must leave no tag behind, or the tag check further down would prove nothing
    // about the step that is really played.
    EXPECT_FALSE(source->itemReactive()->tag.has_value());

    auto unknown = Step(Type::MoveItemToInventory, {OffsetOf(*source)}, {OffsetOf(*source)});
    unknown->targetToHighlight = "Basket";
    unknown->expectedItemsToPlayStep = {"PlantItem1"};
    task::Task<void> failed = Play(unknown);
    EXPECT_TRUE(Ends(failed, 1)) << "an unknown tool is reported and the step passes";

    auto step = Step(Type::MoveItemToInventory, {OffsetOf(*source)}, {OffsetOf(*source)});
    step->targetToHighlight = "MortarTool";
    step->expectedItemsToPlayStep = {"PlantItem1"};
    task::Task<void> plays = Play(step);
    // Fetched while the step is open, to see the tag it has put on the item, and kept to tell
    // later whether the cell still holds the same object.
    const auto item = source->itemReactive();
    EXPECT_EQ(item->tag, std::optional<std::string>(Field::FieldItemActions::kMortarTutorialTag)) << "the tools take the tagged item whatever it is";
    Shot("tutorial_move_to_mortar_" + SizeName() + ".png");
    Drag(*source, ScreenOfWorld(mortar().GetBounds().center));
    ASSERT_TRUE(Ends(plays));
    // Compares objects, so the check holds whether the cell is now empty or has been given another
    // item.
    EXPECT_NE(source->itemReactive(), item) << "the mortar took the item";
}

TEST_P(FieldTutorialOnTheMergeScreen, ASkipStepPausesTheBrewingShowsItsSkipAfterTwoSecondsAndEndsOnTheSkip) {
    auto step = Step(Type::SkipPotTime);
    // The pot stands at the top of the screen: the message goes below it.
    step->alignment = Orchardy::Scripts::Core::RectTransformAlignment::Bottom;
    step->targetToHighlight = "Pot_0";
    step->targetToInteract = "SkipButton";
    step->resetTutorialChanges = true;
    UnlockFirstPot();
    // The pot is unlocked but empty here. The same step object is played again below once a
    // brewing runs, so the two outcomes differ by the pot's state alone.
    task::Task<void> nothingBrews = Play(step);
    EXPECT_TRUE(Ends(nothingBrews, 1)) << "no brewing in the pot: logged, and the step passes";

    // A brewing on the first pot, as the player starts one.
    auto orders = sceneContainer().Resolve<Orders::IOrdersService>();
    std::shared_ptr<Orders::OrderData> order;
    // The null check on order keeps the first open order that has requirements; later matches are
    // passed over.
    for (const auto& [id, o] : orders->ordersRx())
        if (!order && o && o->status() == Orders::EOrderStatus::Open && !o->requirements.empty()) order = o;
    ASSERT_NE(order, nullptr);
    const auto& potCells = state().specialCells();
    // Puts one item on each pot cell and stops at whichever runs out first, requirements or cells.
    for (size_t i = 0; i < order->requirements.size() && i < potCells.size(); ++i) {
        // Item ids are the category followed by the level, so category PlantItem at level 1 gives
        // PlantItem1. The item is placed on the field first and then dragged to the pot like a
        // player's.
        Field::HexCell* cell = Place(order->requirements[i].categoryId() + std::to_string(order->requirements[i].lvl()));
        ASSERT_NE(cell, nullptr);
        Drag(*cell, ScreenOf(*potCells[i]));
    }
    Tools::PotView& pot = *table().PotAt(0);
    // Tapping the filled pot starts the brewing; the 200 frames give it time to begin before the
    // craft event is read.
    InProcessApp::Tap(ScreenOfWorld(pot.node().position()));
    StepFrames(200);
    auto brewing = sceneContainer().Resolve<Tools::IPotTableService>()->activePotRx().Value()->potionCraftEventRx().Value();
    ASSERT_NE(brewing, nullptr);
    // Gives the brewing a time well short of the 600 seconds the clock is moved by later, so that
    // it is the pause that keeps the order in progress.
    brewing->ForceTimerUpdate(std::chrono::seconds(100));
    StepFrames(30);

    task::Task<void> plays = Play(step);
    // The pause must be in force as soon as the step is up, before the skip button shows.
    EXPECT_TRUE(brewing->isPaused());
    EXPECT_FALSE(pot.skipButton()->node().activeSelf()) << "the skip shows after the pot sinks in";
    // With the 30 frames stepped in Play, the button has had 150 frames to appear.
    StepFrames(120);
    EXPECT_TRUE(pot.skipButton()->node().activeSelf());
    StepFrames(70); // the message's reading time, then the skip is lifted
    Shot("tutorial_skip_pot_" + SizeName() + ".png");
    ASSERT_NE(window(), nullptr);
    // The finger's position is compared directly with a screen point, so the window's units are
    // taken as screen pixels, with one pixel of tolerance on each axis.
    const platform::Vector3 finger = window()->indexFinger()->node().position();
    const platform::Vector2 skipAt = ScreenOfWorldRect(pot.skipButton()->node());
    EXPECT_NEAR(finger.x, skipAt.x, 1) << "the finger taps where the player sees the skip";
    EXPECT_NEAR(finger.y, skipAt.y, 1);
    // Without the pause this jump would outlast the brewing and complete the order before the skip
    // is tapped.
    clock.Advance(std::chrono::seconds(600));
    StepFrames(30);
    EXPECT_EQ(order->status(), Orders::EOrderStatus::InProgress) << "the paused brewing waits for the skip";
    TapAnywhere();
    EXPECT_FALSE(plays.IsCompleted()) << "a tap on the dim is not the skip";
    // The canvas belongs to the pot, not to the window. While it is drawn in the overlay pass the
    // skip button can be reached, and the reset has to take it out again.
    auto* potCanvas = pot.node().Find("Canvas")->GetComponent<platform::ui::Canvas>();
    EXPECT_TRUE(potCanvas->overlayPass()) << "lifted above the window while the step waits";
    InProcessApp::Tap(ScreenOfWorldRect(pot.skipButton()->node()));
    ASSERT_TRUE(Ends(plays)) << "the player's tap reaches the skip above the window's blocker";
    EXPECT_EQ(order->status(), Orders::EOrderStatus::Completed) << "the skip ends the brewing";
    EXPECT_FALSE(potCanvas->overlayPass()) << "the reset puts the pot's canvas back under later windows";
    EXPECT_TRUE(potTable().isTableRotationEnabled());
}

// Runs every test of the fixture at both sizes. The two share one aspect ratio, 9 to 16, so they
// differ in scale and not in shape.
INSTANTIATE_TEST_SUITE_P(Phones, FieldTutorialOnTheMergeScreen,
                         testing::Values(platform::Vector2{1080, 1920}, platform::Vector2{720, 1280}));

// A chapter's merge, generator tap and pot tap, each through the overlay:
// the cells are found where the player's items are.
const char* const FIXTURE_CHAPTERS[] = {R"({"name": "tutorial_field_fixture", "text": [
    {"type": "TutorialDynamicInteractionStep", "interactionType": 2, "itemsToInteract": ["PlantItem1", "PlantItem1"],
     "message": "Drag one onto the other", "condition": {"sceneName": "MergeScreenScene"}},
    {"type": "TutorialDynamicInteractionStep", "interactionType": 3, "itemsToInteract": ["PlantGenerator1", null],
     "message": "Tap the generator"},
    {"type": "TutorialInteractionStep", "interactionType": 5, "targetToHighlight": "Pot_0", "resetTutorialChanges": true,
     "message": "Tap the pot"}
]})"};

TEST(FieldTutorialChapterInTheApp, AChaptersMergeGeneratorTapAndPotTapArePlayedThroughTheOverlay) {
    testsupport::TempDir content;
    MergeScreenApp app({1080, 1920});
    // Set by hand because this test uses MergeScreenApp directly, without the fixture constructor
    // that otherwise copies the size.
    app.size = {1080, 1920};
    // The chapter has to be in the content before the app boots, and the temporary directory is
    // declared first so that it outlives the app.
    ASSERT_NO_FATAL_FAILURE(
        appscreens::UseFixtureChapters(app.assetsDir, content.path(), {std::begin(FIXTURE_CHAPTERS), std::end(FIXTURE_CHAPTERS)}));
    ASSERT_NO_FATAL_FAILURE(app.BootToMergeScreen());
    Field::HexCell* generator = nullptr;
    for (const auto& cell : app.state().cells())
        if (cell && cell->hasItem() && cell->itemReactive()->descriptor().id == "PlantGenerator1") generator = cell.get();
    ASSERT_NE(generator, nullptr) << "a new field has the plant generator";
    // Both items must lie on the field before the chapter is queued, because its first step looks
    // for them there.
    ASSERT_TRUE(app.Place("PlantItem1") && app.Place("PlantItem1"));
    // Unlocked ahead of time for the chapter's last step, which taps the first pot.
    app.boot->container().Resolve<Tools::IPlayerInventoryService>()->SetPotLockState(0, Tools::EToolLockState::ReadyToUnlock);
    app.StepFrames(120);
    task::Task<void> played = app.boot->container().Resolve<Story::IStoryService>()->EnqueueChapter("tutorial_field_fixture");
    // The player follows the finger: from the step's first cell, to its second.
    std::vector<Data::CellOffset> shown;
    // Besides reporting whether a step is open, it copies that step's cells into shown on each
    // poll. A step without cells gives an empty list, which is how the pot step is recognised
    // below.
    auto stepUp = [&] {
        auto* window = app.InWindows<Story::TutorialWindow>("TutorialWindow");
        if (!window || !app.IsOpen<Story::TutorialWindowData>()) return false;
        shown = window->interactionData().cellsToInteract.value_or(std::vector<Data::CellOffset>{});
        return true;
    };
    auto cellAt = [&](Data::CellOffset offset) { return app.state().At(offset.first, offset.second); };

    ASSERT_TRUE(app.StepUntil(stepUp)) << "the merge step opens the overlay";
    ASSERT_EQ(shown.size(), 2u);
    // Kept as a pointer since shown is overwritten as soon as a later step is polled.
    Field::HexCell* b = cellAt(shown[1]);
    app.StepFrames(30);
    app.Drag(*cellAt(shown[0]), app.ScreenOf(*b));
    ASSERT_TRUE(app.StepUntil([&] { return b->hasItem() && b->itemReactive()->descriptor().id == "PlantItem2"; }))
        << "merged through the overlay";

    // An open window is not enough, because the merge step also had two cells. The first cell
    // being the generator tells the steps apart, and the size is tested before shown[0] is read.
    ASSERT_TRUE(app.StepUntil([&] { return stepUp() && shown.size() == 2 && cellAt(shown[0]) == generator; }))
        << "the generator step follows";
    app.StepFrames(60);
    // Counted just before the taps, so the merge, which freed a cell, is already included and a
    // lower number means a product has landed.
    const size_t empty = app.EmptyOpenCells().size();
    app.Tap(*generator);
    app.Tap(*generator);
    ASSERT_TRUE(app.StepUntil([&] { return app.EmptyOpenCells().size() < empty; })) << "the tap produced through the overlay";

    auto* table = app.root()->Find("PotTableRenderer")->GetComponent<Tools::PotTableRenderer>();
    // An empty cell list marks the pot step, as both earlier steps named two cells.
    ASSERT_TRUE(app.StepUntil([&] { return stepUp() && shown.empty(); })) << "the pot step follows";
    app.StepFrames(60);
    // Read after the step has opened and settled, because the highlight may have moved the pot.
    const platform::Vector3 potAt = table->PotAt(0)->node().position();
    app.InProcessApp::Tap(app.camera()->camera().WorldToScreenPoint({potAt.x, potAt.y}));
    ASSERT_TRUE(app.StepUntil([&] { return played.IsCompleted(); }, 10)) << "the chapter ends after the pot tap";
    // Completion alone could also mean that the chapter failed, so success is checked separately.
    EXPECT_TRUE(played.IsCompletedSuccessfully());
    app.EndRun();
}

} // namespace
