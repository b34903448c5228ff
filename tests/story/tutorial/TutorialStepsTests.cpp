/*
 * Runs tutorial step controllers against a real merge field and a fake window service, and checks
 * which cells they pick, what they change and when they end. A test builds a field, calls Bind to
 * put that field's state and services into a container, then hands a record to Run, which executes
 * a controller and reports whether it has already ended. Steps that open a window stay pending
 * until the fake window is completed, after which the flag in dones tells the outcome. The field
 * has to exist before Bind, because Bind takes pointers to the current objects. The closing tests
 * need no field and check how chapter names and JSON become records.
 */
#include "TutorialWorld.h"

#include "story/controllers/StepControllerRegistry.h"
#include "story/engine/StepFields.h"
#include "story/engine/StepTypeRegistry.h"
#include "story/steps/StoryStepKinds.h"
#include "story/steps/tutorial/TutorialStepControllers.h"
#include "story/steps/tutorial/TutorialStepsData.h"

#include "core/input/IInteractionBlockerService.h"
#include "merge_field/boosters/FieldItemActions.h"
#include "platform/di/Container.h"
#include "support/LogLines.h"

#include <nlohmann/json.hpp>

#include <map>
#include <optional>

namespace tutorialtest {
namespace {

using namespace Orchardy::Scripts::Story::StepControllers;
namespace Data = Orchardy::Scripts::Story::StepControllers::Data;
using Data::CellOffset;
using Offsets = std::vector<CellOffset>;

// Reports non-UI input as enabled and drops requests to change a group, so blocking requested by a
// step has no effect inside a test.
class OpenGate final : public Core::Input::IInteractionBlockerService {
public:
    void SetInputGroupState(Core::Input::EInputGroup, Core::Input::EInputGroupState, std::string) override {}
    Core::Input::EInputGroupState nonUiCachedState() const override { return Core::Input::EInputGroupState::Enabled; }
};

// Creates the record through the registry by its type name rather than with make_shared, so a test
// that parses JSON also proves that the name is registered for TData.
template <class TData>
std::shared_ptr<TData> Parse(const char* json) {
    auto record = Story::StepTypeRegistry::WithKnownKinds().Create(TData::STEP_TYPE);
    auto* typed = dynamic_cast<TData*>(record.get());
    if (!typed) throw std::logic_error("the type name names another kind");
    const auto object = nlohmann::json::parse(json);
    typed->ReadFields(Story::StepFields(object));
    // Ownership is given up after ReadFields, which may throw on bad input; until then the
    // registry's pointer still frees the record. The shared pointer on the next line takes over at
    // once.
    record.release();
    return std::shared_ptr<TData>(typed);
}

// The step kinds run the way the story runs them: created from the container, set up, executed.
class TutorialStepsTest : public TutorialFieldTest {
protected:
    // Looks the container up on each call, because a test may replace containerHolder; a reference
    // kept across that replacement would dangle.
    di::Container& C() { return *containerHolder; }
    // Needs a finished field: service, creator and field->state are read here and not looked up
    // again. After another MakePlantField the bindings still point at the earlier objects, so a
    // new container and a new Bind are needed.
    void Bind() {
        // The fixture owns the service through a unique pointer, so the container gets a shared
        // pointer whose deleter does nothing. It does not prolong the service's life, and
        // controllers using it have to be disposed before the service is replaced.
        auto fieldService = std::shared_ptr<MergeFieldService>(service.get(), [](MergeFieldService*) {});
        MergeField::FieldItemActions::Dependencies actions;
        actions.service = service.get();
        C().BindInstance<Core::Input::IInteractionBlockerService>(std::make_shared<OpenGate>());
        // One object is bound under both its interface and its class, so cell states preserved
        // through one are found through the other.
        C().BindInstance<Story::ITutorialService>(tutorials);
        C().BindInstance<Story::TutorialService>(tutorials);
        C().BindInstance<IReadOnlyMergeFieldState>(field->state);
        C().BindInstance<MergeFieldService>(fieldService);
        C().BindInstance<MergeScreenItemCreator>(creator);
        C().BindInstance<MergeField::FieldItemActions>(std::make_shared<MergeField::FieldItemActions>(std::move(actions)));
    }

