/*
 * Tests the tutorial service together with the watchers that react to it. A tutorial goes from
 * None to Active to Started; a watcher sees the active state, marks it started once its own
 * conditions hold, and queues chapters in a recording story. Saving, loading and the one-at-a-time
 * tutorial window are covered with scripted windows. Watchers listen from Initialize until
 * Dispose, so tests dispose of them before the objects they listen to are replaced.
 */
#include "TutorialWorld.h"

#include "story/steps/tutorial/TutorialStepsData.h"
#include "story/tutorial/Tutorial.h"
#include "support/LogLines.h"

#include <nlohmann/json.hpp>
#include "support/RecordDamage.h"
#include <utility>

namespace tutorialtest {
namespace {

using Story::LoginRewardsTutorial;
using Story::PendingGeneratorTutorial;
using Story::TutorialService;
using Story::UpgradeGeneratorTutorial;

// Asking for an unknown id adds a record with state None, so this helper can change what the
// service saves.
ETutorialState StateOf(TutorialService& service, const std::string& id) { return service.GetTutorialState(id).Value(); }

TEST(TutorialServiceStates, MoveOnlyForwardAndLogWhatTheyRefuse) {
    TutorialService service(nullptr);
    EXPECT_EQ(StateOf(service, "seen_once"), ETutorialState::None);
    ASSERT_EQ(service.GetSave()->tutorialRecords.size(), 1u) << "an id looked at is saved from then on";

    // This id must not be read through StateOf first: the look-up would create its record, and the
    // refusal would become "is not active", as it does for seen_once below.
    service.StartTutorial("never_seen");
    EXPECT_EQ(testsupport::LogLinesWith("Tutorial never_seen not found."), 1);
    service.StartTutorial("seen_once");
    EXPECT_EQ(testsupport::LogLinesWith("Tutorial seen_once is not active."), 1);
    EXPECT_EQ(StateOf(service, "seen_once"), ETutorialState::None);

    service.ActivateTutorial("seen_once");
    EXPECT_EQ(StateOf(service, "seen_once"), ETutorialState::Active);
    service.ActivateTutorial("seen_once");
    EXPECT_EQ(testsupport::LogLinesWith("Tutorial seen_once is already active or completed."), 1);
    service.StartTutorial("seen_once");
    EXPECT_EQ(StateOf(service, "seen_once"), ETutorialState::Started);
    service.ActivateTutorial("seen_once");
    EXPECT_EQ(StateOf(service, "seen_once"), ETutorialState::Started) << "a started tutorial never runs again";
}

TEST(TutorialServiceSave, RoundTripsRecordsInOrderAndThePreservedCells) {
    TutorialService service(nullptr);
    service.ActivateTutorial("b_first");
    (void)service.GetTutorialState("a_second");
    service.ActivateTutorial("c_third");
    service.StartTutorial("c_third");
    MergeFieldCellSaveData cell;
    cell.offset = {2, 3};
    cell.state = static_cast<int32_t>(ECellState::Blocked);
    cell.isLvlBlocked = true;
    service.PreserveCellOriginalStates(std::vector<MergeFieldCellSaveData>{cell});

    // States are saved as numbers: None is 0, Active 1 and Started 2. The ids are deliberately out
    // of alphabetical order, so a container that sorts its keys would fail here.
    const nlohmann::json text = *service.GetSave();
    EXPECT_EQ(text.at("tutorialRecords"),
              nlohmann::json::parse(R"([{"id":"b_first","state":1},{"id":"a_second","state":0},{"id":"c_third","state":2}])"));

    TutorialService restarted(nullptr);
    restarted.LoadSave(text.get<Story::TutorialServiceSaveData>(), 1);
    EXPECT_EQ(StateOf(restarted, "b_first"), ETutorialState::Active);
    EXPECT_EQ(StateOf(restarted, "a_second"), ETutorialState::None);
    EXPECT_EQ(StateOf(restarted, "c_third"), ETutorialState::Started);
    ASSERT_TRUE(restarted.GetPreservedCellOriginalStates().has_value());
    EXPECT_EQ(*restarted.GetPreservedCellOriginalStates(), std::vector<MergeFieldCellSaveData>{cell});
    // Saving again right after the load must give equal JSON. The reads above add nothing, because
    // all three ids already have records.
    EXPECT_EQ(nlohmann::json(*restarted.GetSave()), text);

    // Defaults drop the preserved cells as well as the records, and the missing cells are written
    // as null rather than left out.
    restarted.LoadDefaults();
    EXPECT_TRUE(restarted.GetSave()->tutorialRecords.empty());
    EXPECT_TRUE(nlohmann::json(*restarted.GetSave()).at("originalCells").is_null());
}

TEST(TutorialServiceSave, RejectsAStateNoTutorialHas) {
    // The round trip above shows states 0 to 2, so 7 names none. Reading itself throws, before any
    // service receives the data.
    const auto text = nlohmann::json::parse(R"({"tutorialRecords":[{"id":"x","state":7}],"originalCells":null})");
    EXPECT_THROW((void)text.get<Story::TutorialServiceSaveData>(), std::exception);
}

TEST(TutorialServiceSave, AWatcherCreatedBeforeTheLoadSeesTheLoadedState) {
    auto story = std::make_shared<RecordingStory>();
    auto service = std::make_shared<TutorialService>(nullptr);
    LoginRewardsTutorial watcher(story, service);
    // The watcher subscribes while the service has nothing loaded. LoadSave therefore has to push
    // the loaded state to existing subscribers; replacing the observed value would leave this
    // watcher listening to a dead one.
    watcher.Initialize();
    Story::TutorialServiceSaveData save;
    save.tutorialRecords = {{LoginRewardsTutorial::ID, ETutorialState::Active}};
    service->LoadSave(save, 1);
    EXPECT_EQ(story->chapters, std::vector<std::string>{LoginRewardsTutorial::ID});
    watcher.Dispose();
}

TEST(LoginRewardsTutorialTest, StartsInsideTheActivationAndQueuesItsChapter) {
    auto story = std::make_shared<RecordingStory>();
    auto service = std::make_shared<TutorialService>(nullptr);
    LoginRewardsTutorial watcher(story, service);
    watcher.Initialize();
    service->ActivateTutorial(LoginRewardsTutorial::ID);
    // The state is already Started when ActivateTutorial returns, so the watcher reacts
    // synchronously, nested inside that call. Service code that runs after the state change must
    // expect this.
    EXPECT_EQ(StateOf(*service, LoginRewardsTutorial::ID), ETutorialState::Started);
    EXPECT_EQ(story->chapters, std::vector<std::string>{"tutorial_login_rewards"});
    // A started tutorial refuses activation, so the watcher gets no second chance to queue its
    // chapter.
    service->ActivateTutorial(LoginRewardsTutorial::ID);
    EXPECT_EQ(story->chapters.size(), 1u);
    watcher.Dispose();
}

// Before the story runs it refuses chapters; a tutorial marked Started then would never play.
TEST(LoginRewardsTutorialTest, WaitsActiveUntilTheStoryRunsThenStartsOnce) {
    auto story = std::make_shared<RecordingStory>();
    story->running.SetValue(false);
    auto service = std::make_shared<TutorialService>(nullptr);
    LoginRewardsTutorial watcher(story, service);
    watcher.Initialize();
    // Activation alone leaves the tutorial waiting: the watcher needs both the active state and a
    // running story, whichever comes last.
    service->ActivateTutorial(LoginRewardsTutorial::ID);
    EXPECT_EQ(StateOf(*service, LoginRewardsTutorial::ID), ETutorialState::Active);
    EXPECT_TRUE(story->chapters.empty());
    EXPECT_TRUE(story->refused.empty()) << "nothing was offered to a story that would refuse it";

    story->Run({});
    EXPECT_EQ(StateOf(*service, LoginRewardsTutorial::ID), ETutorialState::Started);
    EXPECT_EQ(story->chapters, std::vector<std::string>{"tutorial_login_rewards"});
    // A watcher still tied to the running flag would queue the chapter again on this second switch
    // to true.
    story->running.SetValue(false);
    story->running.SetValue(true);
    EXPECT_EQ(story->chapters.size(), 1u);
    watcher.Dispose();
}

TEST(LoginRewardsTutorialTest, ASavedStartedTutorialNeverStartsAgain) {
    auto story = std::make_shared<RecordingStory>();
    auto service = std::make_shared<TutorialService>(nullptr);
    Story::TutorialServiceSaveData save;
    save.tutorialRecords = {{LoginRewardsTutorial::ID, ETutorialState::Started}};
    // Here the load comes before the watcher exists, so Initialize meets the Started state
    // directly and must not treat it as a reason to play.
    service->LoadSave(save, 1);
    LoginRewardsTutorial watcher(story, service);
    watcher.Initialize();
    service->ActivateTutorial(LoginRewardsTutorial::ID);
    EXPECT_TRUE(story->chapters.empty());
    watcher.Dispose();
}

TEST(TutorialServiceWindow, OpensWithTheStepsOwnRecordAndEndsWhenTheWindowCompletes) {
    auto windows = std::make_shared<ScriptedWindows>();
    TutorialService service(windows);
    auto record = std::make_shared<Story::StepControllers::Data::TutorialInteractionStepData>();
    auto opened = service.CreateTutorialWindowAsync(record);
    // The returned task ends when the window is open, not when the player is done with it. The end
    // of the tutorial is awaited separately through TutorialPlaysAsync.
    EXPECT_TRUE(opened.IsCompleted());
    ASSERT_EQ(windows->opens.size(), 1u);
    EXPECT_EQ(windows->opens[0].source, "unknown");
    EXPECT_EQ(windows->opens[0].data->interactionData, record) << "the window reads the step's record, not a copy";

    auto plays = service.TutorialPlaysAsync();
    EXPECT_FALSE(plays.IsCompleted());
    windows->CompleteAndClose();
    EXPECT_TRUE(plays.IsCompleted());
}

// Without waiting, the second window would not open and its source would never complete.
TEST(TutorialServiceWindow, ASecondWindowWaitsUntilTheFirstHasClosed) {
    auto windows = std::make_shared<ScriptedWindows>();
    TutorialService service(windows);
    auto first = std::make_shared<Story::StepControllers::Data::TutorialInteractionStepData>();
    auto second = std::make_shared<Story::StepControllers::Data::TutorialInteractionStepData>();
    (void)service.CreateTutorialWindowAsync(first);
    // The second call is held back inside the service: its task stays pending and the window layer
    // has seen just one open.
    auto opening = service.CreateTutorialWindowAsync(second);
    EXPECT_FALSE(opening.IsCompleted());
    ASSERT_EQ(windows->opens.size(), 1u);

    // Closing the first window lets the waiting open go ahead within this same call, so no further
    // pump is needed before the checks.
    windows->CloseFor<Story::TutorialWindowData>();
    EXPECT_TRUE(opening.IsCompleted());
    ASSERT_EQ(windows->opens.size(), 2u);
    EXPECT_EQ(windows->opens[1].data->interactionData, second);
    // Asked for only now, after the second open, because each window brings its own completion
    // source and this call returns the one current at that moment.
    auto plays = service.TutorialPlaysAsync();
    windows->CompleteAndClose();
    EXPECT_TRUE(plays.IsCompleted()) << "the current source is the second window's";
}

// Refused, or failing because its view cannot be made: either way the step
// ends, where a failed open would fail the chapter at every start.
TEST(TutorialServiceWindow, AWindowThatCannotOpenDoesNotHoldOrFailTheChapter) {
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "the open fails" : "the open is refused");
        // Both passes expect exactly one matching log line; without clearing, the second pass
        // would also count the line of the first and find 2.
        platform::Log::ClearRecent();
        auto windows = std::make_shared<ScriptedWindows>();
        (fails ? windows->unmade : windows->refused).insert(Core::WindowKey<Story::TutorialWindowData>());
        TutorialService service(windows);
        auto opened = service.CreateTutorialWindowAsync(std::make_shared<Story::StepControllers::Data::TutorialInteractionStepData>());
        ASSERT_TRUE(opened.IsCompleted());
        EXPECT_TRUE(opened.IsCompletedSuccessfully()) << "the step prepares as usual";
        // With no window left to complete the source, the service must not leave it pending, or
        // the chapter would wait on it forever.
        EXPECT_TRUE(service.TutorialPlaysAsync().IsCompleted());
        EXPECT_EQ(testsupport::LogLinesWith("the tutorial window did not open"), 1);
        EXPECT_EQ(testsupport::LogLinesWith("no view template for the window"), fails ? 1 : 0) << "the failure is reported";
    }
}

