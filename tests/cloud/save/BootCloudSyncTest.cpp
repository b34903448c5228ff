/*
 * Checks how the boot-time cloud download settles a local save against a cloud copy, and how a
 * pending choice between the two is resolved afterwards. A test seeds the local store, the sync
 * state and usually the cloud, calls Boot, then compares the recorded outcome, the local keys, the
 * revision and lock, and what the cloud now holds. Store, state and backend belong to the fixture
 * and outlive each Boot, so calling Boot again in one test plays the next start of the same
 * device. Tests that loop over cases share that data between cases too, and the cloud is not wiped
 * between them.
 */
#include "cloud/save/BootCloudSync.h"
#include "cloud/save/CloudSaveState.h"
#include "cloud/save/SaveBlob.h"
#include "cloud/save/SyncPolicy.h"
#include "core/boot/BootDiagnostics.h"
#include "cloud/save/SaveChoiceResolver.h"
#include "core/save/IAutoPersistent.h"
#include "core/save/IManualPersistent.h"
#include "progress/level/PlayerProgressServiceSave.h"
#include "core/save/PersistentRegistry.h"
#include "platform/cloud_backend/CloudFaults.h"
#include "platform/codec/Base64.h"
#include "platform/cloud_backend/InProcessCloudBackend.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/prefs/SqlitePreferences.h"
#include "platform/task/Scheduler.h"
#include "support/LogLines.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace Orchardy::Scripts::Cloud;
using Orchardy::Scripts::Core::PersistentRegistry;

namespace {

// Its two fields are registered in SetUp under the names that LocalSave uses as store keys,
// "Coins/_coins" and "Coins/_gems". The tests compare the stored text, never these members.
class Coins : public Orchardy::Scripts::Core::IAutoPersistent {
public:
    void OnLoaded(int) override {}
    int _coins = 0;
    int _gems = 0;
};

// The progress record under its game name, so copies have a level and experience.
class Progress : public Orchardy::Scripts::Core::ManualPersistent<Orchardy::Scripts::Progress::PlayerProgressServiceSave> {
public:
    // No live progress object is needed: tests write the record's JSON straight into the store or
    // the cloud, and the registration only ties the key to its save type.
    std::optional<SaveType> GetSave() override { return std::nullopt; }
    void LoadSave(const SaveType&, int) override {}
    void LoadDefaults() override {}
};

// The day is derived from the level: ProgressRecord(3, 500) gives level 3, experience 500 and
// currentDay 4. The summaries expected in the choice tests depend on that plus one.
std::string ProgressRecord(int level, int totalXp) {
    return R"({"playerLevel":)" + std::to_string(level) + R"(,"playerTotalXpProgress":)" + std::to_string(totalXp) +
           R"(,"currentDay":)" + std::to_string(level + 1) + "}";
}

// Both the manual clock and the save time inside every PutCloud envelope start here, so expected
// times can be written as exact offsets from it.
constexpr int64_t kStartSeconds = 1'735'689'600;

// The boot download against the embedded backend, its server in memory, on a
// stepped frame loop: the budget is game time, nothing waits on real time.
class BootCloudSyncTest : public ::testing::Test {
protected:
    // The order matters: the loop is made current before any task runs, the records are registered
    // before a boot can read a copy, and the player id is read only after the sign-in has
    // finished.
    void SetUp() override {
        platform::FrameLoop::SetCurrent(&loop);
        registry.Auto<Coins>("Coins").Field("_coins", &Coins::_coins).Field("_gems", &Coins::_gems);
        registry.Manual<Progress>("PlayerProgressService");
        platform::cloud::InProcessCloudOptions options;
        options.clock = &clock;
        std::string error;
        backend = platform::cloud::InProcessCloudBackend::Open(loop, options, &error);
        ASSERT_TRUE(backend) << error;
        Await(backend->InitializeAsync("dev"));
        Await(backend->SignInAnonymouslyAsync());
        player = backend->playerId();
        ASSERT_FALSE(player.empty());
    }
    // Runs before the fixture's members are destroyed, so the current-loop pointer never refers to
    // a dead loop.
    void TearDown() override { platform::FrameLoop::SetCurrent(nullptr); }

    // Tasks advance only while the loop is stepped, so this is what drives them. At 0.1 s a frame
    // the default 600 frames allow 60 s of game time; a task that is already complete costs no
    // frame.
    template <typename T>
    bool Finish(const task::Task<T>& t, int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !t.IsCompleted(); ++i) loop.Step(1, 0.1);
        return t.IsCompleted();
    }
    template <typename T>
    T Await(const task::Task<T>& t) {
        EXPECT_TRUE(Finish(t)) << "task still pending";
        return t.Result();
    }
    // Overload resolution prefers this non-template version for Task<void>, which has no value to
    // return.
    void Await(const task::Task<void>& t) {
        EXPECT_TRUE(Finish(t)) << "task still pending";
        t.Result();
    }