    // True once the step has ended.
    template <class TController, class TData>
    bool Run(std::shared_ptr<TData> record, bool* prepared = nullptr) {
        auto controller = StepControllerRegistry::Make<TController>(C());
        controller->Setup(record);
        // A step that waits for a window is still running when Run returns, so the fixture keeps
        // its controller until it is disposed.
        controllers.push_back(controller);
        // The flag is shared with the callback, which may fire long after this function has
        // returned; a plain local would be gone by then.
        auto done = std::make_shared<bool>(false);
        dones.push_back(done);
        // The prepared pointer is captured as it is, so the caller's bool must stay alive for as
        // long as the step may still report its preparation.
        controller->RunExecution([done] { *done = true; }, [prepared] { if (prepared) *prepared = true; });
        // False means still waiting, not failed. Read the later outcome from dones.back().
        return *done;
    }

    // An id asks for a cell holding that item; std::nullopt asks for an empty cell.
    std::shared_ptr<Data::TutorialDynamicInteractionStepData> Dynamic(std::vector<std::optional<std::string>> items) {
        auto record = std::make_shared<Data::TutorialDynamicInteractionStepData>();
        record->itemsToInteract = std::move(items);
        return record;
    }

    // With undo set and no cells, the record asks for the preserved states to be put back instead
    // of overriding anything.
    std::shared_ptr<Data::TutorialCellOverrideStepData> Override(std::vector<Data::TutorialCellOverrideStepData::CellData> cells,
                                                                 bool undo = false) {
        auto record = std::make_shared<Data::TutorialCellOverrideStepData>();
        record->cells = std::move(cells);
        record->undoChanges = undo;
        return record;
    }

    // Controllers are disposed before the base fixture cleans up, while the field and the service
    // they use still exist.
    void TearDown() override {
        for (auto& controller : controllers) controller->Dispose();
        TutorialFieldTest::TearDown();
    }

