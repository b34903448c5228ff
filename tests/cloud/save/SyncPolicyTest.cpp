/*
 * Pins down the rules that decide what a device does with its own save and the cloud's at boot,
 * whether a save is uploaded, which backups are due and how long to wait between attempts. The
 * functions are given plain values, so the tests need no store, backend or clock. Boot cases start
 * from facts that agree and change a few; upload cases switch flags by position, so the order of
 * DecideUpload's arguments matters here.
 */
#include "cloud/save/SyncPolicy.h"

#include <gtest/gtest.h>

using namespace Orchardy::Scripts::Cloud;
using Orchardy::Scripts::Core::ESaveLoadReason;

namespace {

// This device last recorded lock "L5" at rev 5 for player "me", has a save
// and the cloud holds the same copy.
BootFacts Base() {
    // Facts not set here keep their defaults; unchanged, this set decides to Keep.
    BootFacts f;
    f.cloudExists = true;
    f.cloudLock = "L5";
    f.cloudRev = 5;
    f.cloudPid = "me";
    f.cloudFormat = 1;
    f.localLock = "L5";
    f.localRev = 5;
    f.localHasSave = true;
    f.cloudOwner = "me";
    f.currentPlayer = "me";
    return f;
}

} // namespace

TEST(SyncPolicy, BootDecisions) {
    struct Case {
        const char* name;
        void (*change)(BootFacts&);
        EBootAction expected;
    };
    // The rows also fix which rule wins. A pending reset beats another player's copy, and a newer
    // format beats equal locks. Against L5 at rev 5, this player's cloud copy at rev 6 is taken
    // for the device's own upload and adopted, provided a local save exists; rev 9 is applied
    // instead. When the stored owner is not the current player, neither the matching lock nor the
    // dirty mark counts.
    const std::vector<Case> cases{
        {"same lock", [](BootFacts&) {}, EBootAction::Keep},
        {"same lock while dirty", [](BootFacts& f) { f.localDirty = true; }, EBootAction::Keep},
        {"hard reset beats everything", [](BootFacts& f) { f.hardResetPending = true; f.cloudPid = "other"; }, EBootAction::ResetPending},
        {"fresh install, no cloud copy",
         [](BootFacts& f) { f = BootFacts{}; f.currentPlayer = "me"; }, EBootAction::FirstDevice},
        {"fresh install, cloud copy of this player",
         [](BootFacts& f) { f.localLock.reset(); f.localRev = 0; f.localHasSave = false; f.cloudOwner.reset(); },
         EBootAction::ApplyMissingLocal},
        {"another player's copy", [](BootFacts& f) { f.cloudPid = "other"; }, EBootAction::RefuseForeignOwner},
        {"newer format, even with matching locks", [](BootFacts& f) { f.cloudFormat = 2; }, EBootAction::RefuseNewerFormat},
        {"own newer upload", [](BootFacts& f) { f.cloudLock = "L6"; f.cloudRev = 6; }, EBootAction::AdoptOwnUpload},
        {"own rev+1 but no local save", [](BootFacts& f) { f.cloudLock = "L6"; f.cloudRev = 6; f.localHasSave = false; },
         EBootAction::ApplyMissingLocal},
        {"another device newer", [](BootFacts& f) { f.cloudLock = "L9"; f.cloudRev = 9; }, EBootAction::Apply},
        {"another device newer over local changes",
         [](BootFacts& f) { f.cloudLock = "L9"; f.cloudRev = 9; f.localDirty = true; }, EBootAction::ApplyOverDirty},
        {"empty writer neither refuses nor adopts",
         [](BootFacts& f) { f.cloudPid = ""; f.cloudLock = "L6"; f.cloudRev = 6; }, EBootAction::Apply},
        {"state of another player: matching lock no longer keeps",
         [](BootFacts& f) { f.cloudOwner = "old"; }, EBootAction::Apply},
        {"state of another player: its dirty mark does not count",
         [](BootFacts& f) { f.cloudOwner = "old"; f.localDirty = true; f.localRev = 4; }, EBootAction::Apply},
    };
    for (const auto& c : cases) {
        BootFacts facts = Base();
        c.change(facts);
        EXPECT_EQ(SyncPolicy::DecideAtBoot(facts), c.expected) << c.name;
    }
    EXPECT_TRUE(SyncPolicy::Applies(EBootAction::ApplyOverDirty));
    EXPECT_FALSE(SyncPolicy::Applies(EBootAction::AdoptOwnUpload));
    EXPECT_TRUE(SyncPolicy::MakesSessionReadOnly(EBootAction::RefuseNewerFormat));
    EXPECT_FALSE(SyncPolicy::MakesSessionReadOnly(EBootAction::Keep));
}

