#pragma once
#include "core/identity/ICloudSaveState.h"
#include "cloud/save/SaveChoice.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::prefs {
class IPreferences;
}

namespace Orchardy::Scripts::Cloud {

// What the cloud sync remembers: eight keys of the preferences store that
// survive restarts and six values that live for one session. One instance is
// shared by the boot download, the mirror and the hard reset. Every write
// commits the store unless its name says otherwise.
class CloudSaveState final : public ICloudSaveState {
public:
    static constexpr std::string_view LOCK_KEY = "cloud_lock";
    static constexpr std::string_view REV_KEY = "cloud_rev";
    static constexpr std::string_view DIRTY_KEY = "cloud_dirty";
    static constexpr std::string_view OWNER_KEY = "cloud_owner";
    static constexpr std::string_view OUTCOME_KEY = "cloud_last_outcome";
    static constexpr std::string_view CONFLICT_KEY = "cloud_conflict";
    static constexpr std::string_view HARD_RESET_KEY = "hard_reset_pending";
    static constexpr std::string_view DAILY_DAY_KEY = "cloud_daily_day";
    // Digests of the envelopes this install sent lately, newest first. Devices
    // of one player share every field of the envelope once one has restored the
    // other's copy (the analytics id travels inside the save), so only this
    // install's own memory of what it sent tells its uploads from theirs. It is
    // no save key, so it never travels in the cloud copy.
    static constexpr std::string_view SENT_KEY = "cloud_sent";
    static constexpr size_t SENT_KEPT = 8;
    // Unix seconds of the last save that made the local copy dirty: when this
    // device's unsent progress was last played, shown when it meets another copy.
    static constexpr std::string_view PLAYED_AT_KEY = "cloud_played_at";

    static constexpr std::string_view SAVE_KEY = "save";
    static constexpr std::string_view PREV_KEY = "save_prev1";
    static constexpr std::string_view CORRUPT_KEY = "save_corrupt";

    explicit CloudSaveState(platform::prefs::IPreferences& store);

    // ---- persistent, read as their defaults when absent
    std::string cloudLock() const;
    int32_t rev() const;
    bool dirty() const;
    std::string owner() const;
    std::string lastOutcome() const override;
    std::string conflictLock() const;
    bool hardResetPending() const;
    int32_t dailyDay() const;
    // 0 when never marked.
    int64_t playedAt() const;
    // Whether this install sent exactly this envelope text (one of its latest).
    bool SentHere(const std::string& envelope) const;

    // ---- session values, cleared by ResetSession
    bool cloudSeenThisSession = false;
    bool serverSaidNoKey = false;
    bool readOnlySession = false;
    bool conflictThisSession = false;
    std::optional<std::string> sessionStartCopy;
    std::optional<std::string> bootOutcome;
    // Two copies wait for the player's choice; nothing is uploaded meanwhile.
    std::optional<SaveChoice> pendingChoice;
    // The choice's upload put the losing copy under "save_prev1": no later
    // upload of this process writes that slot.
    bool previousKeptThisSession = false;

    // ---- writes
    void StoreFetched(const std::optional<std::string>& cloudLock, int32_t cloudRev, std::string_view outcome);
    void MarkApplied(const std::optional<std::string>& cloudLock, int32_t cloudRev,
                     const std::optional<std::string>& currentPlayer, std::string_view outcome);
    // `laterChangesPending`: the store holds changes the uploaded copy does
    // not; the dirty mark stays, committed in the same transaction.
    void MarkUploaded(const std::optional<std::string>& newLock, int32_t newRev,
                      const std::optional<std::string>& currentPlayer, std::string_view outcome,
                      bool laterChangesPending = false);
    void ResetForOwner(const std::optional<std::string>& newOwner, std::string_view outcome);
    void MarkDailyStored(int32_t day);
    void ForgetDailyMarker();
    void SetOutcome(std::string_view outcome);
    void MarkConflict(const std::optional<std::string>& serverLock);
    // Before the envelope leaves: an upload the cloud accepts while this
    // process dies is still known as this install's at the next boot.
    void RememberSent(const std::string& envelope);
    // Committed with the save in progress.
    void SetDirtyNoCommit();
    void MarkPlayedNoCommit(int64_t unixSeconds);
    void MarkHardResetPending();
    void ClearHardResetPending();
    void ClearAll();
    void ResetSession();

    static std::string DailyKey(int slot);
    // "save", "save_prev1", "save_corrupt" and the seven daily slots.
    static const std::vector<std::string>& BuildAllCloudKeys();
    // The eight local keys, in their table order.
    static const std::vector<std::string>& AllLocalKeys();
    std::string Describe() const;

private:
    void MarkInStep(const std::optional<std::string>& cloudLock, int32_t cloudRev,
                    const std::optional<std::string>& currentPlayer, std::string_view outcome, bool laterChangesPending);
    void Commit();
    std::vector<std::string> SentDigests() const;

    platform::prefs::IPreferences& store_;
};

} // namespace Orchardy::Scripts::Cloud