    std::unique_ptr<di::Container> containerHolder = std::make_unique<di::Container>();
    std::vector<std::shared_ptr<IStepController>> controllers;
    // The last entry belongs to the latest Run. The list is not cleared along with controllers, so
    // the indexes of the two need not match.
    std::vector<std::shared_ptr<bool>> dones;
};

// ---- finding the cells ----------------------------------------------------------------------

struct Placement {
    int column, row;
    const char* itemId;
    ECellState state = ECellState::Open;
};

// One row of the table: what lies on the field, which ids the step asks for, and the cells it
// should report in that exact order.
struct DynamicCase {
    const char* name;
    std::vector<Placement> field;
    std::vector<std::optional<std::string>> items;
    Offsets interact;
    // Listed column by column, with the rows of a column in ascending order. Items at (0,0) and
    // (2,1) span three columns and two rows, which makes six cells.
    Offsets highlight;
};

TEST_F(TutorialStepsTest, DynamicStepFindsTheItemsWhereverThePlayerPutThem) {
    const std::vector<DynamicCase> cases = {
        {"two equal ids: the first by cell order, the second nearest to it",
         {{4, 4, "Leaf1"}, {0, 0, "Leaf1"}, {0, 1, "Leaf1"}},
         {"Leaf1", "Leaf1"},
         {{0, 0}, {0, 1}},
         {{0, 0}, {0, 1}}},
        {"an id found nowhere leaves the anchor to the next",
         {{0, 0, "Leaf1"}, {2, 2, "Leaf2"}, {3, 2, "Leaf1"}},
         {"Berry1", "Leaf2", "Leaf1"},
         {{2, 2}, {3, 2}},
         {{2, 2}, {3, 2}}},
        {"cells that are not open are never chosen",
         {{0, 0, "Leaf1", ECellState::Blocked}, {0, 1, "Leaf1", ECellState::SemiBlocked},
          {0, 2, "Leaf1", ECellState::Removed}, {4, 4, "Leaf1"}},
         {"Leaf1"},
         {{4, 4}},
         {{4, 4}}},
        {"the highlight spans the whole rectangle, other items included",
         {{0, 0, "Leaf1"}, {1, 0, "Berry1"}, {2, 1, "Leaf2"}},
         {"Leaf1", "Leaf2"},
         {{0, 0}, {2, 1}},
         {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}}},
        {"nothing found highlights nothing", {{0, 0, "Leaf1"}}, {"Berry1"}, {}, {}},
    };
    for (const DynamicCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case's actions hold its field service: they go before the service is replaced.
        for (auto& controller : controllers) controller->Dispose();
        // The controllers go before the container and the field they were built on are replaced
        // below.
        controllers.clear();
        containerHolder = std::make_unique<di::Container>();
        MakePlantField(5, 5, fieldtest::OpenLayout(5, 5));
        for (const Placement& p : c.field) {
            Put(p.column, p.row, p.itemId);
            // The state is set over an item already in place, so a blocked or removed cell still
            // holds a matching id and its state alone can rule it out.
            Cell(p.column, p.row).stateReactive(p.state);
        }
        Bind();
        auto record = Dynamic(c.items);
        // A leftover highlight outside the 5 by 5 field. The step has to overwrite it, even with
        // an empty list when nothing is found.
        record->cellsToHighlight = Offsets{{9, 9}};
        bool prepared = false;
        Run<TutorialDynamicInteractionStepController>(record, &prepared);
        // Stops the test here on failure, since the next line reads the last opened window.
        ASSERT_TRUE(prepared) << "prepared once the window has opened";
        const auto& shown = *windows->opens.back().data->interactionData;
        EXPECT_EQ(shown.cellsToInteract, std::optional<Offsets>(c.interact));
        EXPECT_EQ(shown.cellsToHighlight, std::optional<Offsets>(c.highlight));
        // Closing also clears the way for the next case: the fake service ignores a request to
        // open a type that is still open.
        windows->CompleteAndClose();
        EXPECT_TRUE(*dones.back());
    }
}

TEST_F(TutorialStepsTest, DynamicStepAsksAnEmptyCellNearTheAnchorAndSelectsTheAnchorItem) {
    MakePlantField(5, 5, fieldtest::OpenLayout(5, 5));
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 5; ++r) Put(c, r, "Berry1");
    // Berry1 fills the field, so the cells emptied from here on are the sole candidates for the
    // empty-cell request. This one is cleared to make room for the anchor.
    Cell(2, 2).itemReactive(nullptr);
    auto anchor = Put(2, 2, "Leaf2");
    Cell(4, 4).itemReactive(nullptr); // far away
    Cell(3, 2).itemReactive(nullptr); // a neighbour
    Bind();
    // Counted after the field is set up, so that a difference can come from the step alone.
    const size_t historyBefore = service->commandHistory().historyCount();
    Run<TutorialDynamicInteractionStepController>(Dynamic({"Leaf2", std::nullopt}));
    const auto& shown = *windows->opens.back().data->interactionData;
    // Leaf2 at (2,2) becomes the anchor. Of the two empty cells, (3,2) is one column away while
    // (4,4) is two columns and two rows away, so (3,2) is chosen.
    EXPECT_EQ(shown.cellsToInteract, std::optional<Offsets>(Offsets{{2, 2}, {3, 2}}));
    EXPECT_EQ(field->state->selectedItemRx().Value(), anchor);
    EXPECT_EQ(service->commandHistory().historyCount(), historyBefore) << "the selection is not the player's to undo";
}

