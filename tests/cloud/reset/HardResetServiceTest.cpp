/*
 * Drives the hard reset from the decision to the payout over a preferences file on disk and an
 * in-process cloud backend. A GameRun holds the services of one run, and the fixture replaces it,
 * with the loop and backend once the game has quit, while the files in the temporary folder live
 * on. The usual path is PlayOldInstall, then Reset, which wipes and quits, then Boot, which
 * downloads and checks again, and last a level update that pays the compensation. References to a
 * GameRun end with the next restart.
 */
#include "analytics/messages/HardResetActivatedAnalyticMessage.h"
#include "analytics/messages/HardResetRewardsGrantedAnalyticMessage.h"
#include "cloud/reset/HardResetService.h"
#include "cloud/reset/HardResetWindowData.h"
#include "cloud/save/BootCloudSync.h"
#include "cloud/save/CloudSaveMirror.h"
#include "cloud/save/CloudSaveState.h"
#include "cloud/save/SaveBlob.h"
#include "cloud/save/SyncPolicy.h"
#include "core/save/IAutoPersistent.h"
#include "core/save/PersistentRegistry.h"
#include "core/save/SaveService.h"
#include "progress/IPlayerProgressService.h"
#include "progress/days/IPlayerProgressStateData.h"
#include "promotions/IStarterPackService.h"
#include "promotions/PromotionOfferData.h"
#include "platform/task/CompletedTasks.h"
#include "rewards/service/IGrantRewardService.h"
#include "ui/windows/IWindowService.h"

#include "platform/cloud_backend/CloudFaults.h"
#include "platform/cloud_backend/InProcessCloudBackend.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/prefs/SqlitePreferences.h"
#include "platform/rx/MessageBroker.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"
#include "platform/task/CompletedTasks.h"
#include "platform/task/Scheduler.h"
#include "support/LogLines.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace Orchardy::Scripts;
using HardReset::HardResetService;
using HardReset::HardResetWindowData;