TEST(TutorialServiceWindow, AListedWindowInAnyStateButClosedHoldsTheNextUntilItCloses) {
    // Opening and Closing matter as much as Opened: a check for Opened alone would let the second
    // open through while the first window is still coming or going.
    const Core::EWindowState holding[] = {Core::EWindowState::Opening, Core::EWindowState::Opened,
                                          Core::EWindowState::Closing};
    for (Core::EWindowState state : holding) {
        SCOPED_TRACE(static_cast<int>(state));
        auto windows = std::make_shared<ScriptedWindows>();
        TutorialService service(windows);
        (void)service.CreateTutorialWindowAsync(std::make_shared<Story::StepControllers::Data::TutorialInteractionStepData>());
        // The state is forced onto the window opened just above, which is still listed. Each pass
        // uses new windows and a new service, so no state carries over.
        windows->SetState(Core::WindowKey<Story::TutorialWindowData>(), state);
        auto opening = service.CreateTutorialWindowAsync(std::make_shared<Story::StepControllers::Data::TutorialInteractionStepData>());
        EXPECT_FALSE(opening.IsCompleted());
        windows->CloseFor<Story::TutorialWindowData>();
        EXPECT_TRUE(opening.IsCompleted());
        EXPECT_EQ(windows->opens.size(), 2u);
    }
}

