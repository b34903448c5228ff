/*
 * Keeps the sync's bookkeeping in the preferences store and changes it one transition at a time.
 * The getters read the store on each call, so there is no cached copy to fall out of step. A
 * transition sets its keys first and commits once at the end, so related values such as lock and
 * revision go out together. The session values are plain members that the store does not hold:
 * ResetSession clears them, while ClearAll leaves them alone.
 */
#include "cloud/save/CloudSaveState.h"

#include "cloud/save/SyncPolicy.h"
#include "platform/codec/Hasher.h"
#include "platform/prefs/IPreferences.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

namespace Orchardy::Scripts::Cloud {

namespace {
const char* TrueFalse(bool value) { return value ? "True" : "False"; }
std::string NoneIfEmpty(const std::string& text) { return text.empty() ? "none" : text; }
} // namespace

CloudSaveState::CloudSaveState(platform::prefs::IPreferences& store) : store_(store) {}

std::string CloudSaveState::cloudLock() const { return store_.GetString(LOCK_KEY, ""); }
// A stored number outside the revisions is held at the nearest one, never wrapped.
int32_t CloudSaveState::rev() const {
    // A stored 3000000000 reads as 2147483647 and -5 as 0. The clamp works in 64 bits and must
    // come before the narrowing cast.
    return static_cast<int32_t>(std::clamp<int64_t>(store_.GetInt(REV_KEY, 0), 0, std::numeric_limits<int32_t>::max()));
}
bool CloudSaveState::dirty() const { return store_.GetInt(DIRTY_KEY, 0) == 1; }
std::string CloudSaveState::owner() const { return store_.GetString(OWNER_KEY, ""); }
std::string CloudSaveState::lastOutcome() const { return store_.GetString(OUTCOME_KEY, ""); }
std::string CloudSaveState::conflictLock() const { return store_.GetString(CONFLICT_KEY, ""); }
bool CloudSaveState::hardResetPending() const { return store_.GetInt(HARD_RESET_KEY, 0) == 1; }
// The default of -1 means that no day is stored, which keeps it apart from a stored day 0.
int32_t CloudSaveState::dailyDay() const { return static_cast<int32_t>(store_.GetInt(DAILY_DAY_KEY, -1)); }

// Compares digests of the whole text, so an envelope that differs in a single byte does not match.
bool CloudSaveState::SentHere(const std::string& envelope) const {
    const std::vector<std::string> digests = SentDigests();
    return std::find(digests.begin(), digests.end(), platform::codec::Hasher::Sha256Hex(envelope)) != digests.end();
}

std::vector<std::string> CloudSaveState::SentDigests() const {
    std::vector<std::string> digests;
    const std::string stored = store_.GetString(SENT_KEY, "");
    for (size_t start = 0; start < stored.size();) {
        // After the last digest find returns npos, which min brings down to the text's size; start
        // then lands one past the end and the loop stops. Empty pieces are dropped, so "a,,b"
        // gives a and b.
        const size_t end = std::min(stored.find(',', start), stored.size());
        if (end > start) digests.push_back(stored.substr(start, end - start));
        start = end + 1;
    }
    return digests;
}

// Puts the new digest in front and drops its earlier entry: with "a,b,c" stored, sending b again
// gives "b,a,c".
void CloudSaveState::RememberSent(const std::string& envelope) {
    const std::string digest = platform::codec::Hasher::Sha256Hex(envelope);
    std::string joined = digest;
    // Starts at one because the new digest takes a place itself; with eight others stored, the
    // oldest falls out.
    size_t kept = 1;
    for (const std::string& older : SentDigests()) {
        if (kept == SENT_KEPT) break;
        if (older == digest) continue;
        joined += "," + older;
        ++kept;
    }
    store_.SetString(SENT_KEY, joined);
    Commit();
}

// Notes which copy the cloud holds without claiming that the local save matches it: the dirty
// mark, the owner and the conflict lock stay as they were.
void CloudSaveState::StoreFetched(const std::optional<std::string>& cloudLock, int32_t cloudRev,
                                  std::string_view outcome) {
    store_.SetString(LOCK_KEY, cloudLock.value_or(""));
    store_.SetInt(REV_KEY, cloudRev);
    store_.SetString(OUTCOME_KEY, outcome);
    Commit();
}

void CloudSaveState::MarkApplied(const std::optional<std::string>& cloudLock, int32_t cloudRev,
                                 const std::optional<std::string>& currentPlayer, std::string_view outcome) {
    // The local save now is the cloud copy, so nothing is left to send and the dirty mark goes.
    MarkInStep(cloudLock, cloudRev, currentPlayer, outcome, false);
}

// Shared end of applying and uploading: afterwards local save and cloud copy agree, apart from any
// later changes the dirty mark stands for. An absent lock is stored as empty text, which cloudLock
// also returns for a missing key.
void CloudSaveState::MarkInStep(const std::optional<std::string>& cloudLock, int32_t cloudRev,
                                const std::optional<std::string>& currentPlayer, std::string_view outcome,
                                bool laterChangesPending) {
    store_.SetString(LOCK_KEY, cloudLock.value_or(""));
    store_.SetInt(REV_KEY, cloudRev);
    store_.SetInt(DIRTY_KEY, laterChangesPending ? 1 : 0);
    store_.SetString(OWNER_KEY, currentPlayer.value_or(""));
    store_.SetString(OUTCOME_KEY, outcome);
    // Being in step settles an earlier conflict, so conflictLock must not go on reporting it.
    store_.DeleteKey(CONFLICT_KEY);
    Commit();
}

void CloudSaveState::MarkUploaded(const std::optional<std::string>& newLock, int32_t newRev,
                                  const std::optional<std::string>& currentPlayer, std::string_view outcome,
                                  bool laterChangesPending) {
    MarkInStep(newLock, newRev, currentPlayer, outcome, laterChangesPending);
}

// Starts the bookkeeping over for another player: no lock, revision 0 and nothing to send. The
// conflict lock, the sent digests and a pending hard reset are not touched.
void CloudSaveState::ResetForOwner(const std::optional<std::string>& newOwner, std::string_view outcome) {
    store_.DeleteKey(LOCK_KEY);
    store_.SetInt(REV_KEY, 0);
    store_.SetInt(DIRTY_KEY, 0);
    store_.SetString(OWNER_KEY, newOwner.value_or(""));
    store_.SetString(OUTCOME_KEY, outcome);
    // Otherwise dailyDay would go on reporting the previous owner's day for the new one.
    store_.DeleteKey(DAILY_DAY_KEY);
    Commit();
}

void CloudSaveState::MarkDailyStored(int32_t day) {
    store_.SetInt(DAILY_DAY_KEY, day);
    Commit();
}

void CloudSaveState::ForgetDailyMarker() {
    store_.DeleteKey(DAILY_DAY_KEY);
    Commit();
}

void CloudSaveState::SetOutcome(std::string_view outcome) {
    store_.SetString(OUTCOME_KEY, outcome);
    Commit();
}

// Lock, revision and dirty mark keep their values from before the conflict. The session flag
// conflictThisSession is not set here.
void CloudSaveState::MarkConflict(const std::optional<std::string>& serverLock) {
    store_.SetString(CONFLICT_KEY, serverLock.value_or(""));
    store_.SetString(OUTCOME_KEY, "conflict");
    Commit();
}

void CloudSaveState::SetDirtyNoCommit() { store_.SetInt(DIRTY_KEY, 1); }

void CloudSaveState::MarkPlayedNoCommit(int64_t unixSeconds) { store_.SetInt(PLAYED_AT_KEY, unixSeconds); }

int64_t CloudSaveState::playedAt() const { return store_.GetInt(PLAYED_AT_KEY, 0); }

// The mark is kept in the store, so hardResetPending still reports it after a restart until it is
// cleared.
void CloudSaveState::MarkHardResetPending() {
    store_.SetInt(HARD_RESET_KEY, 1);
    store_.SetString(OUTCOME_KEY, "reset-pending");
    Commit();
}

void CloudSaveState::ClearHardResetPending() {
    store_.DeleteKey(HARD_RESET_KEY);
    store_.SetString(OUTCOME_KEY, "reset-done");
    Commit();
}

// Also forgets a pending hard reset, whose key is in the list. The digests and the played time are
// outside that list and need their own deletes, as would any further key kept out of it.
void CloudSaveState::ClearAll() {
    for (const auto& key : AllLocalKeys()) store_.DeleteKey(key);
    store_.DeleteKey(SENT_KEY);
    store_.DeleteKey(PLAYED_AT_KEY);
    Commit();
}

// Touches no stored key. A new session member has to be added here by hand, or its value carries
// over into the next session.
void CloudSaveState::ResetSession() {
    cloudSeenThisSession = false;
    serverSaidNoKey = false;
    readOnlySession = false;
    conflictThisSession = false;
    sessionStartCopy.reset();
    bootOutcome.reset();
    pendingChoice.reset();
    previousKeptThisSession = false;
}

std::string CloudSaveState::DailyKey(int slot) { return "save_d" + std::to_string(slot); }

// Built once, on the first call; the daily part follows DAILY_SLOTS, counting from "save_d0".
const std::vector<std::string>& CloudSaveState::BuildAllCloudKeys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> all{std::string(SAVE_KEY), std::string(PREV_KEY), std::string(CORRUPT_KEY)};
        for (int slot = 0; slot < SyncPolicy::DAILY_SLOTS; ++slot) all.push_back(DailyKey(slot));
        return all;
    }();
    return keys;
}