    // The setter changes a default-constructed value, so a test names only the fault it wants.
    // Passing {} to SetFaults later goes back to those defaults.
    template <typename F>
    static platform::cloud::CloudFaults Faults(F set) {
        platform::cloud::CloudFaults faults;
        set(faults);
        return faults;
    }
    // Writes only the game's keys, as decimal text. The sync state is left alone, so a test that
    // needs an unsent change must also mark the state dirty.
    void LocalSave(int coins, int gems) {
        store->SetString("Coins/_coins", std::to_string(coins));
        store->SetString("Coins/_gems", std::to_string(gems));
        store->Commit();
    }
    // The marker tells a deleted key from one that is present but empty.
    std::string Local(const char* key) const { return store->GetString(key, "<absent>"); }

    // Writes "save" in the cloud as a device of `upid` would; returns its lock.
    std::string PutCloud(const SaveBlob::KeyMap& keys, int32_t rev, const std::string& upid, int32_t format = 1,
                         const std::string& aid = "aid-here") {
        return PutCloudRaw(SaveBlob::Build(&keys, rev, format, "1.0", upid, aid, kStartSeconds));
    }
    // Takes the value as it is, which lets tests store text that SaveBlob::Build would not
    // produce. The lock returned is the one the server gave to this very write.
    std::string PutCloudRaw(const std::string& value) {
        auto locks = Await(backend->SaveItemsAsync({platform::cloud::CloudWriteItem::Text("save", value)}));
        return locks.at("save");
    }
    // Gives nullopt when the server's answer lacks the key, so "no copy" and "an empty copy" stay
    // different.
    std::optional<std::string> Cloud(const std::string& key) {
        auto items = Await(backend->LoadItemsAsync({key}));
        const auto it = items.find(key);
        return it == items.end() ? std::nullopt : it->second.StringValue();
    }

    // Runs the boot download with the full budget counted from now in game time.
    void Boot(bool askPlayer = false) {
        // Taken before the sync object is built, so both the remaining budget and elapsedMs count
        // from the same moment.
        const double start = loop.time();
        BootCloudSync::ChoiceSettings choice;
        choice.askPlayer = askPlayer;
        choice.appVersion = "1.0";
        choice.requiredRecords = requiredRecords;
        BootCloudSync sync(*backend, state, *store, registry, &loop, choice);
        // The callback returns the milliseconds left, not a deadline: 2.5 s of game time after the
        // start it gives DOWNLOAD_BUDGET_MS - 2500. It is computed anew on each call and goes
        // negative once the budget is spent.
        auto download = sync.DownloadAsync(
            [this, start] { return static_cast<int64_t>(SyncPolicy::DOWNLOAD_BUDGET_MS - (loop.time() - start) * 1000.0); },
            task::CancellationToken::None());
        // 400 frames of 0.1 s are 40 s of game time, the ceiling for one boot in these tests.
        ASSERT_TRUE(Finish(download, 400)) << "the boot download must end within its budget";
        EXPECT_FALSE(download.IsFaulted()) << "it never fails the boot";
        elapsedMs = (loop.time() - start) * 1000.0;
    }

    // Declaration order carries the lifetimes: the scheduler is built from the loop and the state
    // from the store, and the backend is given the loop and the clock. Members are destroyed in
    // reverse, so the backend goes before the things it was handed.
    platform::FrameLoop loop;
    task::Scheduler scheduler{loop};
    platform::ManualClock clock{platform::UtcTime(std::chrono::seconds(kStartSeconds))};
    PersistentRegistry registry;
    std::unique_ptr<platform::prefs::SqlitePreferences> store = platform::prefs::SqlitePreferences::OpenInMemory();
    CloudSaveState state{*store};
    std::unique_ptr<platform::cloud::InProcessCloudBackend> backend;
    std::string player;
    double elapsedMs = 0;
    // Empty by default, which lets most tests use cloud copies holding nothing but coins. A test
    // that fills it must do so before Boot, which copies it into the settings.
    std::vector<std::string> requiredRecords;
};

TEST_F(BootCloudSyncTest, FreshInstallOnAnEmptyCloudIsTheFirstDevice) {
    LocalSave(10, 1);
    // A lock and a revision left over from a key the server no longer has. They must part ways:
    // the lock is dropped, while revision 4 survives so that numbering does not restart.
    state.StoreFetched("stale-lock", 4, "kept");
    Boot();
    EXPECT_EQ(state.bootOutcome, "first-device");
    EXPECT_EQ(Orchardy::Scripts::Core::BootDiagnostics::cloudOutcome, "first-device");
    EXPECT_EQ(state.lastOutcome(), "first-device");
    EXPECT_EQ(state.cloudLock(), "") << "the next upload creates the key";
    EXPECT_EQ(state.rev(), 4) << "the revision is kept";
    EXPECT_TRUE(state.cloudSeenThisSession);
    EXPECT_TRUE(state.serverSaidNoKey);
    EXPECT_FALSE(state.readOnlySession);
    EXPECT_FALSE(state.sessionStartCopy);
    EXPECT_EQ(Local("Coins/_coins"), "10");
}