namespace {

// Stands for the player's progress: one saved number under "Coins/_coins", which shows whether
// progress was wiped, kept or imported.
class Coins : public Core::IAutoPersistent {
public:
    void OnLoaded(int) override {}
    int _coins = 0;
};

// The defaults, day 1 and chore 0, are what the reset check takes for a fresh start. Raising
// either one counts as progress.
class FakeProgressData final : public Progress::IPlayerProgressStateData {
public:
    const rx::IReadOnlyReactiveProperty<std::string>& currentDayIdRx() const override { return dayId; }
    const rx::IReadOnlyReactiveProperty<int32_t>& currentDayRx() const override { return day; }
    const rx::IReadOnlyReactiveProperty<int32_t>& currentChoreIndexRx() const override { return chore; }
    rx::ReactiveProperty<std::string> dayId{"day_1"};
    rx::ReactiveProperty<int32_t> day{1};
    rx::ReactiveProperty<int32_t> chore{0};
};

// The two level sources play different parts: level is read for the activation message, while
// values pushed through lateLevel trigger the payout.
class FakeProgress final : public Progress::IPlayerProgressService {
public:
    const rx::IReadOnlyReactiveProperty<int>& playerLevelRx() const override { return level; }
    const Progress::IPlayerProgressStateData& progressData() const override { return data; }
    rx::Observable<int> playerLevelLateUpdateProgressRx() const override { return lateLevel.AsObservable(); }
    rx::ReactiveProperty<int> level{1};
    FakeProgressData data;
    rx::Subject<int> lateLevel;
};

class FakeGrants final : public Rewards::IGrantRewardService {
public:
    void RegisterAnchor(Rewards::IGrantRewardAnchor&) override {}
    void UnregisterAnchor(Rewards::IGrantRewardAnchor&) override {}
    Rewards::IGrantRewardAnchor* GetAnchorForReward(Rewards::ERewardType) const override { return nullptr; }
    void PromiseRewards(const std::vector<Rewards::PendingRewardData>&) override {}
    // The arguments are checked inside the fake, so each payout in each test has to ask for the
    // summary view, name no source and be queued.
    task::Task<void> GrantRewards(const std::vector<Rewards::PendingRewardData>& rewards, bool withSummaryView,
                                  std::optional<std::string> sourceId, bool withEnqueue) override {
        EXPECT_TRUE(withSummaryView);
        EXPECT_FALSE(sourceId.has_value());
        EXPECT_TRUE(withEnqueue);
        // One entry per call, so a compensation paid twice would show as two entries.
        grants.push_back(rewards);
        return task::CompletedTask();
    }
    std::vector<std::vector<Rewards::PendingRewardData>> grants;
};

// The hard reset only marks the pack bought; the rest of the face is idle.
class FakeStarterPack final : public Promotions::IStarterPackService {
public:
    const rx::IReadOnlyReactiveProperty<bool>& isStarterPackActive() const override { return flag; }
    const rx::IReadOnlyReactiveProperty<bool>& isStarterPackSimplified() const override { return flag; }
    Core::TimerV2* timer() const override { return nullptr; }
    std::optional<Promotions::StarterPackOfferData> GetStarterPackOffer() override { return std::nullopt; }
    std::optional<Promotions::StarterPackOfferData> GetFullOffer() override { return std::nullopt; }
    bool GrantStarterPack(const Promotions::StarterPackOfferData&, bool) override { return false; }
    std::shared_ptr<Rewards::RewardPromise> RegisterStarterPack(const Promotions::StarterPackOfferData&) override {
        return nullptr;
    }
    task::Task<bool> TryPurchaseStarterPack(std::string, Shop::PurchaseAnalyticData) override {
        return task::FromResult(false);
    }
    void SubmitStarterPack() override { ++submits; }
    int submits = 0;
    rx::ReactiveProperty<bool> flag{false};
};

class FakeWindows final : public Core::IWindowService {
public:
    rx::Observable<std::type_index> onWindowOpenRx() const override { return opened.AsObservable(); }
    rx::Observable<std::type_index> onWindowCloseRx() const override { return opened.AsObservable(); }
    const rx::ReactiveDictionary<std::type_index, Core::EWindowState>& openWindowsRx() const override { return states; }
    task::Task<void> OpenFor(std::type_index, std::shared_ptr<Core::WindowData> data, std::string source) override {
        // Other windows' data, or none at all, fails the cast and is ignored, so resetOpens counts
        // the reset window alone.
        if (auto* reset = dynamic_cast<HardResetWindowData*>(data.get())) resetOpens.push_back({reset->rewards, source});
        return task::CompletedTask();
    }
    bool CloseFor(std::type_index, std::string) override { return false; }
    task::Task<void> WaitUntilWindowClose(std::type_index, task::CancellationToken) override { return task::CompletedTask(); }
    void ClearCanvases() override {}
    platform::scene::Node* windowCanvas() override { return nullptr; }
    void CloseAll(std::string) override {}

    struct Open {
        std::vector<Rewards::PendingRewardData> rewards;
        std::string source;
    };
    std::vector<Open> resetOpens;
    rx::Subject<std::type_index> opened;
    rx::ReactiveDictionary<std::type_index, Core::EWindowState> states;
};

// One run of the game over a preferences file that outlives it, so that a
// test can quit, start again and see what the reset left behind.
struct GameRun {
    // The save service gets its objects through a callback because the reset service is built
    // after it and needs it as a dependency. The callback must therefore not run before the
    // constructor has finished; Start is where loading begins. The store comes before the state,
    // the saves and the mirror, which all work on it.
    GameRun(platform::FrameLoop& loop, platform::cloud::ICloudBackend& backend, const std::filesystem::path& file,
        const Core::PersistentRegistry& registry, rx::MessageBroker& broker)
        : loop(loop), store(std::shared_ptr<platform::prefs::SqlitePreferences>(platform::prefs::SqlitePreferences::Open(file).store)),
          state(*store), saves(Core::Resolver("BootstrapInstaller", [this] { return Objects(); }), store, loop, registry),
          mirror(saves, state, backend, *store, registry, Cloud::CloudSaveMirror::Settings{"1.0", [] { return std::optional<std::string>("aid"); }, nullptr, {}, &loop, &broker, {}}),
          service(std::make_shared<HardResetService>(HardResetService::Dependencies{
              progress, grants, windows, starterPack, saves, mirror, state, backend, *store, loop, broker})) {
        // The shell keeps what is set when the app quits, like a device's store.
        commitOnQuit = loop.OnQuit([this] { if (store->HasPendingChanges()) store->Commit(); });
    }
    // The mirror works on the saves, the state and the backend, so it is shut down while they all
    // still exist.
    ~GameRun() { mirror.Dispose(); }
    std::vector<std::shared_ptr<Core::IPersistent>> Objects() { return {coins, service}; }
    // The saved objects are loaded before the mirror starts to work on the save service.
    void Start() {
        saves.Initialize();
        mirror.Initialize();
    }