const std::vector<std::string>& CloudSaveState::AllLocalKeys() {
    static const std::vector<std::string> keys{
        std::string(LOCK_KEY),     std::string(REV_KEY),      std::string(DIRTY_KEY),      std::string(OWNER_KEY),
        std::string(OUTCOME_KEY),  std::string(CONFLICT_KEY), std::string(HARD_RESET_KEY), std::string(DAILY_DAY_KEY)};
    return keys;
}

// Empty locks are shown as "none", but an empty owner or outcome leaves nothing after its equals
// sign.
std::string CloudSaveState::Describe() const {
    return fmt::format("rev={} lock={} dirty={} owner={} outcome={} ", rev(), NoneIfEmpty(cloudLock()),
                       TrueFalse(dirty()), owner(), lastOutcome()) +
           fmt::format("conflict={} resetPending={} dailyDay={} ", NoneIfEmpty(conflictLock()),
                       TrueFalse(hardResetPending()), dailyDay()) +
           fmt::format("seen={} noKey={} readOnly={} conflictNow={}", TrueFalse(cloudSeenThisSession),
                       TrueFalse(serverSaidNoKey), TrueFalse(readOnlySession), TrueFalse(conflictThisSession));
}

// A refused commit is logged by the store and retried by its next commit.
void CloudSaveState::Commit() { store_.Commit(); }

} // namespace Orchardy::Scripts::Cloud