TEST_F(BootCloudSyncTest, OwnNewerUploadWhoseAnswerWasLostIsAdoptedNotImported) {
    LocalSave(20, 2);
    // The last confirmed upload is revision 1, while the cloud is about to hold revision 2 under a
    // lock this device never received.
    state.MarkUploaded("lock-of-rev-1", 1, player, "uploaded");
    state.SetDirtyNoCommit();
    store->Commit();
    const std::string lock = PutCloud({{"Coins/_coins", "20"}, {"Coins/_gems", "2"}}, 2, player);
    // The remembered envelope is the proof of authorship: it equals the cloud's text exactly, so
    // the boot can take over the lock and revision without importing anything.
    state.RememberSent(*Cloud("save"));
    Boot();
    EXPECT_EQ(state.bootOutcome, "own-upload");
    EXPECT_EQ(state.cloudLock(), lock);
    EXPECT_EQ(state.rev(), 2);
    EXPECT_FALSE(state.dirty()) << "the local save counts as uploaded";
    EXPECT_EQ(state.sessionStartCopy, Cloud("save"));
    EXPECT_FALSE(state.serverSaidNoKey);
}

TEST_F(BootCloudSyncTest, NextRevisionWrittenByAnotherDeviceOfThePlayerIsImportedNotAdopted) {
    // Once one device restored the other's copy both carry the same player and
    // analytics id, so the envelopes agree in every field but their content.
    struct Case {
        const char* name;
        // Decides whether the remembered envelope is the one in the cloud or still that of
        // revision 1. Player, analytics id and revision are the same in both cases and cannot tell
        // them apart.
        bool sentHere;
        std::string outcome;
        std::string coins;
    };
    // Another install's copy over this one's unsent change is settled by
    // experience without a player (a tie keeps the cloud's), above both revisions.
    for (const Case& c : {Case{"another install wrote it", false, "chose-cloud", "21"},
                          Case{"this install sent it and lost the answer", true, "own-upload", "20"}}) {
        SCOPED_TRACE(c.name);
        store->DeleteAll();
        store->Commit();
        LocalSave(20, 2);
        state.MarkUploaded("lock-of-rev-1", 1, player, "uploaded");
        state.RememberSent("the envelope of rev 1");
        state.SetDirtyNoCommit();
        store->Commit();
        PutCloud({{"Coins/_coins", c.sentHere ? "20" : "21"}}, 2, player, 1, "aid-here");
        if (c.sentHere) state.RememberSent(*Cloud("save"));
        Boot();
        EXPECT_EQ(state.bootOutcome, c.outcome);
        EXPECT_EQ(Local("Coins/_coins"), c.coins);
        // An adopted upload keeps its revision 2. A settled conflict is written again above both
        // sides: the device had 1 and the cloud 2, which gives 3.
        EXPECT_EQ(state.rev(), c.sentHere ? 2 : 3);
        EXPECT_FALSE(state.dirty());
    }
}

// The matching lock decides, not the content: the cloud says 1 coin and the device 30, but the
// cloud has not changed since this device recorded it, so there is nothing to import.
TEST_F(BootCloudSyncTest, CloudCopyThisDeviceLastRecordedIsKeptEvenWhenDirty) {
    LocalSave(30, 3);
    const std::string lock = PutCloud({{"Coins/_coins", "1"}}, 7, player);
    state.MarkUploaded(lock, 7, player, "uploaded");
    state.SetDirtyNoCommit();
    store->Commit();
    Boot();
    EXPECT_EQ(state.bootOutcome, "kept");
    EXPECT_EQ(Local("Coins/_coins"), "30");
    EXPECT_TRUE(state.dirty()) << "the local change still waits for its upload";
}

TEST_F(BootCloudSyncTest, AnotherDevicesNewerCopyReplacesTheLocalSave) {
    struct Case {
        const char* name;
        bool localSave;
        bool dirty;
        const char* outcome;
    };
    // A dirty local save whose content equals the cloud's loses nothing.
    for (const Case& c : {Case{"clean", true, false, "applied"}, Case{"dirty, same content", true, true, "applied"},
                          Case{"no local save", false, false, "restored"}}) {
        SCOPED_TRACE(c.name);
        store->DeleteAll();
        store->Commit();
        // The dirty case gets 99 coins and then loses its gems key, leaving exactly the one key
        // the cloud copy holds. The clean case keeps 40 coins and 4 gems, so both the overwrite
        // and the deletion show.
        if (c.localSave) LocalSave(c.dirty ? 99 : 40, 4);
        if (c.dirty) store->DeleteKey("Coins/_gems");
        state.MarkUploaded("lock-this-device-saw", 1, player, "uploaded");
        if (c.dirty) state.SetDirtyNoCommit();
        store->Commit();
        const std::string lock = PutCloud({{"Coins/_coins", "99"}}, 5, player);
        Boot();
        EXPECT_EQ(state.bootOutcome, c.outcome);
        EXPECT_EQ(Local("Coins/_coins"), "99");
        EXPECT_EQ(Local("Coins/_gems"), "<absent>") << "a key the cloud copy lacks is deleted";
        EXPECT_EQ(state.cloudLock(), lock);
        EXPECT_EQ(state.rev(), 5);
        EXPECT_FALSE(state.dirty());
        EXPECT_EQ(state.owner(), player);
        EXPECT_EQ(state.sessionStartCopy, Cloud("save"));
        EXPECT_EQ(Orchardy::Scripts::Core::BootDiagnostics::cloudRev, 5);
    }
}