// ---- the merge screen's watchers on a real field ----------------------------

class FieldWatchersTest : public TutorialFieldTest {
protected:
    void SetUp() override {
        // The base set-up runs first; then the test gets its own field of 3 columns by 2 rows, six
        // cells in all.
        TutorialFieldTest::SetUp();
        MakePlantField(3, 2, fieldtest::OpenLayout(3, 2));
    }
    void TearDown() override {
        // Either pointer may be null, since some tests never make or have already reset a watcher.
        // Disposal comes before the base tear-down, while the story, service and field are still
        // there.
        if (pendingWatcher) pendingWatcher->Dispose();
        if (upgradeWatcher) upgradeWatcher->Dispose();
        TutorialFieldTest::TearDown();
    }
    // The watchers bind to the story, service and field state held at this moment, so call this
    // after replacing any of them. Initialize can start an active tutorial at once if its
    // conditions already hold.
    void MakeWatchers() {
        pendingWatcher = std::make_unique<PendingGeneratorTutorial>(story, tutorials, field->state, pending);
        upgradeWatcher = std::make_unique<UpgradeGeneratorTutorial>(story, tutorials, field->state);
        pendingWatcher->Initialize();
        upgradeWatcher->Initialize();
    }
    void AddPending(const std::string& id) {
        Rewards::PendingRewardData reward(id, 1, Rewards::ERewardType::General);
        // The reward joins the list before it is announced, so a watcher that reads the list
        // during the notification finds it there. The back of the list counts as the top.
        pending->rewards.push_back(reward);
        pending->added.OnNext(reward);
    }
    // Occupied cells are skipped, so items placed earlier survive. The bounds repeat the 3 by 2
    // size from SetUp and must change with it.
    void FillField() {
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 2; ++r)
                if (Cell(c, r).isEmpty()) Put(c, r, "Leaf1");
    }
    ETutorialState State(const char* id) { return tutorials->GetTutorialState(id).Value(); }

    std::unique_ptr<PendingGeneratorTutorial> pendingWatcher;
    std::unique_ptr<UpgradeGeneratorTutorial> upgradeWatcher;
};