TEST(SyncPolicy, UploadOnlyForFourReasonsWithTheCloudSeenAndNothingBlocking) {
    // The raw numbers tie this test to the enum's values: renumbering ESaveLoadReason moves the
    // four that upload.
    for (int value = 0; value <= 11; ++value) {
        const auto reason = static_cast<ESaveLoadReason>(value);
        const bool uploads = value == 3 || value == 4 || value == 6 || value == 9;
        EXPECT_EQ(SyncPolicy::DecideUpload(reason, true, false, false, false, false, false, false),
                  uploads ? EUploadAction::Upload : EUploadAction::Skip)
            << value;
    }
    const auto purchase = ESaveLoadReason::Purchase;
    // The last flag postpones the upload instead of dropping it.
    EXPECT_EQ(SyncPolicy::DecideUpload(purchase, true, false, false, false, false, false, true), EUploadAction::UploadWhenIdle);
    EXPECT_EQ(SyncPolicy::DecideUpload(purchase, false, false, false, false, false, false, false), EUploadAction::Skip);
    // The five flags after the first are raised one at a time; one alone is enough to skip.
    for (int blocker = 0; blocker < 5; ++blocker)
        EXPECT_EQ(SyncPolicy::DecideUpload(purchase, true, blocker == 0, blocker == 1, blocker == 2, blocker == 3,
                                           blocker == 4, false),
                  EUploadAction::Skip)
            << blocker;
}

TEST(SyncPolicy, PendingReasonRanking) {
    using R = ESaveLoadReason;
    EXPECT_EQ(SyncPolicy::MoreUrgentPending(R::AppPause, R::AppQuit), R::AppPause);
    EXPECT_EQ(SyncPolicy::MoreUrgentPending(R::GrantReward, R::Purchase), R::Purchase);
    // Purchase wins as second argument above and as first here, so the ranking decides and not the
    // position.
    EXPECT_EQ(SyncPolicy::MoreUrgentPending(R::Purchase, R::AppQuit), R::Purchase);
    EXPECT_EQ(SyncPolicy::MoreUrgentPending(R::GrantReward, R::AppPause), R::AppPause);
}

TEST(SyncPolicy, LocksAndAnswers) {
    // With the flag false an empty lock stays an empty text; with it true, empty and absent both
    // give no lock, and a real one passes unchanged.
    EXPECT_EQ(SyncPolicy::LockFor("", false), std::optional<std::string>(""));
    EXPECT_EQ(SyncPolicy::LockFor(std::nullopt, true), std::nullopt);
    EXPECT_EQ(SyncPolicy::LockFor("", true), std::nullopt);
    EXPECT_EQ(SyncPolicy::LockFor("abc", true), std::optional<std::string>("abc"));
    // An absent lock counts as equal to an empty one; with a different lock the answer is not
    // recorded.
    EXPECT_TRUE(SyncPolicy::ShouldRecordAnswer(std::nullopt, ""));
    EXPECT_TRUE(SyncPolicy::ShouldRecordAnswer("a", "a"));
    EXPECT_FALSE(SyncPolicy::ShouldRecordAnswer("a", "b"));
}

TEST(SyncPolicy, BackupSlotsAndDays) {
    // Days are whole steps of 86400 seconds and slots repeat after seven: second 86399 is still
    // day 0, and day 7 is back in slot 0.
    EXPECT_EQ(SyncPolicy::DailySlotFor(86399), 0);
    EXPECT_EQ(SyncPolicy::DailySlotFor(86400), 1);
    EXPECT_EQ(SyncPolicy::DailySlotFor(7 * 86400), 0);
    EXPECT_EQ(SyncPolicy::DayNumber(1'700'000'000), 19675);
    EXPECT_TRUE(SyncPolicy::ShouldStorePrevious(true, true));
    EXPECT_FALSE(SyncPolicy::ShouldStorePrevious(false, true));
    EXPECT_FALSE(SyncPolicy::ShouldStorePrevious(true, false));
    // -1 is what CloudSaveState reports before any daily copy, so the first one is due; the same
    // day again is not.
    EXPECT_TRUE(SyncPolicy::ShouldStoreDaily(-1, 19675, true));
    EXPECT_FALSE(SyncPolicy::ShouldStoreDaily(19675, 19675, true));
    EXPECT_FALSE(SyncPolicy::ShouldStoreDaily(-1, 19675, false));
}

TEST(SyncPolicy, Backoff) {
    // Each row holds attempt, time left and expected wait in ms. The wait starts at 2000 and
    // doubles up to attempt 7, 2000 * 64 = 128000, where it stays; attempt 0 counts as 1. Time
    // left caps it: attempt 3 would wait 8000 but gets 5000, and negative time gives 0.
    const std::vector<std::tuple<int, int64_t, int64_t>> cases{
        {0, 10000, 2000}, {1, 10000, 2000}, {2, 60000, 4000},     {3, 5000, 5000},
        {4, 60000, 16000}, {7, 200000, 128000}, {9, 200000, 128000}, {2, 0, 0}, {1, -5, 0}};
    for (const auto& [attempt, remaining, expected] : cases)
        EXPECT_EQ(SyncPolicy::NextBackoffMs(attempt, remaining), expected) << attempt << " " << remaining;
}