TEST_F(BootCloudSyncTest, SyncStateOfAnotherPlayerIsResetBeforeTheCloudDecides) {
    LocalSave(50, 5);
    const std::string lock = PutCloud({{"Coins/_coins", "7"}}, 3, player);
    // With the owner ignored, the equal lock would end in "kept", as in the test above. Expecting
    // the cloud's 7 coins shows that the reset comes before the lock is compared.
    state.MarkUploaded(lock, 3, "player-before", "uploaded"); // same lock, but recorded for someone else
    state.MarkDailyStored(12);
    Boot();
    // The outcome keeps both steps: the previous owner first, then what the download did after the
    // reset.
    EXPECT_EQ(state.bootOutcome, "other-player:player-before;applied");
    EXPECT_EQ(state.owner(), player);
    EXPECT_EQ(state.dailyDay(), -1);
    EXPECT_EQ(Local("Coins/_coins"), "7");
}

TEST_F(BootCloudSyncTest, RefusedCloudCopiesLeaveTheLocalSaveAndMakeTheSessionReadOnly) {
    struct Case {
        const char* name;
        std::string upid;
        int32_t format;
        std::string outcome;
    };
    // Each case breaks one thing only: the first has a foreign owner in a supported format, the
    // second has this player as owner (an empty upid stands for the signed-in player) with format
    // 2.
    for (const Case& c : {Case{"another player's copy", "someone-else", 1, "foreign-owner:someone-else"},
                          Case{"a newer format", "", 2, "refused-format:2"}}) {
        SCOPED_TRACE(c.name);
        LocalSave(60, 6);
        PutCloud({{"Coins/_coins", "1"}}, 9, c.upid.empty() ? player : c.upid, c.format);
        Boot();
        EXPECT_EQ(state.bootOutcome, c.outcome);
        EXPECT_TRUE(state.readOnlySession);
        EXPECT_EQ(Local("Coins/_coins"), "60");
    }
}

TEST_F(BootCloudSyncTest, CorruptCloudCopyIsMovedAsideAndTheLocalSaveStays) {
    LocalSave(70, 7);
    state.MarkUploaded("old-lock", 2, player, "uploaded");
    const std::string lock = PutCloudRaw("not an envelope");
    Boot();
    EXPECT_EQ(state.bootOutcome, "corrupt");
    EXPECT_EQ(state.lastOutcome(), "corrupt");
    EXPECT_EQ(Cloud("save_corrupt"), "not an envelope");
    EXPECT_EQ(state.cloudLock(), lock) << "the next upload replaces the corrupt copy";
    // The text has no revision to read, so the device's own 2 stays. Where a damaged copy still
    // shows its revision, the later tests expect that higher number instead.
    EXPECT_EQ(state.rev(), 2);
    EXPECT_EQ(Local("Coins/_coins"), "70");
    EXPECT_TRUE(state.cloudSeenThisSession) << "uploads stay allowed";
    EXPECT_FALSE(state.readOnlySession);
}

TEST_F(BootCloudSyncTest, CloudFailingFastUsesTheBudgetWithBackoffThenGivesUp) {
    LocalSave(80, 8);
    // 2000 ms, 4000 ms, then what is left; the fourth attempt finds no budget.
    const std::vector<std::string> warnings{"load attempt 1 failed, retry in 2000ms", "load attempt 2 failed, retry in 4000ms",
                                            "load attempt 3 failed, retry in", "[CloudSave] unreachable after 4 attempts"};
    // The log is shared by the whole test run, so counts are taken beforehand and only the
    // increase is checked: exactly one more line for each message.
    std::vector<int> before;
    for (const auto& w : warnings) before.push_back(testsupport::LogLinesWith(w));
    backend->SetFaults(Faults([](auto& f) { f.offline = true; }));
    Boot();
    EXPECT_EQ(state.bootOutcome, "unreachable");
    for (size_t i = 0; i < warnings.size(); ++i)
        EXPECT_EQ(testsupport::LogLinesWith(warnings[i]), before[i] + 1) << warnings[i];
    // The allowance of 200 ms is two frames, since time moves in steps of 0.1 s.
    EXPECT_LE(elapsedMs, SyncPolicy::DOWNLOAD_BUDGET_MS + 200.0);
    EXPECT_FALSE(state.cloudSeenThisSession) << "nothing is uploaded in this session";
    EXPECT_EQ(Local("Coins/_coins"), "80");
}