TEST_F(FieldWatchersTest, PendingGeneratorStartsOnlyWithTheGeneratorOnTopAndRoomOnTheField) {
    MakeWatchers();
    FillField();
    AddPending("PlantGenerator4");
    tutorials->ActivateTutorial(PendingGeneratorTutorial::ID);
    EXPECT_EQ(State(PendingGeneratorTutorial::ID), ETutorialState::Active) << "no empty open cell yet";

    AddPending("Berry1");
    // Emptying the cell gives room, but Berry1 was added after the generator and is now at the
    // back of the list.
    Cell(0, 0).itemReactive(nullptr);
    EXPECT_EQ(State(PendingGeneratorTutorial::ID), ETutorialState::Active) << "room, but another reward is on top";

    pending->rewards.pop_back();
    // The announced Berry1 is no longer in the list; it only makes the watcher look again. That
    // the tutorial starts shows it judges by the reward at the back, now PlantGenerator4, not by
    // the one in the notification.
    pending->added.OnNext(Rewards::PendingRewardData("Berry1", 1, Rewards::ERewardType::General));
    EXPECT_EQ(State(PendingGeneratorTutorial::ID), ETutorialState::Started);
    EXPECT_EQ(story->chapters, std::vector<std::string>{"tutorial_pending_plant_generator"});

    Put(0, 0, "Leaf1");
    // Filling and emptying the cell repeats the kind of change that gave room before, and would
    // queue a second chapter if the watcher still listened.
    Cell(0, 0).itemReactive(nullptr);
    EXPECT_EQ(story->chapters.size(), 1u) << "the watcher stopped listening once it started";
}

