/*
 * Runs CloudSaveState against an in-memory preferences store and reads the results back both
 * through its getters and as raw keys. What the class keeps falls into two parts: values written
 * to the store, such as lock, revision and owner, and plain members that last for one session. The
 * fixture tests go through defaults, uploads, conflicts, resets and the list of sent envelopes.
 * The last test instead hands a map full of device-bound keys to SavePort::ImportMap and checks
 * that the store keeps its own values.
 */
#include "cloud/identity/IdentityConfig.h"
#include "cloud/save/CloudSaveState.h"
#include "core/save/PersistentRegistry.h"
#include "core/save/SavePort.h"
#include "platform/prefs/SqlitePreferences.h"
#include "support/LogLines.h"

#include <gtest/gtest.h>

using Orchardy::Scripts::Cloud::CloudSaveState;

class CloudSaveStateTest : public ::testing::Test {
protected:
    std::unique_ptr<platform::prefs::SqlitePreferences> store = platform::prefs::SqlitePreferences::OpenInMemory();
    // Declared after `store` because it is built from it: members are initialised in declaration
    // order, and the other order would dereference a pointer not yet set.
    CloudSaveState state{*store};
};

TEST_F(CloudSaveStateTest, FreshInstallReadsDefaults) {
    EXPECT_EQ(state.cloudLock(), "");
    EXPECT_EQ(state.rev(), 0);
    EXPECT_FALSE(state.dirty());
    EXPECT_EQ(state.owner(), "");
    EXPECT_EQ(state.lastOutcome(), "");
    EXPECT_EQ(state.conflictLock(), "");
    EXPECT_FALSE(state.hardResetPending());
    // -1 stands for no day stored, since 0 would be a day number of its own.
    EXPECT_EQ(state.dailyDay(), -1);
    // Absent locks print as "none", while an absent owner or outcome leaves the text after the
    // equals sign blank.
    EXPECT_EQ(state.Describe(), "rev=0 lock=none dirty=False owner= outcome= conflict=none resetPending=False "
                                "dailyDay=-1 seen=False noKey=False readOnly=False conflictNow=False");
}

TEST_F(CloudSaveStateTest, FlagsAreTrueOnlyForExactlyOne) {
    store->SetInt("cloud_dirty", 2);
    store->SetInt("hard_reset_pending", 2);
    EXPECT_FALSE(state.dirty());
    EXPECT_FALSE(state.hardResetPending());
    state.SetDirtyNoCommit();
    EXPECT_TRUE(state.dirty());
    EXPECT_TRUE(store->HasPendingChanges()) << "the dirty mark rides on the save's own commit";
}

TEST_F(CloudSaveStateTest, UploadClearsDirtyAndConflictAndOwnerChangeForgetsLockAndDay) {
    state.SetDirtyNoCommit();
    state.MarkConflict("server-lock");
    EXPECT_EQ(state.conflictLock(), "server-lock");
    EXPECT_EQ(state.lastOutcome(), "conflict");
    state.MarkDailyStored(19000);

    // One call replaces lock, revision, owner and outcome, drops the dirty mark and the conflict
    // key, and leaves nothing uncommitted.
    state.MarkUploaded("lock-2", 2, "player-a", "uploaded");
    EXPECT_FALSE(store->HasPendingChanges());
    EXPECT_EQ(state.cloudLock(), "lock-2");
    EXPECT_EQ(state.rev(), 2);
    EXPECT_FALSE(state.dirty());
    EXPECT_EQ(state.owner(), "player-a");
    EXPECT_FALSE(store->HasKey("cloud_conflict"));

    // A lock and revision belong to one player's cloud copy, so for player-b revision 2 falls back
    // to 0, and the lock and daily-day keys are removed, not blanked.
    state.ResetForOwner("player-b", "other-player:player-a");
    EXPECT_FALSE(store->HasKey("cloud_lock"));
    EXPECT_FALSE(store->HasKey("cloud_daily_day"));
    EXPECT_EQ(state.rev(), 0);
    EXPECT_EQ(state.owner(), "player-b");
    EXPECT_EQ(state.lastOutcome(), "other-player:player-a");
}

TEST_F(CloudSaveStateTest, HardResetMarksAndClearAllLeavesNoKey) {
    state.MarkHardResetPending();
    EXPECT_TRUE(state.hardResetPending());
    EXPECT_EQ(state.lastOutcome(), "reset-pending");
    state.ClearHardResetPending();
    EXPECT_FALSE(store->HasKey("hard_reset_pending"));
    EXPECT_EQ(state.lastOutcome(), "reset-done");

    state.MarkUploaded("l", 1, "p", "uploaded");
    state.MarkDailyStored(3);
    state.MarkConflict(std::nullopt);
    state.ClearAll();
    EXPECT_TRUE(store->Keys().empty());
}