TEST_F(BootCloudSyncTest, CloudThatNeverAnswersEndsTheDownloadWhenTheBudgetIsSpent) {
    const int timeoutBefore = testsupport::LogLinesWith("cloud load: exceeded the budget");
    // The answer would take 60 s, longer than the 40 s Boot is willing to step, so the download
    // can finish only by its own timeout.
    backend->SetFaults(Faults([](auto& f) { f.slowMs = 60'000; }));
    Boot();
    EXPECT_EQ(state.bootOutcome, "unreachable");
    EXPECT_GE(testsupport::LogLinesWith("cloud load: exceeded the budget"), timeoutBefore + 1);
    // Checked from both sides: a silent server must neither be given up on early nor hold the boot
    // past its budget.
    EXPECT_NEAR(elapsedMs, SyncPolicy::DOWNLOAD_BUDGET_MS, 200.0);
    EXPECT_FALSE(state.cloudSeenThisSession);
}

TEST_F(BootCloudSyncTest, PendingHardResetDeletesTheCloudCopiesAndDownloadsNothing) {
    LocalSave(90, 9);
    PutCloud({{"Coins/_coins", "1"}}, 4, player);
    state.MarkHardResetPending();
    Boot();
    EXPECT_EQ(state.bootOutcome, "reset-done");
    EXPECT_FALSE(state.hardResetPending());
    EXPECT_EQ(Cloud("save"), std::nullopt);
    EXPECT_EQ(Local("Coins/_coins"), "90");
    EXPECT_FALSE(state.cloudSeenThisSession);

    // A deletion the backend refuses keeps the mark for the next boot.
    PutCloud({{"Coins/_coins", "1"}}, 4, player);
    state.MarkHardResetPending();
    backend->SetFaults(Faults([](auto& f) { f.failCode = 6; }));
    Boot();
    // The faults are cleared before the checks because Cloud() reads through the same backend and
    // would meet them too.
    backend->SetFaults({});
    EXPECT_EQ(state.bootOutcome, "reset-pending");
    EXPECT_TRUE(state.hardResetPending());
    EXPECT_TRUE(Cloud("save").has_value());
}

// A device that played offline while another uploaded: the boot meets two
// copies that both hold play the other lacks.
class BootChoiceTest : public BootCloudSyncTest {
protected:
    // Leaves the device dirty at revision 9 and the cloud at revision 10 under a lock the device
    // has not seen, so neither copy descends from the other. The wallets, 466 and 31 coins,
    // identify the copies in later checks. Play time is set an hour past the cloud copy's save
    // time.
    void OfflineDay(int deviceXp, int cloudXp) {
        LocalSave(466, 41);
        store->SetString("PlayerProgressService", ProgressRecord(3, deviceXp));
        state.MarkUploaded("lock-before-going-offline", 9, player, "uploaded");
        state.SetDirtyNoCommit();
        state.MarkPlayedNoCommit(kStartSeconds + 3600);
        store->Commit();
        cloudLock = PutCloud({{"Coins/_coins", "31"}, {"PlayerProgressService", ProgressRecord(2, cloudXp)}}, 10, player);
        // Read back from the server so that later comparisons can show the copy is unchanged to
        // the byte.
        cloudEnvelope = *Cloud("save");
    }
    std::optional<SaveBlob> CloudCopy(const char* key) {
        auto value = Cloud(key);
        return value ? std::optional<SaveBlob>(SaveBlob::Parse(value)) : std::nullopt;
    }
    std::string cloudLock;
    std::string cloudEnvelope;
};

TEST_F(BootChoiceTest, WithoutAPlayerTheCopyWithMoreExperienceWinsAndTheOtherIsKept) {
    struct Case {
        const char* name;
        int deviceXp, cloudXp;
        const char* outcome;
        const char* coins;     // the wallet every copy holds afterwards
        const char* prevCoins; // the one kept under save_prev1
    };
    // Experience decides, not the wallet: in the last two cases the device has 466 coins against
    // 31 and still loses, once with less experience and once on a tie.
    for (const Case& c : {Case{"the offline day has more", 500, 140, "chose-device", "466", "31"},
                          Case{"the other device has more", 100, 140, "chose-cloud", "31", "466"},
                          Case{"a tie keeps the cloud's", 140, 140, "chose-cloud", "31", "466"}}) {
        SCOPED_TRACE(c.name);
        store->DeleteAll();
        store->Commit();
        OfflineDay(c.deviceXp, c.cloudXp);
        Boot();
        EXPECT_EQ(state.bootOutcome, c.outcome);
        EXPECT_EQ(Local("Coins/_coins"), c.coins);
        const auto save = CloudCopy("save");
        ASSERT_TRUE(save);
        // The device was at 9 and the cloud at 10, so the settled copy becomes 11 whichever side
        // wins.
        EXPECT_EQ(save->rev, 11) << "the next revision over both";
        EXPECT_EQ(save->keys.at("Coins/_coins"), c.coins);
        const auto prev = CloudCopy("save_prev1");
        ASSERT_TRUE(prev);
        EXPECT_EQ(prev->keys.at("Coins/_coins"), c.prevCoins);
        EXPECT_EQ(state.rev(), 11);
        EXPECT_FALSE(state.dirty());
        EXPECT_NE(state.cloudLock(), cloudLock);
        EXPECT_TRUE(state.previousKeptThisSession);
        EXPECT_FALSE(state.pendingChoice);
    }
}

TEST_F(BootChoiceTest, WithAPlayerNothingMovesUntilTheChoiceAndThenExactlyTheChosenCopyIsEverywhere) {
    for (const ESaveCopy copy : {ESaveCopy::Device, ESaveCopy::Cloud}) {
        SCOPED_TRACE(std::string(ToString(copy)));
        store->DeleteAll();
        store->Commit();
        OfflineDay(500, 140);
        // The second pass finds a save_prev1 left by the first, so the check is that it did not
        // change, not that it is absent.
        const auto prevBefore = Cloud("save_prev1");
        Boot(true);
        EXPECT_EQ(state.bootOutcome, "choice-pending");
        ASSERT_TRUE(state.pendingChoice);
        const SaveChoice& choice = *state.pendingChoice;
        EXPECT_EQ(choice.origin, "boot");
        // The level, experience and day come from ProgressRecord(3, 500), hence day 4. The time is
        // the last play marked by OfflineDay, whereas the cloud summary shows the time written
        // into its envelope.
        EXPECT_EQ(choice.device, (CopySummary{3, 500, 0, 0, 4, kStartSeconds + 3600}));
        EXPECT_EQ(choice.cloud, (CopySummary{2, 140, 0, 0, 3, kStartSeconds}));
        // A kill now leaves both copies where they were: the next start asks again.
        EXPECT_EQ(Local("Coins/_coins"), "466");
        EXPECT_TRUE(state.dirty());
        EXPECT_EQ(state.rev(), 9);
        EXPECT_EQ(state.cloudLock(), "lock-before-going-offline");
        EXPECT_EQ(Cloud("save"), cloudEnvelope);
        EXPECT_EQ(Cloud("save_prev1"), prevBefore);

        SaveChoiceResolver::Settings settings;
        settings.appVersion = "1.0";
        settings.loop = &loop;
        SaveChoiceResolver resolver(*backend, state, *store, registry, settings);
        // Either pick ends in the same shape: the chosen wallet locally and under "save", the
        // other under save_prev1. Picking the device therefore uploads it, and picking the cloud
        // also sets aside the device's 466 coins.
        EXPECT_TRUE(Await(resolver.ResolveAsync(copy, "player", nullptr, task::CancellationToken::None())));
        const char* kept = copy == ESaveCopy::Device ? "466" : "31";
        const char* other = copy == ESaveCopy::Device ? "31" : "466";
        EXPECT_EQ(Local("Coins/_coins"), kept);
        EXPECT_EQ(CloudCopy("save")->keys.at("Coins/_coins"), kept);
        EXPECT_EQ(CloudCopy("save")->rev, 11);
        EXPECT_EQ(CloudCopy("save_prev1")->keys.at("Coins/_coins"), other);
        EXPECT_EQ(state.lastOutcome(), copy == ESaveCopy::Device ? "chose-device" : "chose-cloud");
        EXPECT_FALSE(state.pendingChoice);

        // The next start of this device takes what it uploaded as its own.
        Boot(true);
        // Even with askPlayer set there is no second question, because resolving recorded the lock
        // of the copy it wrote.
        EXPECT_EQ(state.bootOutcome, "kept");
        EXPECT_EQ(Local("Coins/_coins"), kept);
    }
}

TEST_F(BootChoiceTest, AChoiceTheCloudMovedPastIsAskedAgainWithTheNewerCopy) {
    OfflineDay(500, 140);
    Boot(true);
    ASSERT_TRUE(state.pendingChoice);
    // A third device writes before the pick reaches the server.
    PutCloud({{"Coins/_coins", "77"}, {"PlayerProgressService", ProgressRecord(4, 900)}}, 11, player);
    SaveChoiceResolver resolver(*backend, state, *store, registry, {});
    // The pick was made against revision 10 but the cloud now holds 11. Nothing is written; the
    // pending choice is rebuilt from the newer copy, here with 900 experience, so the player
    // decides on what is really there.
    EXPECT_FALSE(Await(resolver.ResolveAsync(ESaveCopy::Device, "player", nullptr, task::CancellationToken::None())));
    ASSERT_TRUE(state.pendingChoice);
    EXPECT_EQ(state.pendingChoice->cloudRev, 11);
    EXPECT_EQ(state.pendingChoice->cloud.totalExperience, 900);
    EXPECT_EQ(Local("Coins/_coins"), "466");
    EXPECT_TRUE(state.dirty());
    // The same pick now matches the cloud. It is written as 12, above the third device's 11, and
    // the copy set aside is that device's 77 coins, not the 31 of the first question.
    EXPECT_TRUE(Await(resolver.ResolveAsync(ESaveCopy::Device, "player", nullptr, task::CancellationToken::None())));
    EXPECT_EQ(CloudCopy("save")->rev, 12);
    EXPECT_EQ(CloudCopy("save_prev1")->keys.at("Coins/_coins"), "77");
}

TEST_F(BootChoiceTest, AChoiceThatCannotBeSentMovesNothing) {
    OfflineDay(500, 140);
    Boot(true);
    ASSERT_TRUE(state.pendingChoice);
    backend->SetFaults(Faults([](auto& f) { f.offline = true; }));
    SaveChoiceResolver resolver(*backend, state, *store, registry, {});
    // Picking the cloud would replace the 466 local coins with 31, so an unchanged wallet shows
    // that the import does not happen when the server cannot be reached.
    EXPECT_FALSE(Await(resolver.ResolveAsync(ESaveCopy::Cloud, "player", nullptr, task::CancellationToken::None())));
    EXPECT_TRUE(state.pendingChoice);
    EXPECT_EQ(Local("Coins/_coins"), "466");
    EXPECT_TRUE(state.dirty());
    EXPECT_EQ(state.rev(), 9);
    // The backend must answer again before the cloud copy can be read for comparison.
    backend->SetFaults({});
    EXPECT_EQ(Cloud("save"), cloudEnvelope);
}

TEST_F(BootCloudSyncTest, ACopyWithAnUnreadableRecordTakesTheCorruptPathAndTheLocalSaveStays) {
    LocalSave(70, 7);
    state.MarkUploaded("old-lock", 2, player, "uploaded");
    // 300 nested arrays, properly closed: well-formed JSON, but no integer for _gems.
    const std::string deep = std::string(300, '[') + std::string(300, ']');
    // The envelope itself is sound and its coins are readable; only the progress record is not,
    // with text where the level belongs. One bad record refuses the whole copy, so the valid 0
    // coins must not arrive either.
    const std::string lock = PutCloud({{"Coins/_coins", "0"}, {"PlayerProgressService", R"({"playerLevel":"x"})"}}, 6, player);
    Boot();
    EXPECT_EQ(state.bootOutcome, "corrupt");
    EXPECT_EQ(Local("Coins/_coins"), "70") << "nothing of the copy was imported";
    EXPECT_EQ(state.cloudLock(), lock);
    EXPECT_EQ(state.rev(), 6) << "the replacement goes above the unreadable copy";
    EXPECT_TRUE(Cloud("save_corrupt"));
    PutCloud({{"Coins/_gems", deep}}, 7, player);
    Boot();
    EXPECT_EQ(state.bootOutcome, "corrupt");
    EXPECT_EQ(Local("Coins/_coins"), "70");
}

TEST_F(BootCloudSyncTest, AFreshDeviceOverAnUnreadableCopyUploadsAboveItsRevision) {
    // The revision and format can be read although the payload cannot. That is enough to take over
    // 10, so the next upload is numbered 11 and not below the copy it replaces.
    const std::string rotten = R"({"rev":10,"format":1,"z":"not base64 gzip"})";
    PutCloudRaw(rotten);
    Boot();
    EXPECT_EQ(state.bootOutcome, "corrupt");
    EXPECT_EQ(state.rev(), 10);
    EXPECT_EQ(SaveBlob::NextRev(state.rev()), 11);
    EXPECT_EQ(Cloud("save_corrupt"), rotten);
}

TEST_F(BootCloudSyncTest, AnUnreadableCopyTooLargeForTheSlotIsKeptCompressed) {
    // Quotes double when the value is written as a JSON string.
    const std::string huge(SaveBlob::MAX_CLOUD_ITEM_BYTES / 2 + 16, '"');
    BootCloudSync sync(*backend, state, *store, registry, &loop);
    Await(sync.KeepCorruptAsideAsync(huge, [] { return int64_t{10000}; }, task::CancellationToken::None()));
    auto items = Await(backend->LoadItemsAsync({"save_corrupt"}));
    ASSERT_TRUE(items.count("save_corrupt")) << "the copy exists somewhere";
    // In this case the slot holds a JSON object instead of the raw text. Undoing Base64 and then
    // gzip must give back every byte.
    const auto packed = nlohmann::json::parse(items.at("save_corrupt").valueJson);
    ASSERT_TRUE(packed.contains("gzipBase64"));
    const auto bytes = platform::codec::Base64::Decode(packed.at("gzipBase64").get<std::string>());
    ASSERT_TRUE(bytes);
    EXPECT_EQ(SaveBlob::Gunzip(*bytes), huge);
}

TEST_F(BootCloudSyncTest, ACopyBelowTheRevisionThisDeviceHadIsNotApplied) {
    LocalSave(20, 2);
    store->SetString("PlayerProgressService", ProgressRecord(2, 100));
    state.MarkUploaded("lock-of-rev-8", 8, player, "uploaded");
    // Revision 1 lies below the 8 this device last recorded, so the copy is refused despite its
    // unknown lock. That lock is still taken over, and the device, clean until now, turns dirty so
    // that its save replaces the copy.
    const std::string lock = PutCloud({{"Coins/_coins", "1"}, {"PlayerProgressService", ProgressRecord(1, 0)}}, 1, player);
    Boot();
    EXPECT_EQ(state.bootOutcome, "older-copy");
    EXPECT_EQ(Local("Coins/_coins"), "20");
    EXPECT_EQ(state.cloudLock(), lock);
    EXPECT_EQ(state.rev(), 8);
    EXPECT_TRUE(state.dirty()) << "the local copy goes up above it";
}

// Experience only grows in play: another device's copy with less of it than
// this device holds (a new game written over an unreadable copy) is weighed
// as two copies are, never applied over the progress on its own.
TEST_F(BootChoiceTest, ACleanDevicesProgressIsNotReplacedByACopyWithLessExperience) {
    for (const bool askPlayer : {false, true}) {
        SCOPED_TRACE(askPlayer ? "windowed" : "headless");
        store->DeleteAll();
        store->Commit();
        LocalSave(181, 12);
        store->SetString("PlayerProgressService", ProgressRecord(2, 110));
        state.MarkUploaded("lock-of-rev-9", 9, player, "uploaded");
        // Revision 10 over a clean 9 would normally be applied. The experience, 0 against the
        // device's 110, is what turns it into a conflict.
        cloudLock = PutCloud({{"Coins/_coins", "21"}, {"PlayerProgressService", ProgressRecord(1, 0)}}, 10, player);
        Boot(askPlayer);
        EXPECT_EQ(Local("Coins/_coins"), "181");
        if (askPlayer) {
            EXPECT_EQ(state.bootOutcome, "choice-pending");
            ASSERT_TRUE(state.pendingChoice);
            EXPECT_EQ(state.pendingChoice->device.totalExperience, 110);
            EXPECT_EQ(CloudCopy("save")->keys.at("Coins/_coins"), "21") << "nothing moves before the choice";
            // The state object is shared with the boot after the loop, so the unanswered choice is
            // cleared here.
            state.pendingChoice.reset();
            continue;
        }
        EXPECT_EQ(state.bootOutcome, "chose-device");
        EXPECT_EQ(CloudCopy("save")->keys.at("Coins/_coins"), "181");
        EXPECT_EQ(CloudCopy("save_prev1")->keys.at("Coins/_coins"), "21") << "the new game stays for support";
        EXPECT_FALSE(state.dirty());
    }
    // A copy with more experience is a later state: applied as before.
    store->DeleteAll();
    LocalSave(181, 12);
    store->SetString("PlayerProgressService", ProgressRecord(2, 110));
    state.MarkUploaded("lock-of-rev-20", 20, player, "uploaded");
    // Here both the revision (21 over 20) and the experience (190 over 110) move forward, so no
    // choice is needed.
    PutCloud({{"Coins/_coins", "240"}, {"PlayerProgressService", ProgressRecord(3, 190)}}, 21, player);
    Boot();
    EXPECT_EQ(state.bootOutcome, "applied");
    EXPECT_EQ(Local("Coins/_coins"), "240");
}

// A copy that lost records is damaged whole, like one with an unreadable record.
TEST_F(BootCloudSyncTest, ACopyWithoutARecordEveryGameHoldsTakesTheCorruptPath) {
    // Both keys must be in a cloud copy from here on. The first case lacks both and the second
    // only the progress record, and either is enough to refuse it.
    requiredRecords = {"Coins/_coins", "PlayerProgressService"};
    struct Case {
        const char* name;
        SaveBlob::KeyMap keys;
    };
    const Case cases[] = {
        {"no records", {}},
        {"no progress record", {{"Coins/_coins", "0"}}},
    };
    int rev = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalSave(127, 9);
        store->SetString("PlayerProgressService", ProgressRecord(4, 300));
        state.MarkUploaded("lock-before", rev, player, "uploaded");
        store->Commit();
        const std::string lock = PutCloud(c.keys, rev + 2, player);
        Boot();
        EXPECT_EQ(state.bootOutcome, "corrupt");
        EXPECT_EQ(Local("Coins/_coins"), "127");
        EXPECT_EQ(Local("PlayerProgressService"), ProgressRecord(4, 300));
        EXPECT_EQ(state.rev(), rev + 2);
        EXPECT_EQ(state.cloudLock(), lock);
        EXPECT_EQ(Cloud("save_corrupt"), Cloud("save")) << "kept aside as it came";
        // Keeps revisions rising between cases: the first has the device at 3 and the cloud at 5,
        // the second 7 and 9. The copy thus stays newer than the device's record and is refused
        // for its missing records, not its revision.
        rev += 4;
    }
}

} // namespace