TEST_F(TutorialStepsTest, InteractionStepEndsOnlyWhenTheWindowReportsTheInteraction) {
    MakePlantField(2, 2, fieldtest::OpenLayout(2, 2));
    Bind();
    // The JSON gives the interaction type by name and the alignment by number; the checks below
    // show that both forms are read.
    auto record = Parse<Data::TutorialInteractionStepData>(
        R"({"interactionType":"MergeCells","targetToInteract":"ShopButton","cellsToInteract":[{"x":1,"y":0}],"alignment":11})");
    EXPECT_EQ(record->interactionType, Data::ETutorialInteractionType::MergeCells);
    EXPECT_EQ(record->alignment, Core::RectTransformAlignment::BottomCenter);
    EXPECT_EQ(record->target(), "ShopButton");
    bool prepared = false;
    EXPECT_FALSE((Run<TutorialInteractionStepController>(record, &prepared)));
    EXPECT_TRUE(prepared);
    // Compares pointers: the window is given this very record, not a copy of it.
    EXPECT_EQ(windows->opens.back().data->interactionData, record);
    // Being prepared and being done are separate moments; an open window gives the first but not
    // the second.
    EXPECT_FALSE(*dones.back());
    windows->CompleteAndClose();
    EXPECT_TRUE(*dones.back());
}

// ---- preparing the field ------------------------------------------------------------------------

TEST_F(TutorialStepsTest, SetCellsStateWaitsForThePotCellsOfTheMergeScreen) {
    const std::string layout =
        fieldtest::OpenLayout(3, 2, {{{2, 1}, fieldtest::LayoutRow(2, 1, "Special")}, {{2, 0}, fieldtest::LayoutRow(2, 0, "Special")}});
    // Stops before the field state is initialized, so the service and the item creator are not
    // built for this field yet. That is why the two bindings below are made by hand instead of
    // through Bind.
    MakePlantField(3, 2, layout, false);
    C().BindInstance<Core::Input::IInteractionBlockerService>(std::make_shared<OpenGate>());
    C().BindInstance<IReadOnlyMergeFieldState>(field->state);
    auto record = Parse<Data::TutorialSetCellsStateStepData>(R"({"cellState":"Blocked"})");
    EXPECT_FALSE(Run<TutorialSetCellsStateStepController>(record));
    // Several turns of the loop pass without cells, which shows that the step keeps waiting rather
    // than giving up or ending early.
    loop.Step(3);
    EXPECT_FALSE(*dones.back()) << "no pot cells yet";

    // Creates the cells while the step is already waiting; one more turn of the loop is then
    // enough for it to finish.
    FinishField();
    // Set before the loop turns again, so the cell is level-blocked at the moment the step reaches
    // it.
    Cell(2, 1).isLvlBlockedReactive(true);
    loop.Step(1);
    ASSERT_TRUE(*dones.back());
    EXPECT_EQ(Cell(2, 0).stateReactive(), ECellState::Blocked);
    // The state is given first, which a level-blocked cell ignores; only its block is lifted.
    EXPECT_EQ(Cell(2, 1).stateReactive(), ECellState::Special);
    EXPECT_FALSE(Cell(2, 0).isLvlBlockedReactive());
    EXPECT_FALSE(Cell(2, 1).isLvlBlockedReactive());
}

TEST_F(TutorialStepsTest, ActivationStepActivatesAndEndsAtOnce) {
    MakePlantField(2, 2, fieldtest::OpenLayout(2, 2));
    Bind();
    auto record = Parse<Data::TutorialActivationStepData>(R"({"tutorialId":"tutorial_mortar"})");
    // No window is involved, so the step has ended by the time Run returns.
    EXPECT_TRUE(Run<TutorialActivationStepController>(record));
    EXPECT_EQ(tutorials->GetTutorialState("tutorial_mortar").Value(), ETutorialState::Active);
    // Repeating an activation still ends the step, so a chapter that activates the same tutorial
    // twice is not held up.
    EXPECT_TRUE(Run<TutorialActivationStepController>(record)) << "a second activation is only logged";
}