TEST_F(FieldWatchersTest, PendingGeneratorWaitsForAnItemToLeaveACell) {
    FillField();
    AddPending("PlantGenerator4");
    tutorials->ActivateTutorial(PendingGeneratorTutorial::ID);
    // The watchers come last, after the reward and the activation, so those must be read at
    // Initialize rather than from notifications. The full field is then the one thing holding the
    // tutorial back.
    MakeWatchers();
    EXPECT_EQ(State(PendingGeneratorTutorial::ID), ETutorialState::Active);
    Cell(1, 1).itemReactive(nullptr);
    EXPECT_EQ(State(PendingGeneratorTutorial::ID), ETutorialState::Started);
}

// What stands on the field before the second arrival, what arrives, and whether that starts the upgrade tutorial.
struct UpgradeCase {
    const char* name;
    // Placed in row 0 from column 0 onwards, so no more than three fit on this field.
    std::vector<std::string> before;
    std::string arriving;
    bool starts;
};

TEST_F(FieldWatchersTest, UpgradeStartsOnTheSecondLevelFourPlantGeneratorOnly) {
    // Only the first row ends with two plant generators of level 4. Every other row ends with one,
    // either because the arrival is of another kind or level, or because nothing that counts stood
    // there before.
    const std::vector<UpgradeCase> cases = {
        {"second plant generator 4", {"PlantGenerator4"}, "PlantGenerator4", true},
        {"a stone generator 4 does not count", {"PlantGenerator4"}, "StoneGenerator4", false},
        {"a plant generator 3 does not count", {"PlantGenerator4"}, "PlantGenerator3", false},
        {"an item of the category at level 4 does not count", {"PlantGenerator4"}, "Plant4Lookalike", false},
        {"the first one alone does not count", {"Leaf1"}, "PlantGenerator4", false},
    };
    for (const UpgradeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The old watchers are disposed of before the story, service and field they listen to are
        // swapped. A new service is needed for each case because a Started tutorial cannot become
        // Active again.
        if (upgradeWatcher) upgradeWatcher->Dispose();
        if (pendingWatcher) pendingWatcher->Dispose();
        story = std::make_shared<RecordingStory>();
        tutorials = std::make_shared<TutorialService>(windows);
        MakePlantField(3, 2, fieldtest::OpenLayout(3, 2));
        for (size_t i = 0; i < c.before.size(); ++i) Put(static_cast<int>(i), 0, c.before[i]);
        MakeWatchers();
        tutorials->ActivateTutorial(UpgradeGeneratorTutorial::ID);
        // Read before the arrival, so a start caused by the earlier items alone would fail here
        // and not be mistaken for a start by the new one.
        EXPECT_EQ(State(UpgradeGeneratorTutorial::ID), ETutorialState::Active);
        // Cell (2, 1) is in row 1, which the earlier items never use.
        Put(2, 1, c.arriving);
        EXPECT_EQ(State(UpgradeGeneratorTutorial::ID), c.starts ? ETutorialState::Started : ETutorialState::Active);
        // One start queues both chapters, in this order; a case that does not start queues
        // neither.
        const std::vector<std::string> expected =
            c.starts ? std::vector<std::string>{"tutorial_generator_upgrade", "tutorial_produce_mushrooms"}
                     : std::vector<std::string>{};
        EXPECT_EQ(story->chapters, expected);
    }
}