    platform::FrameLoop& loop;
    std::shared_ptr<platform::prefs::SqlitePreferences> store;
    Cloud::CloudSaveState state;
    FakeProgress progress;
    FakeGrants grants;
    FakeWindows windows;
    std::shared_ptr<FakeStarterPack> starterPack = std::make_shared<FakeStarterPack>();
    std::shared_ptr<Coins> coins = std::make_shared<Coins>();
    Core::SaveService saves;
    Cloud::CloudSaveMirror mirror;
    std::shared_ptr<HardResetService> service;
    // Keeps the quit commit registered. Assigning an empty handle drops it, which one test uses.
    // As the last member it goes first, before the store that its callback reads.
    platform::FrameLoop::Handle commitOnQuit;
};

// Unix seconds. The clock starts here and the built cloud copy carries the same time, so the two
// agree.
constexpr int64_t kStartSeconds = 1'735'689'600;

// Keeps what outlives a restart (folder, clock, registry, broker, message counters) apart from
// what a restart replaces (loop, scheduler, backend, run).
class HardResetServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The registry is filled before any GameRun exists, because the save service and the
        // mirror are built from it.
        registry.Auto<Coins>("Coins").Field("_coins", &Coins::_coins);
        HardResetService::RegisterPersistence(registry);
        NewProcess();
        // Subscribed on the fixture's broker, which all runs share, so the counts cover a whole
        // test including its restarts.
        grantedSub = broker.Receive<Analytics::AnalyticMessages::Global::HardResetRewardsGrantedAnalyticMessage>().Subscribe(
            [this](const auto&) { ++grantedMessages; });
        activatedSub = broker.Receive<Analytics::AnalyticMessages::Global::HardResetActivatedAnalyticMessage>().Subscribe(
            [this](const auto& m) { activatedLevels.push_back(m.level()); });
    }
    void TearDown() override {
        // The run refers to the backend and the loop, so it goes first. The loop's static pointer
        // is cleared last, since the loop is about to be destroyed with the fixture.
        run.reset();
        backend.reset();
        platform::FrameLoop::SetCurrent(nullptr);
    }
    // The quit closes the backend with its process: a restart gets a new
    // frame loop and a new backend over the same server and session files.
    void NewProcess() {
        // Torn down from user to used: run, backend, scheduler, and then the old loop when its
        // pointer is assigned. Each of them holds a reference to something that is destroyed after
        // it.
        run.reset();
        backend.reset();
        scheduler.reset();
        loopPtr = std::make_unique<platform::FrameLoop>();
        platform::FrameLoop::SetCurrent(loopPtr.get());
        scheduler = std::make_unique<task::Scheduler>(*loopPtr);
        platform::cloud::InProcessCloudOptions options;
        options.clock = &clock;
        // The same server folder and session file for each process: uploads made before a quit are
        // still there after it, and the sign-in finds the earlier session.
        options.serverFolder = dir.path() / "server";
        options.sessionFile = dir.path() / "session.json";
        std::string error;
        backend = platform::cloud::InProcessCloudBackend::Open(*loopPtr, options, &error);
        // An assertion in a helper leaves only the helper. The test itself goes on, but without a
        // backend nothing below could run.
        ASSERT_TRUE(backend) << error;
        Finish(backend->InitializeAsync("dev"));
        Finish(backend->SignInAnonymouslyAsync());
    }

    // Steps the loop until the task completes or the frames run out: 600 steps of 0.1 s are 60
    // seconds of loop time. The result tells only whether the task ended, not whether it
    // succeeded.
    template <typename T>
    bool Finish(const task::Task<T>& t, int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !t.IsCompleted(); ++i) loop().Step(1, 0.1);
        return t.IsCompleted();
    }
    // A new process over the same preferences file and the same cloud.
    GameRun& StartRun() {
        // A loop that has been asked to quit is not reused; the whole process is replaced.
        // Otherwise only the run is, over the same loop and backend.
        if (loop().quitRequested()) NewProcess();
        // Closes the old run before the new one opens the same file. Any GameRun reference from an
        // earlier call is invalid from here on.
        run.reset();
        run = std::make_unique<GameRun>(loop(), *backend, dir.path() / "prefs.sqlite", registry, broker);
        run->Start();
        return *run;
    }
    // An old install: progress past the start, coins, the cloud copy uploaded.
    void PlayOldInstall() {
        GameRun& r = StartRun();
        r.coins->_coins = 500;
        // An identity mark for the reset to wipe, so that a later check can show it is gone.
        r.store->SetString("identity_resolved_for", "player");
        // An install from before the reset was recorded done.
        r.store->SetString("HardResetService", R"({"isResetDone_v125":false,"isResetRewardRequired_v125":false})");
        r.saves.SaveAll(Core::ESaveLoadReason::AppQuit);
        // Plain text and not a built envelope. The tests that use it ask only whether the copy
        // still exists.
        Finish(backend->SaveItemsAsync({platform::cloud::CloudWriteItem::Text("save", "old copy")}));
    }
    // What the cloud holds, read by a new process once this one has quit.
    std::optional<std::string> Cloud(const std::string& key) {
        // After a quit this destroys the current run, so a test must not touch its earlier GameRun
        // reference once it has called this.
        if (loop().quitRequested()) NewProcess();
        auto load = backend->LoadItemsAsync({key});
        EXPECT_TRUE(Finish(load));
        const auto items = load.Result();
        const auto it = items.find(key);
        // A key that the cloud does not hold gives no value, which is how tests recognise a
        // deleted copy.
        return it == items.end() ? std::nullopt : it->second.StringValue();
    }
    // Presses the window's button and lets the reset run until it quits.
    void Reset() {
        // Calls the service directly, so a test can reset without opening the window first. The
        // reset runs over frames, and 100 steps give it 10 seconds to reach the quit.
        run->service->CompleteResetFlow();
        for (int i = 0; i < 100 && !loop().quitRequested(); ++i) loop().Step(1, 0.1);
        ASSERT_TRUE(loop().quitRequested()) << "the reset ends by quitting";
    }
    // The next start-up: the boot download, then the reset check.
    bool Boot() {
        GameRun& r = StartRun();
        // The progress fakes are not saved with the run, so the state of a wiped player is set
        // here by hand.
        r.progress.data.day.SetValue(1);
        r.progress.data.chore.SetValue(0);
        Cloud::BootCloudSync sync(*backend, r.state, *r.store, registry, &loop());
        // Loop time is in seconds and the budget in milliseconds. The callback works out the
        // remainder anew at each call: 1.5 s after the start it is the full budget less 1500.
        const double start = loop().time();
        auto download = sync.DownloadAsync(
            [this, start] { return static_cast<int64_t>(Cloud::SyncPolicy::DOWNLOAD_BUDGET_MS - (loop().time() - start) * 1000.0); },
            task::CancellationToken::None());
        EXPECT_TRUE(Finish(download, 400));
        // True means that the window was opened, false that the game goes on into play.
        return r.service->CheckForReset();
    }

    testsupport::TempDir dir;
    platform::FrameLoop& loop() { return *loopPtr; }
    std::unique_ptr<platform::FrameLoop> loopPtr;
    std::unique_ptr<task::Scheduler> scheduler;
    platform::ManualClock clock{platform::UtcTime(std::chrono::seconds(kStartSeconds))};
    Core::PersistentRegistry registry;
    rx::MessageBroker broker;
    std::unique_ptr<platform::cloud::InProcessCloudBackend> backend;
    // Declared after the loop and the backend, so it would also be destroyed before them.
    std::unique_ptr<GameRun> run;
    rx::Disposable grantedSub, activatedSub;
    int grantedMessages = 0;
    std::vector<int> activatedLevels;
};

} // namespace