TEST_F(TutorialStepsTest, OverrideTwiceThenRestoreBringsBackWhatTheSecondFound) {
    MakePlantField(3, 2, fieldtest::OpenLayout(3, 2));
    Put(0, 0, "Leaf1");
    Put(1, 0, "Leaf2");
    Bind();
    const size_t historyBefore = service->commandHistory().historyCount();
    // Three entries for three paths: swap an item, change a state without naming an item, and name
    // a cell outside the 3 by 2 field.
    auto first = Parse<Data::TutorialCellOverrideStepData>(R"({"cells":[
        {"offset":{"x":0,"y":0},"itemId":"Berry1"},
        {"offset":{"x":1,"y":0},"state":"Blocked","isLvlBlocked":false},
        {"offset":{"x":9,"y":9},"itemId":"Leaf1"}]})");
    EXPECT_TRUE(Run<SetCellsOverrideStepController>(first));
    // The unknown cell is logged and skipped, and the other entries still take effect.
    EXPECT_EQ(testsupport::LogLinesWith("Cell at offset (9, 9) not found."), 1);
    EXPECT_EQ(IdAt(0, 0), "Berry1");
    // An entry without an item id empties the cell, so Leaf2 is gone.
    EXPECT_EQ(IdAt(1, 0), "");
    EXPECT_EQ(Cell(1, 0).stateReactive(), ECellState::Blocked);
    // Two entries come from removing Leaf1 and Leaf2; placing Berry1 adds none.
    EXPECT_EQ(service->commandHistory().historyCount(), historyBefore + 2) << "the removals are the player's to undo";
    // One preserved state for each cell that was found; (9,9) leaves none.
    ASSERT_EQ(tutorials->GetPreservedCellOriginalStates()->size(), 2u);

    // Touches (0,0) alone and replaces the preserved list, which now holds just that cell with
    // Berry1 in it. The original Leaf1 can no longer be restored.
    EXPECT_TRUE(Run<SetCellsOverrideStepController>(Override({{{0, 0}, ECellState::Open, false, "Leaf2"}})));
    EXPECT_EQ(IdAt(0, 0), "Leaf2");

    EXPECT_TRUE(Run<SetCellsOverrideStepController>(Override({}, true)));
    EXPECT_EQ(IdAt(0, 0), "Berry1") << "the state the first override left";
    EXPECT_EQ(Cell(1, 0).stateReactive(), ECellState::Blocked) << "the second override never saw this cell";
    EXPECT_EQ(tutorials->GetPreservedCellOriginalStates()->size(), 1u) << "a restore keeps the list";
}

TEST_F(TutorialStepsTest, OverrideAndRestoreBringBackTheOriginalCells) {
    MakePlantField(3, 2, fieldtest::OpenLayout(3, 2));
    Put(0, 0, "Leaf1");
    Cell(2, 1).stateReactive(ECellState::SemiBlocked);
    Put(2, 1, "Leaf2");
    Bind();
    // Covers the whole field, so a change to a cell outside the override would show up as well.
    const auto before = servicetest::Snapshot(*field->state);
    EXPECT_TRUE(Run<SetCellsOverrideStepController>(
        Override({{{0, 0}, ECellState::Blocked, false, ""}, {{2, 1}, ECellState::Open, false, "PlantGenerator4"}})));
    // Proves that the override did something; without it the final comparison would also pass for
    // steps that do nothing.
    EXPECT_NE(servicetest::Snapshot(*field->state), before);
    EXPECT_TRUE(Run<SetCellsOverrideStepController>(Override({}, true)));
    EXPECT_EQ(servicetest::Snapshot(*field->state), before);
}