TEST_F(FieldWatchersTest, AWatcherOfTheNextLoadPicksUpAnActiveTutorial) {
    Put(0, 0, "PlantGenerator4");
    MakeWatchers();
    tutorials->ActivateTutorial(UpgradeGeneratorTutorial::ID);
    upgradeWatcher->Dispose();
    upgradeWatcher.reset();
    // This arrival makes the count two, yet nobody is listening, so the notification is lost and
    // the tutorial stays Active.
    Put(1, 0, "PlantGenerator4");
    EXPECT_EQ(State(UpgradeGeneratorTutorial::ID), ETutorialState::Active) << "no watcher while the screen is away";

    upgradeWatcher = std::make_unique<UpgradeGeneratorTutorial>(story, tutorials, field->state);
    // The new watcher must count what already stands on the field when it starts. Waiting for the
    // next arrival would leave the tutorial stuck with both generators in place.
    upgradeWatcher->Initialize();
    EXPECT_EQ(State(UpgradeGeneratorTutorial::ID), ETutorialState::Started);
    EXPECT_EQ(story->chapters, (std::vector<std::string>{"tutorial_generator_upgrade", "tutorial_produce_mushrooms"}));
}

} // namespace

// The cells a tutorial step changed go back as saved; a cell state that
// names none (there is no state 0) is damage naming the entry.
TEST(TutorialServiceSave, AnOriginalCellWhoseStateNamesNoneIsDamageNamedByItsEntry) {
    // State 5 is the highest accepted value here, with 0 and 6 just outside on either side.
    // Entries are numbered from zero: in the second text the cell with state 1 passes and the one
    // after it is reported as originalCells[1].
    const std::pair<const char*, const char*> cases[] = {
        {R"({"tutorialRecords":[],"originalCells":[{"offset":{"x":1,"y":0},"state":5}]})", ""},
        {R"({"tutorialRecords":[],"originalCells":[{"offset":{"x":1,"y":0},"state":1},{"offset":{"x":2,"y":0},"state":0}]})",
         "originalCells[1].state: 0 is no cell state"},
        {R"({"tutorialRecords":[],"originalCells":[{"offset":{"x":1,"y":0},"state":6}]})", "originalCells[0].state: 6 is no cell state"},
    };
    for (const auto& [text, damage] : cases) {
        SCOPED_TRACE(text);
        Story::TutorialServiceSaveData save;
        EXPECT_EQ(testsupport::EnumDamageReading(text, save), damage);
        // The cells are checked only where no damage is expected; what a damaged text leaves in
        // the save is not fixed by this test.
        if (!*damage) {
            ASSERT_TRUE(save.originalCells.has_value());
            EXPECT_EQ(save.originalCells->at(0).state, 5);
        }
    }
}

} // namespace tutorialtest