TEST_F(CloudSaveStateTest, RemembersTheLatestSentEnvelopesCommittedAndOnlyThose) {
    EXPECT_FALSE(state.SentHere("envelope-0"));
    for (int i = 0; i < 10; ++i) state.RememberSent("envelope-" + std::to_string(i));
    EXPECT_FALSE(store->HasPendingChanges()) << "known before the envelope leaves, even if the process dies then";
    // The limit counts from the newest end. The steps below fit a limit of eight: envelopes 2 to 9
    // are held, 0 and 1 are gone.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(state.SentHere("envelope-" + std::to_string(i)), i >= 10 - static_cast<int>(CloudSaveState::SENT_KEPT))
            << "envelope-" << i;
    EXPECT_FALSE(state.SentHere("envelope-9 ")) << "the exact text, not a look-alike";

    // Sending one again keeps it once, as the newest: the next new one pushes
    // out the oldest other.
    state.RememberSent("envelope-2");
    // The second call finds envelope-2 already the newest. Stored twice, it would run the list
    // over its limit and push out envelope-3. After envelope-10 the order is 4 to 9, then 2, then
    // 10.
    state.RememberSent("envelope-2");
    EXPECT_TRUE(state.SentHere("envelope-3")) << "a repeat takes no second place";
    state.RememberSent("envelope-10");
    EXPECT_TRUE(state.SentHere("envelope-2"));
    EXPECT_FALSE(state.SentHere("envelope-3"));
    EXPECT_TRUE(state.SentHere("envelope-4"));

    state.ClearAll();
    EXPECT_FALSE(state.SentHere("envelope-2"));
    EXPECT_FALSE(store->HasKey(CloudSaveState::SENT_KEY));
}

TEST_F(CloudSaveStateTest, ResetSessionClearsOnlyTheSession) {
    state.StoreFetched("lock", 4, "kept");
    state.cloudSeenThisSession = state.serverSaidNoKey = state.readOnlySession = state.conflictThisSession = true;
    state.sessionStartCopy = "copy";
    state.bootOutcome = "kept";
    state.ResetSession();
    EXPECT_FALSE(state.cloudSeenThisSession || state.serverSaidNoKey || state.readOnlySession || state.conflictThisSession);
    EXPECT_FALSE(state.sessionStartCopy || state.bootOutcome);
    EXPECT_EQ(state.cloudLock(), "lock");
}

TEST(CloudSaveStateKeys, TenCloudKeys) {
    // The current save, save_prev1, save_corrupt and seven daily slots make ten; the comparison
    // covers their order too.
    EXPECT_EQ(CloudSaveState::BuildAllCloudKeys(),
              (std::vector<std::string>{"save", "save_prev1", "save_corrupt", "save_d0", "save_d1", "save_d2", "save_d3",
                                        "save_d4", "save_d5", "save_d6"}));
}

// A copy of the save from another device (or a tampered one) carries keys of
// that device: none of them may replace this device's identity, cloud state
// or boot counters, while the progress and unknown keys it carries land.
TEST(CloudSaveImport, AHostileMapWritesNoKeyOfThisDevice) {
    using Orchardy::Scripts::Core::SavePort;
    using Orchardy::Scripts::Core::Identity::IdentityConfig;
    auto store = platform::prefs::SqlitePreferences::OpenInMemory();
    const std::string_view deviceKeys[] = {
        IdentityConfig::RESOLVED_FOR_KEY,   IdentityConfig::DEVICE_OVERRIDE_KEY, IdentityConfig::ENVIRONMENT_OVERRIDE_KEY,
        IdentityConfig::VIEW_ONLY_KEY,      CloudSaveState::LOCK_KEY,            CloudSaveState::REV_KEY,
        CloudSaveState::DIRTY_KEY,          CloudSaveState::OWNER_KEY,           CloudSaveState::OUTCOME_KEY,
        CloudSaveState::CONFLICT_KEY,       CloudSaveState::HARD_RESET_KEY,      CloudSaveState::DAILY_DAY_KEY,
        CloudSaveState::SAVE_KEY,           CloudSaveState::PREV_KEY,            CloudSaveState::CORRUPT_KEY,
        "boot_launch_num",                  "cloud_player_id"};
    SavePort::SaveMap hostile = {{"WalletService/_coins", "9"}, {"RetiredService/_old", "1"}};
    for (std::string_view key : deviceKeys) {
        store->SetString(std::string(key), "mine");
        hostile[std::string(key)] = "theirs";
    }
    // This test registers no service, so both progress keys have to land without one.
    Orchardy::Scripts::Core::PersistentRegistry registry;
    // Earlier tests may have logged; clearing first lets the count below be exactly one refusal
    // per key.
    platform::Log::ClearRecent();

    // The version 3 travels as an argument beside the map and ends up under SaveVersion.
    SavePort::ImportMap(*store, hostile, 3, registry);

    for (std::string_view key : deviceKeys) {
        EXPECT_EQ(store->GetString(std::string(key)), "mine") << key;
        EXPECT_EQ(testsupport::LogLinesWith("import refused '" + std::string(key) + "'"), 1) << key;
    }
    EXPECT_EQ(store->GetString("WalletService/_coins"), "9");
    EXPECT_EQ(store->GetString("RetiredService/_old"), "1") << "unknown keys are still kept";
    EXPECT_EQ(store->GetInt("SaveVersion"), 3);
}