// Only a record read as written asks for the reset: one the game cannot
// read, or none at all, never opens the window whose button wipes the player.
TEST_F(HardResetServiceTest, TheDecisionFollowsTheProgressAndTheRecord) {
    // One start-up: the progress and stored record going in, then whether the window opens and
    // what the record says afterwards. No warning text means that none is checked.
    struct Case {
        const char* name;
        int day, chore;
        std::optional<std::string> record; // the stored text; none: no record
        bool window;
        bool doneAfter;
        const char* warning = nullptr;
        // Stores the record as an integer, to cover a key that holds a value of the wrong type.
        bool asNumber = false;
    };
    const std::string notDone = R"({"isResetDone_v125":false,"isResetRewardRequired_v125":false})";
    // A fresh start is marked done without a window, even over a record that says not done. Chore
    // 1 on day 1 is enough to count as progress. An object without the members is readable and
    // reads as not done, so it asks. The rows with a warning have progress but no usable record:
    // no window opens and the reset is not marked done either.
    const Case cases[] = {
        {"fresh start, no record", 1, 0, std::nullopt, false, true},
        {"fresh start, record not done", 1, 0, notDone, false, true},
        {"progress, record done", 3, 2, R"({"isResetDone_v125":true,"isResetRewardRequired_v125":false})", false, true},
        {"progress, record not done", 1, 1, notDone, true, false},
        {"progress, an older record without the members", 2, 0, "{}", true, false},
        {"progress, no record", 2, 0, std::nullopt, false, false, "record is missing"},
        {"progress, a record cut in half", 2, 0, notDone.substr(0, notDone.size() / 2), false, false, "record is unreadable"},
        {"progress, an array", 2, 0, "[false]", false, false, "expected an object, got array"},
        {"progress, a mistyped member", 2, 0, R"({"isResetDone_v125":0})", false, false, "record is unreadable"},
        {"progress, null", 2, 0, "null", false, false, "record holds null"},
        {"progress, the number 7", 2, 0, "7", false, false, "stored as a number, not as text", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(dir.path() / "prefs.sqlite");
        {
            // The scope closes this store before the run opens the file, and the commit puts the
            // seeded record on disk for it.
            auto seed = platform::prefs::SqlitePreferences::Open(dir.path() / "prefs.sqlite").store;
            if (c.record && c.asNumber) seed->SetInt("HardResetService", std::stoll(*c.record));
            else if (c.record) seed->SetString("HardResetService", *c.record);
            seed->Commit();
        }
        // The log is shared by all rows, so it is emptied to make the counts below belong to this
        // row alone.
        platform::Log::ClearRecent();
        GameRun& r = StartRun();
        r.progress.data.day.SetValue(c.day);
        r.progress.data.chore.SetValue(c.chore);
        EXPECT_EQ(r.service->CheckForReset(), c.window);
        EXPECT_EQ(r.windows.resetOpens.size(), c.window ? 1u : 0u);
        if (c.window) {
            EXPECT_EQ(r.windows.resetOpens[0].source, "app_loaded");
            EXPECT_EQ(r.windows.resetOpens[0].rewards, HardResetService::GetResetRewards());
        }
        EXPECT_EQ(r.service->saveData().isResetDone_v125, c.doneAfter);
        if (c.warning) {
            // Exactly one line says that nothing is pending. The cause may be logged more than
            // once, so at least one line with it is enough.
            EXPECT_EQ(testsupport::LogLinesWith("[HardReset] no reset is pending"), 1);
            EXPECT_GE(testsupport::LogLinesWith(c.warning), 1) << c.warning;
            // What could not be read is not written back as a request for the reset.
            r.saves.SaveAll(Core::ESaveLoadReason::AppQuit);
            // A text that could not be read has to survive the save unchanged. Where no text was
            // stored, no text record may appear: at the next start it could be read as a request
            // for the reset.
            if (c.record && !c.asNumber) EXPECT_EQ(r.store->GetString("HardResetService"), *c.record);
            else EXPECT_NE(r.store->TypeOf("HardResetService"), platform::prefs::ValueType::String);
        }
    }
}

// The copy another device uploaded goes through the same reader: one without
// a readable record never wipes this device, one that asks still does. A copy
// whose record is cut is not imported at all, so nothing of it can ask.
TEST_F(HardResetServiceTest, ADownloadedCopyAsksForTheResetOnlyWithAReadableRecord) {
    struct Case {
        const char* name;
        std::optional<std::string> record;
        // Whether the copy's contents reach this device, seen by its coins arriving.
        bool applied;
        bool window;
    };
    const Case cases[] = {
        {"no record in the copy", std::nullopt, true, false},
        {"a cut record in the copy", R"({"isResetDone_v125":fal)", false, false},
        {"a record that asks", R"({"isResetDone_v125":false,"isResetRewardRequired_v125":false})", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Cloud::SaveBlob::KeyMap keys{{"Coins/_coins", "500"}};
        if (c.record) keys["HardResetService"] = *c.record;
        // The envelope carries the signed-in player's id but another device's name, as an upload
        // from a second device would.
        const std::string envelope =
            Cloud::SaveBlob::Build(&keys, 9, 1, "1.0", backend->playerId(), "other device", kStartSeconds);
        ASSERT_TRUE(Finish(backend->SaveItemsAsync({platform::cloud::CloudWriteItem::Text("save", envelope)})));
        // The run is closed before its file is deleted. The empty file that follows has no local
        // progress or record to compete with the copy.
        run.reset();
        std::filesystem::remove(dir.path() / "prefs.sqlite");
        platform::Log::ClearRecent();
        // Built without StartRun, which would load the saves at once. Here the download has to
        // fill the store between construction and loading.
        run = std::make_unique<GameRun>(loop(), *backend, dir.path() / "prefs.sqlite", registry, broker);
        GameRun& r = *run;
        // The boot downloads first, then the save service loads what the download left.
        Cloud::BootCloudSync sync(*backend, r.state, *r.store, registry, &loop());
        auto download = sync.DownloadAsync([] { return int64_t{5000}; }, task::CancellationToken::None());
        ASSERT_TRUE(Finish(download, 400));
        // A copy that was not applied leaves the key missing, which reads as an empty text.
        ASSERT_EQ(r.store->GetString("Coins/_coins"), c.applied ? "500" : "") << "whether the copy was applied";
        r.Start();
        // Day 3 counts as progress in each row, so the record alone decides about the window.
        r.progress.data.day.SetValue(3);
        EXPECT_EQ(r.service->CheckForReset(), c.window);
        EXPECT_EQ(testsupport::LogLinesWith("[HardReset] no reset is pending"), c.window ? 0 : 1);
    }
}

TEST_F(HardResetServiceTest, CompensationListsGemsEnergyAndThePotInOrder) {
    using Rewards::ERewardType;
    using Rewards::PendingRewardData;
    // Comparing vectors fixes the order too: 300 gems, 700 energy, one pot.
    EXPECT_EQ(HardResetService::GetResetRewards(),
              (std::vector<PendingRewardData>{{ERewardType::GemCurrency, "GemCurrency1", 300},
                                              {ERewardType::EnergyCurrency, "EnergyCurrency1", 700},
                                              {ERewardType::Pot, "tiger", 1}}));
}

TEST_F(HardResetServiceTest, ConfirmedDeletionWipesEverythingButTheRecordAndTheRestartPaysAtLevelTwo) {
    PlayOldInstall();
    // A second run over the same file, so the reset works on progress that was loaded from disk
    // and not only held in memory.
    GameRun& before = StartRun();
    before.progress.data.day.SetValue(4);
    // A level other than the default, so the activation message can be seen to carry the level
    // held before the wipe.
    before.progress.level.SetValue(7);
    ASSERT_TRUE(before.service->CheckForReset());
    Reset();
    // Asking the cloud starts a new process, which ends the run behind the reference named before.
    EXPECT_FALSE(Cloud("save").has_value()) << "the cloud copy is gone";
    EXPECT_EQ(activatedLevels, std::vector<int>{7}) << "the level from before the wipe";

    EXPECT_FALSE(Boot()) << "the fresh start enters gameplay";
    GameRun& after = *run;
    EXPECT_FALSE(after.store->HasKey("Coins/_coins")) << "the old progress is gone";
    // The mark for an unfinished deletion goes once the deletion is confirmed. Left behind, it
    // would make a later boot delete the cloud copy again.
    EXPECT_FALSE(after.store->HasKey("hard_reset_pending"));
    EXPECT_FALSE(after.store->HasKey("identity_resolved_for"));
    EXPECT_EQ(after.coins->_coins, 0);
    // The debt has survived the wipe and the restart. It is the one part of the record that still
    // asks for something.
    EXPECT_TRUE(after.service->saveData().isResetRewardRequired_v125);

    after.progress.lateLevel.OnNext(1);
    EXPECT_TRUE(after.grants.grants.empty()) << "level 1 owes nothing yet";
    after.progress.lateLevel.OnNext(2);
    // Level 3 would qualify as well as level 2, but the payment at level 2 has cleared the debt,
    // so the count stays at one.
    after.progress.lateLevel.OnNext(3);
    ASSERT_EQ(after.grants.grants.size(), 1u) << "paid once";
    EXPECT_EQ(after.grants.grants[0], HardResetService::GetResetRewards());
    EXPECT_EQ(after.starterPack->submits, 1);
    EXPECT_EQ(grantedMessages, 1);
    EXPECT_FALSE(after.service->saveData().isResetRewardRequired_v125);
}

TEST_F(HardResetServiceTest, WithoutAStarterPackServiceTheCompensationIsStillPaid) {
    GameRun& r = StartRun();
    r.store->SetString("HardResetService", R"({"isResetDone_v125":true,"isResetRewardRequired_v125":true})");
    r.store->Commit();
    GameRun& again = StartRun();
    // Replaces the run's service with one whose starter pack is null. The remaining dependencies
    // are those of the same run.
    again.service = std::make_shared<HardResetService>(HardResetService::Dependencies{
        again.progress, again.grants, again.windows, nullptr, again.saves, again.mirror, again.state, *backend, *again.store, loop(), broker});
    // The save service loaded the object that was just replaced, so the new one gets its record by
    // hand: reset done, reward still owed.
    again.service->LoadSave({true, true}, 1);
    // A reset that is already done opens no window, and the reward it still owes does not change
    // that. The payout waits for the level.
    EXPECT_FALSE(again.service->CheckForReset());
    again.progress.lateLevel.OnNext(2);
    EXPECT_EQ(again.grants.grants.size(), 1u);
}

TEST_F(HardResetServiceTest, FailedDeletionLeavesThePendingMarkAndTheNextBootDeletesTheCopies) {
    PlayOldInstall();
    GameRun& before = StartRun();
    before.progress.data.day.SetValue(2);
    // Set before the reset, so the deletion inside it is refused while the local wipe and the quit
    // still go through.
    backend->SetFaults([] { platform::cloud::CloudFaults f; f.failCode = 500; return f; }());
    Reset();
    // The read runs on the new backend of a new process, while the failure was set on the old one,
    // so the copy left on the server can be seen.
    EXPECT_TRUE(Cloud("save").has_value()) << "the refused deletion left the copy";
    backend->SetFaults({});

    EXPECT_FALSE(Boot());
    EXPECT_FALSE(Cloud("save").has_value()) << "the boot deleted it before loading anything";
    EXPECT_FALSE(run->store->HasKey("hard_reset_pending"));
    // The outcome tells this boot apart from an ordinary download that found no copy.
    EXPECT_EQ(run->state.lastOutcome(), "reset-done");
}

TEST_F(HardResetServiceTest, AnUploadInFlightMakesTheDeletionUnconfirmedSoTheNextBootDeletesWhatLandedAfter) {
    PlayOldInstall();
    GameRun& before = StartRun();
    before.progress.data.day.SetValue(2);
    // No boot download has run in this session, so what it would have found out is set by hand.
    // The check for an upload in flight below shows that the mirror then starts one.
    before.state.cloudSeenThisSession = true;
    before.state.serverSaidNoKey = true;
    // The pause upload is handed to the backend but still on its way.
    backend->SetFaults([] { platform::cloud::CloudFaults f; f.slowMs = 2000; return f; }());
    before.saves.SaveAll(Core::ESaveLoadReason::AppPause);
    // One frame of 0.1 s hands the upload over, which leaves most of its 2000 ms still to go when
    // the reset begins.
    loop().Step(1, 0.1);
    ASSERT_TRUE(before.mirror.inFlight());
    // Cleared so that the deletion itself is not delayed. The upload was handed over under the
    // slow setting and may still land after it.
    backend->SetFaults({});
    Reset();
    // Four seconds of loop time, more than the 2000 ms delay, so the upload has had its chance to
    // land.
    for (int i = 0; i < 40; ++i) loop().Step(1, 0.1);
    // No restart has happened yet, so this is still the store of the run that was reset.
    EXPECT_TRUE(run->store->HasKey("hard_reset_pending")) << "the deletion counts as not confirmed";

    EXPECT_FALSE(Boot());
    EXPECT_FALSE(Cloud("save").has_value()) << "whatever landed after the reset is deleted at boot";
    EXPECT_FALSE(run->store->HasKey("hard_reset_pending"));
}

TEST_F(HardResetServiceTest, TheQuitCommitsTheResetRecordEvenWithoutTheShellsCommit) {
    PlayOldInstall();
    GameRun& before = StartRun();
    before.progress.data.day.SetValue(2);
    // Drops the fixture's own commit at quit, so whatever reaches the file was committed by the
    // game's services.
    before.commitOnQuit = {};
    Reset();
    // A second store over the same file sees only what was committed, not changes still waiting in
    // the run's store.
    auto reopened = platform::prefs::SqlitePreferences::Open(dir.path() / "prefs.sqlite").store;
    EXPECT_FALSE(reopened->HasKey("Coins/_coins")) << "the wipe reached the file";
    // The whole text is compared: the reset is recorded as done and the reward as owed, which is
    // what the next start needs to pay.
    EXPECT_EQ(reopened->GetString("HardResetService"), R"({"isResetDone_v125":true,"isResetRewardRequired_v125":true})")
        << "the save service's own quit save commits while saving is disabled";
}

TEST_F(HardResetServiceTest, AccountDeletionFailureKeepsTheLocalDataAndSavingEnabled) {
    GameRun& r = StartRun();
    r.coins->_coins = 9;
    r.saves.SaveAll(Core::ESaveLoadReason::AppQuit);
    // Taken before the attempt, so a failed deletion can be shown to have added and removed no
    // key.
    const auto keys = r.store->Keys();
    backend->SetFaults([] { platform::cloud::CloudFaults f; f.failCode = 500; return f; }());
    auto deletion = r.service->DeletePlayerDataAsync();
    ASSERT_TRUE(Finish(deletion));
    // The task completes normally and reports the refusal through its result. Finish alone would
    // not show it.
    EXPECT_FALSE(deletion.Result());
    EXPECT_EQ(r.store->Keys(), keys);
    EXPECT_FALSE(r.saves.isSaveDisabled());

    backend->SetFaults({});
    // The same service and run are used again, so a failed attempt must not block a later one.
    auto retry = r.service->DeletePlayerDataAsync();
    ASSERT_TRUE(Finish(retry));
    EXPECT_TRUE(retry.Result());
    // Deleting the account leaves no key at all, not even the reset record, which the hard reset
    // keeps.
    EXPECT_TRUE(r.store->Keys().empty());
}
