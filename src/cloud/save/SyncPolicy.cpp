/*
 * Turns facts about the local save, the cloud copy and the session into decisions, with no I/O and
 * no stored state. DecideAtBoot picks the boot action, which Applies and MakesSessionReadOnly
 * classify; the upload functions decide whether a copy goes out, under which lock, with which
 * backups and after what delay.
 */
#include "cloud/save/SyncPolicy.h"

#include <algorithm>

namespace Orchardy::Scripts::Cloud {

using Core::ESaveLoadReason;

namespace {

// AppPause, AppQuit, GrantReward and Purchase.
constexpr unsigned kUploadReasonMask = 0x258;

bool NonEmpty(const std::optional<std::string>& text) { return text && !text->empty(); }

bool SameText(const std::optional<std::string>& a, const std::optional<std::string>& b) {
    return a.value_or("") == b.value_or("");
}

} // namespace

std::string_view ToString(EBootAction action) {
    switch (action) {
    case EBootAction::ResetPending: return "ResetPending";
    case EBootAction::FirstDevice: return "FirstDevice";
    case EBootAction::RefuseForeignOwner: return "RefuseForeignOwner";
    case EBootAction::RefuseNewerFormat: return "RefuseNewerFormat";
    case EBootAction::AdoptOwnUpload: return "AdoptOwnUpload";
    case EBootAction::ApplyMissingLocal: return "ApplyMissingLocal";
    case EBootAction::Keep: return "Keep";
    case EBootAction::Apply: return "Apply";
    case EBootAction::ApplyOverDirty: return "ApplyOverDirty";
    }
    return "Unknown";
}

EBootAction SyncPolicy::DecideAtBoot(BootFacts facts) {
    // The first matching test wins, so the order is part of the policy. The facts are a by-value
    // copy, so clearing fields below does not reach the caller.
    if (facts.hardResetPending) return EBootAction::ResetPending;
    if (NonEmpty(facts.cloudOwner) && !SameText(facts.cloudOwner, facts.currentPlayer)) {
        // The sync memory belongs to another player: it says nothing about this one's copy.
        facts.localLock.reset();
        facts.localRev = 0;
        facts.localDirty = false;
    }
    if (!facts.cloudExists) return EBootAction::FirstDevice;
    if (NonEmpty(facts.cloudPid) && !SameText(facts.cloudPid, facts.currentPlayer)) return EBootAction::RefuseForeignOwner;
    if (facts.clientFormat < facts.cloudFormat) return EBootAction::RefuseNewerFormat;
    // An unchanged lock means the cloud copy is the one this device last knew, so there is nothing
    // to import even when local play is unsent.
    if (NonEmpty(facts.localLock) && SameText(facts.localLock, facts.cloudLock)) return EBootAction::Keep;
    // The player's own copy exactly one revision ahead, such as local 7 and cloud 8, is taken for
    // this device's upload. Widening to 64 bits keeps localRev + 1 from overflowing at the largest
    // int32.
    if (NonEmpty(facts.cloudPid) && SameText(facts.cloudPid, facts.currentPlayer) &&
        static_cast<int64_t>(facts.cloudRev) == static_cast<int64_t>(facts.localRev) + 1 && facts.localHasSave)
        return EBootAction::AdoptOwnUpload;
    if (!facts.localHasSave) return EBootAction::ApplyMissingLocal;
    return facts.localDirty ? EBootAction::ApplyOverDirty : EBootAction::Apply;
}

bool SyncPolicy::Applies(EBootAction action) {
    return action == EBootAction::ApplyMissingLocal || action == EBootAction::Apply ||
           action == EBootAction::ApplyOverDirty;
}

bool SyncPolicy::MakesSessionReadOnly(EBootAction action) {
    return action == EBootAction::RefuseForeignOwner || action == EBootAction::RefuseNewerFormat;
}

EUploadAction SyncPolicy::DecideUpload(ESaveLoadReason reason, bool cloudSeenThisSession, bool readOnlySession,
                                       bool conflictThisSession, bool saveDisabled, bool hardResetPending,
                                       bool viewOnly, bool inFlight) {
    const int value = static_cast<int>(reason);
    // The mask 0x258 has bits 3, 4, 6 and 9 set, so value 6 uploads and 5 does not. The range test
    // comes first because shifting by a negative or too large count is undefined.
    const bool uploadReason = value >= 0 && value <= 9 && ((kUploadReasonMask >> value) & 1u) != 0;
    if (!uploadReason || !cloudSeenThisSession) return EUploadAction::Skip;
    if (readOnlySession || conflictThisSession || saveDisabled || hardResetPending || viewOnly) return EUploadAction::Skip;
    return inFlight ? EUploadAction::UploadWhenIdle : EUploadAction::Upload;
}

int SyncPolicy::UploadUrgency(ESaveLoadReason reason) {
    switch (reason) {
    case ESaveLoadReason::Purchase: return 3;
    case ESaveLoadReason::AppPause:
    case ESaveLoadReason::AppQuit: return 2;
    default: return 1;
    }
}

ESaveLoadReason SyncPolicy::MoreUrgentPending(ESaveLoadReason queued, ESaveLoadReason arriving) {
    // On equal urgency the queued reason stays.
    return UploadUrgency(arriving) > UploadUrgency(queued) ? arriving : queued;
}

// Unlike in SameText, absent and empty differ here: nullopt is returned only when the server said
// there is no key, an empty string when no lock is held and the server has not said so.
std::optional<std::string> SyncPolicy::LockFor(const std::optional<std::string>& storedLock, bool serverSaidNoKey) {
    if (NonEmpty(storedLock)) return storedLock;
    if (serverSaidNoKey) return std::nullopt;
    return std::string();
}

bool SyncPolicy::ShouldRecordAnswer(const std::optional<std::string>& sentLock,
                                    const std::optional<std::string>& heldLock) {
    return SameText(sentLock, heldLock);
}

bool SyncPolicy::ShouldStorePrevious(bool firstUploadThisSession, bool haveSessionStartCopy) {
    return firstUploadThisSession && haveSessionStartCopy;
}

bool SyncPolicy::ShouldStoreDaily(int32_t lastStoredDay, int32_t todayDay, bool haveSessionStartCopy) {
    // A step back to an earlier day counts as a change too.
    return haveSessionStartCopy && lastStoredDay != todayDay;
}

int32_t SyncPolicy::DayNumber(int64_t unixSeconds) { return static_cast<int32_t>(unixSeconds / SECONDS_PER_DAY); }

int SyncPolicy::DailySlotFor(int64_t unixSeconds) { return DayNumber(unixSeconds) % DAILY_SLOTS; }

int64_t SyncPolicy::NextBackoffMs(int attempt, int64_t remainingMs) {
    if (remainingMs < 1) return 0;
    // The delay doubles from 2000 ms and levels off at 128000 from attempt 7 on; attempt 3 gives
    // 8000, or 5000 when just 5000 remain.
    const int shift = std::clamp(attempt - 1, 0, 6);
    return std::min<int64_t>(int64_t{2000} << shift, remainingMs);
}

} // namespace Orchardy::Scripts::Cloud