TEST_F(TutorialStepsTest, RestoreWithNothingPreservedChangesNothing) {
    MakePlantField(3, 2, fieldtest::OpenLayout(3, 2));
    Put(0, 0, "Leaf1");
    Bind();
    const auto before = servicetest::Snapshot(*field->state);
    EXPECT_TRUE(Run<SetCellsOverrideStepController>(Override({}, true)));
    // The restore above ran with no list ever stored; this stores an empty one, and the second
    // restore has to cope with that too.
    tutorials->PreserveCellOriginalStates(std::vector<MergeFieldCellSaveData>{});
    EXPECT_TRUE(Run<SetCellsOverrideStepController>(Override({}, true)));
    EXPECT_EQ(servicetest::Snapshot(*field->state), before);
}

// ---- how chapter files reach them ---------------------------------------------------------------

TEST(TutorialStepKinds, ChapterNamesReachTheirRecordsAndControllers) {
    // The story's own controllers are added on top of the known kinds; the lookups below run on
    // the combined registry.
    auto registry = StepControllerRegistry::WithKnownKinds();
    RegisterStoryStepControllers(registry);
    const auto types = Story::StepTypeRegistry::WithKnownKinds();
    const std::map<std::string, std::string> expected = {
        {"TutorialInteractionStep", Data::TutorialInteractionStepData::FULL_NAME},
        {"TutorialDynamicInteractionStep", Data::TutorialDynamicInteractionStepData::FULL_NAME},
        {"TutorialActivationStep", Data::TutorialActivationStepData::FULL_NAME},
        {"TutorialSetCellsStateStep", Data::TutorialSetCellsStateStepData::FULL_NAME},
        {"TutorialCellOverrideStep", Data::TutorialCellOverrideStepData::FULL_NAME},
    };
    for (const auto& [type, fullName] : expected) {
        SCOPED_TRACE(type);
        const auto record = types.Create(type);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->fullName(), fullName);
        // The lookup takes the record made from the chapter name, so the whole way from name to
        // controller entry is checked.
        const auto* entry = registry.Find(*record);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->dataName, fullName) << "a dynamic step must not get the plain window controller";
    }
}

TEST(TutorialStepKinds, FileValuesAndDefaults) {
    // A null in the item list has to survive as an empty optional, because it stands for a request
    // for an empty cell.
    auto dynamic = Parse<Data::TutorialDynamicInteractionStepData>(
        R"({"itemsToInteract":["Leaf1",null],"cellsToInteract":[{"x":1,"y":1}],"resetTutorialChanges":true})");
    EXPECT_EQ(dynamic->itemsToInteract, (std::vector<std::optional<std::string>>{"Leaf1", std::nullopt}));
    EXPECT_FALSE(dynamic->cellsToInteract.has_value()) << "cells in the file are found again on the field";
    EXPECT_TRUE(dynamic->resetTutorialChanges);

    // The first cell gives just an offset and gets the Open state; the second gives state 3, read
    // as Blocked, and its missing offset becomes (0,0).
    auto cells = Parse<Data::TutorialCellOverrideStepData>(R"({"cells":[{"offset":{"x":2,"y":1}},{"state":3,"itemId":""}]})");
    ASSERT_EQ(cells->cells.size(), 2u);
    EXPECT_EQ(cells->cells[0].offset, (CellOffset{2, 1}));
    EXPECT_EQ(cells->cells[0].state, ECellState::Open);
    EXPECT_EQ(cells->cells[1].state, ECellState::Blocked);
    EXPECT_EQ(cells->cells[1].offset, (CellOffset{0, 0}));
    EXPECT_FALSE(cells->undoChanges);

    // A missing field leaves the default in place, whereas the unknown state name below is an
    // error and does not fall back to it.
    auto plain = Parse<Data::TutorialSetCellsStateStepData>("{}");
    EXPECT_EQ(static_cast<int>(plain->cellState), 0);
    EXPECT_THROW(Parse<Data::TutorialSetCellsStateStepData>(R"({"cellState":"Sideways"})"), std::exception);
}

} // namespace
} // namespace tutorialtest
