/*
 * Sends the local save to the cloud after saves made for a reward, a purchase, a pause or a quit,
 * and settles uploads the server refuses. A save event passes the sync policy and then starts an
 * upload, waits in a single pending slot, or is dropped. Each upload exports the store, wraps it
 * in an envelope with the next revision and posts it under the last known write lock, so that
 * another device's write shows up as a refusal. The dirty mark in the shared state is set before
 * the save is committed, so an upload that fails or is held back can be taken up by a later run.
 * Initialize has to run before any save event is heard.
 */
#include "cloud/save/CloudSaveMirror.h"

#include "analytics/messages/CloudSaveBootAnalyticMessage.h"
#include "analytics/messages/CloudSaveUploadRejectedAnalyticMessage.h"
#include "core/identity/IIdentityState.h"
#include "cloud/save/BootCloudSync.h"
#include "cloud/save/CloudSaveRest.h"
#include "cloud/save/CloudSaveState.h"
#include "cloud/save/CopyDamage.h"
#include "cloud/save/ErrorText.h"
#include "cloud/save/SaveBlob.h"
#include "cloud/save/SaveBlobException.h"
#include "cloud/save/SaveChoiceResolver.h"
#include "cloud/save/SyncPolicy.h"
#include "core/save/ISaveService.h"
#include "core/save/RescueCopy.h"
#include "core/save/SavePort.h"
#include "core/time/ServerTime.h"
#include "platform/cloud_backend/CloudException.h"
#include "platform/cloud_backend/ICloudBackend.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/prefs/IPreferences.h"
#include "platform/rx/MessageBroker.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/Waits.h"
#include "core/reporting/DebugExtension.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::Cloud {

using Core::ESaveLoadReason;
using namespace Analytics::AnalyticMessages::Global;

namespace {

const std::string kSaveKey(CloudSaveState::SAVE_KEY);
// In seconds, because it is compared with RealSeconds(); the policy constant is in milliseconds.
constexpr double kMinExitUploadIntervalSeconds = SyncPolicy::MIN_EXIT_UPLOAD_INTERVAL_MS / 1000.0;

bool IsExit(ESaveLoadReason reason) { return reason == ESaveLoadReason::AppPause || reason == ESaveLoadReason::AppQuit; }

// The reasons that set the dirty mark in HandleBeforeCommit, and the ones UploadAsync lets a
// queued upload restart for.
bool IsUploadReason(ESaveLoadReason reason) {
    return IsExit(reason) || reason == ESaveLoadReason::GrantReward || reason == ESaveLoadReason::Purchase;
}

std::vector<platform::cloud::CloudWriteItem> ForBackend(const std::vector<CloudSaveRest::Item>& batch) {
    std::vector<platform::cloud::CloudWriteItem> items;
    for (const auto& item : batch) items.push_back(platform::cloud::CloudWriteItem::Text(item.key, item.value, item.writeLock));
    return items;
}

} // namespace

// One upload attempt: what was built and sent.
struct CloudSaveMirror::Attempt {
    // Identity of the played content, without revision or time, so two envelopes of the same
    // progress compare equal.
    std::string contentKey;
    // The lock the save is sent over. Absent means the server has said there is no such key;
    // present but empty stops the upload.
    std::optional<std::string> sentLock;
    int32_t rev = 0;
    std::string pid;
    std::string envelope;
    // Set when the batch also fills a daily slot; the day is recorded in the state after the
    // server has accepted the batch.
    std::optional<int32_t> dailyDay;
};

CloudSaveMirror::CloudSaveMirror(Core::ISaveService& saveService, CloudSaveState& state,
                                 platform::cloud::ICloudBackend& backend, platform::prefs::IPreferences& store,
                                 const Core::PersistentRegistry& registry, Settings settings)
    : _saveService(saveService), state_(state), backend_(backend), store_(store), registry_(registry),
      settings_(std::move(settings)) {}

// The flag is cleared before anything else: upload coroutines hold their own reference to it, and
// one that resumes after this point reads false and leaves without touching members that are gone.
CloudSaveMirror::~CloudSaveMirror() {
    *_alive = false;
    Dispose();
}

void CloudSaveMirror::Initialize() {
    try {
        // The copy is taken before the subscriptions exist, so it holds the save as the session
        // found it. One already present in the state is kept, and a store without any save yields
        // none.
        if (!state_.sessionStartCopy && Core::SavePort::HasAnySave(store_, registry_)) {
            const auto map = Core::SavePort::ExportReadableMap(store_, registry_, rescue_.get(), &readableTexts_);
            const int stored = Core::SavePort::storedFormat(store_);
            // Stored formats below 2 are all written as 1: a stored 0 becomes 1, while a stored 3
            // stays 3.
            state_.sessionStartCopy = SaveBlob::Build(&map, state_.rev(), stored >= 2 ? stored : 1,
                                                      settings_.appVersion, PlayerId(), AnalyticsId(), NowUnixSeconds());
        }
        ReportBootOutcome();
        // Both events are needed: the first marks the state while the save can still carry the
        // mark to disk, the second uploads what has then been stored.
        subscriptions_.Add(_saveService.onBeforeCommit().Subscribe([this](ESaveLoadReason r) { HandleBeforeCommit(r); }));
        subscriptions_.Add(_saveService.onSaved().Subscribe([this](ESaveLoadReason r) { HandleSaved(r); }));
        // A change of an earlier run that never reached the cloud.
        if (state_.dirty()) HandleSaved(ESaveLoadReason::AppPause);
    } catch (const std::exception& error) {
        Disable(error.what());
    }
}

// Can run more than once, as the destructor calls it too; the check keeps a disposed token source
// from being cancelled again.
void CloudSaveMirror::Dispose() {
    subscriptions_.Dispose();
    if (!_cts.IsDisposed()) {
        _cts.Cancel();
        _cts.Dispose();
    }
}

// Ends waits and the exit request through the token, but keeps the token source and the
// subscriptions for Dispose. The flag is what makes an upload loop leave at its next pass.
void CloudSaveMirror::Stop() {
    _stopped = true;
    if (!_cts.IsDisposed()) _cts.Cancel();
}

// The map is ordered by key, so equal content gives equal text. The volatile entry is removed
// first; otherwise a change in it alone would count as progress and cause an upload.
std::string CloudSaveMirror::ContentKey(const std::map<std::string, std::string>& map) {
    auto json = nlohmann::json(map);
    json.erase(std::string(_VOLATILE_KEY));
    return json.dump();
}

void CloudSaveMirror::HandleBeforeCommit(ESaveLoadReason reason) {
    if (Blocked()) return;
    try {
        // The mark reaches the disk with the save being committed.
        if (!_saveService.isSaveDisabled() && IsUploadReason(reason)) {
            // Neither call commits by itself. If the app dies between this save and its upload,
            // the mark is on disk with the data, and Initialize sends the copy on the next start.
            state_.SetDirtyNoCommit();
            state_.MarkPlayedNoCommit(NowUnixSeconds());
        }
    } catch (const std::exception& error) {
        Disable(error.what());
    }
}

void CloudSaveMirror::HandleSaved(ESaveLoadReason reason) {
    // Until the player picks a copy nothing of the session goes up; the dirty mark keeps it for later.
    if (Blocked() || ChoicePending()) return;
    try {
        // The policy sees the whole session state, including whether an upload is in flight, and
        // answers skip, upload now or upload when idle.
        const EUploadAction action = SyncPolicy::DecideUpload(
            reason, state_.cloudSeenThisSession, state_.readOnlySession, state_.conflictThisSession,
            _saveService.isSaveDisabled(), state_.hardResetPending(), ViewOnly(), inFlight());
        if (action == EUploadAction::Skip) return;
        // Rewards tend to come in bursts, so even one that may go up at once first waits in the
        // coalescing window. The decision is made again when the window closes.
        if (reason == ESaveLoadReason::GrantReward) {
            Core::DebugExtension::ForgetWithReport(CoalesceAsync());
            return;
        }
        if (action == EUploadAction::Upload) {
            StartUpload(reason);
            return;
        }
        if (IsExit(reason))
            // Sent beside it, it would carry the same revision over the same
            // lock and be refused once the other lands; after it, it goes over
            // the new lock. The quit goes on running frames meanwhile.
            platform::Log::Info("[CloudSave] {} while an upload is in flight: sent once it lands", Core::ToString(reason));
        QueuePending(reason);
    } catch (const std::exception& error) {
        Disable(error.what());
    }
}

// There is one slot, not a queue. The upload exports the store when it starts, so one later run
// covers every change before it; what has to survive is the more urgent of the reasons.
void CloudSaveMirror::QueuePending(ESaveLoadReason reason) {
    _pendingReason = _pendingAgain ? SyncPolicy::MoreUrgentPending(_pendingReason, reason) : reason;
    _pendingAgain = true;
}

task::Task<void> CloudSaveMirror::CoalesceAsync() {
    // With three grants inside one window, the first opens it, the other two return here, and a
    // single upload carries all three.
    if (_coalescing) co_return; // this grant rides on the open window
    _coalescing = true;
    bool cancelled = false;
    try {
        co_await task::Delay(SyncPolicy::GRANT_COALESCE_MS, _cts.Token(), task::DelayType::Unscaled, settings_.loop);
    } catch (const task::OperationCanceledException&) {
        cancelled = true;
    }
    // Cleared after a cancelled wait as well, so that a later grant is not taken for one riding on
    // a window that no longer exists.
    _coalescing = false;
    if (!cancelled) DispatchAfterCoalesce();
}

// Asks the policy afresh, because during the wait a conflict, a pending choice or another upload
// may have come up.
void CloudSaveMirror::DispatchAfterCoalesce() {
    if (Blocked() || ChoicePending()) return;
    try {
        const EUploadAction action = SyncPolicy::DecideUpload(
            ESaveLoadReason::GrantReward, state_.cloudSeenThisSession, state_.readOnlySession,
            state_.conflictThisSession, _saveService.isSaveDisabled(), state_.hardResetPending(), ViewOnly(), inFlight());
        if (action == EUploadAction::Upload) StartUpload(ESaveLoadReason::GrantReward);
        else if (action == EUploadAction::UploadWhenIdle) QueuePending(ESaveLoadReason::GrantReward);
    } catch (const std::exception& error) {
        Disable(error.what());
    }
}

void CloudSaveMirror::StartUpload(ESaveLoadReason reason) {
    Core::DebugExtension::ForgetWithReport(UploadAsync(reason));
}

// Wraps one upload with the bookkeeping around it: counts it, turns an escaped error into a
// disabled mirror, and afterwards starts what was queued meanwhile. Cancellation is a normal end
// and disables nothing.
task::Task<void> CloudSaveMirror::UploadAsync(ESaveLoadReason reason) {
    const std::shared_ptr<bool> alive = _alive;
    ++_inFlightCount;
    std::optional<std::string> failure;
    try {
        co_await UploadCoreAsync(reason);
    } catch (const task::OperationCanceledException&) {
    } catch (const std::exception& error) {
        failure = error.what();
    }
    // Has to come before any member is used; the mirror may have been destroyed while the upload
    // was suspended.
    if (!*alive) co_return;
    if (failure) Disable(*failure);
    // With two uploads running, the first to finish takes the count from 2 to 1 and leaves the key
    // alone, since it may describe the other one.
    if (--_inFlightCount == 0) _inFlightContentKey.reset();
    if (!_pendingAgain || inFlight() || Blocked() || ChoicePending()) co_return;
    const ESaveLoadReason pending = _pendingReason;
    // The slot is emptied before the next upload starts, so that a save arriving during that
    // upload can queue again.
    _pendingAgain = false;
    // The session may have turned read-only or run into a conflict since the reason was queued, so
    // the conditions are checked again. When they fail, the reason is let go.
    const bool mayUpload = IsUploadReason(pending) && state_.cloudSeenThisSession && !state_.readOnlySession &&
                           !state_.conflictThisSession && !_saveService.isSaveDisabled() &&
                           !state_.hardResetPending() && !ViewOnly();
    if (mayUpload) StartUpload(pending);
}

// Each pass exports the store and reads the lock and revision again, so a retry carries the
// progress made during the backoff instead of resending the old envelope.
task::Task<void> CloudSaveMirror::UploadCoreAsync(ESaveLoadReason reason) {
    const std::string reasonName(Core::ToString(reason));
    for (int attempts = 0;;) {
        if (_stopped || ChoicePending()) co_return;
        const auto map = Core::SavePort::ExportReadableMap(store_, registry_, rescue_.get(), &readableTexts_);
        Attempt attempt;
        attempt.contentKey = ContentKey(map);
        // Sending the same content twice at once would put both requests over the same lock, and
        // the later one would be refused because of the earlier.
        if (_inFlightContentKey == attempt.contentKey) {
            platform::Log::Info("[CloudSave] {}: the same copy is already in flight, no second upload", reasonName);
            co_return;
        }
        // Must stand before the next check, which matches the same content but records it as
        // uploaded. Inside the interval the state is left untouched. A dispatch time of 0 means
        // nothing was sent yet, or that no frame loop gave a time, and switches this check off.
        if (_lastDispatchAt > 0 && RealSeconds() - _lastDispatchAt < kMinExitUploadIntervalSeconds && IsExit(reason) &&
            attempt.contentKey == _lastUploadedContentKey) {
            platform::Log::Info("[CloudSave] {} within {}s of the last dispatch and nothing played, left pending",
                                reasonName, SyncPolicy::MIN_EXIT_UPLOAD_INTERVAL_MS / 1000);
            co_return;
        }
        // The cloud already holds this content, so the known lock and revision are recorded again
        // without a request. This settles the dirty mark that HandleBeforeCommit set for a save
        // that changed nothing.
        if (attempt.contentKey == _lastUploadedContentKey) {
            state_.MarkUploaded(state_.cloudLock(), state_.rev(), PlayerId(), "uploaded");
            platform::Log::Info("[CloudSave] {}: nothing changed since rev {}, no upload", reasonName, state_.rev());
            co_return;
        }
        attempt.sentLock = SyncPolicy::LockFor(state_.cloudLock(), state_.serverSaidNoKey);
        // An empty lock means it is unknown whether the cloud holds a copy. Writing without one
        // could replace a copy this session has not seen.
        if (attempt.sentLock && attempt.sentLock->empty()) {
            platform::Log::Error("[CloudSave] no write lock and no 'no key' answer: refusing to upload, copy stays pending");
            co_return;
        }
        attempt.rev = SaveBlob::NextRev(state_.rev());
        attempt.pid = PlayerId();
        attempt.envelope = SaveBlob::Build(&map, attempt.rev, 1, settings_.appVersion, attempt.pid, AnalyticsId(),
                                           NowUnixSeconds());
        // Checked before the in-flight fields are set, so leaving here has nothing to undo.
        if (!SaveBlob::FitsCloudItem(attempt.envelope)) {
            // The server would refuse it every time: no retries, the copy stays pending.
            platform::Log::Error("[CloudSave] upload rev {} is {} bytes, over the cloud's item limit; not sent, copy stays "
                                 "pending",
                                 attempt.rev, attempt.envelope.size());
            co_return;
        }
        // All three are set before the first suspension. Saves arriving during the request can
        // then be compared with it, and the envelope is remembered even if its answer gets lost,
        // which OwnershipAsync relies on to recognise it.
        _inFlightContentKey = attempt.contentKey;
        _lastDispatchAt = RealSeconds();
        state_.RememberSent(attempt.envelope);

        // The error is carried out of the handler because C++ does not allow co_await inside a
        // catch block, and the backoff below has to wait.
        std::optional<ErrorText> failure;
        try {
            co_await SendAsync(reason, attempt);
            co_return;
        } catch (const task::OperationCanceledException&) {
            throw;
        } catch (...) {
            failure = ErrorText::Of(std::current_exception());
        }
        // Without this the next pass would take the failed attempt for an upload still in flight
        // and give up. The comparison spares the key of another upload that has replaced it.
        if (_inFlightContentKey == attempt.contentKey) _inFlightContentKey.reset();
        ++attempts;
        if (attempts >= _MAX_UPLOAD_ATTEMPTS) {
            platform::Log::Warning("[CloudSave] upload gave up after {} attempts, stays pending: {} {}", attempts,
                                   failure->typeName, failure->message);
            co_return;
        }
        // The counter has already been raised, so the first failure asks for the backoff of
        // attempt 1.
        const int64_t wait = SyncPolicy::NextBackoffMs(attempts, _UPLOAD_BACKOFF_CAP_MS);
        platform::Log::Warning("[CloudSave] upload attempt {} failed, retry in {}ms: {} {}", attempts, wait,
                               failure->typeName, failure->message);
        co_await task::Delay(static_cast<int>(wait), _cts.Token(), task::DelayType::Unscaled, settings_.loop);
    }
}

// Sends the save together with the backup slots that are due. A refusal is settled here and counts
// as done; any other failure leaves as an exception, which UploadCoreAsync retries unless it is a
// cancellation.
task::Task<bool> CloudSaveMirror::SendAsync(ESaveLoadReason reason, Attempt& attempt) {
    const std::shared_ptr<bool> alive = _alive;
    std::vector<CloudSaveRest::Item> batch{{kSaveKey, attempt.envelope, attempt.sentLock}};
    // The server refuses a whole batch for one slot over its limit, so a
    // session-start copy too large for it stays out of every batch.
    const bool startCopyFits = state_.sessionStartCopy && SaveBlob::FitsCloudItem(*state_.sessionStartCopy);
    if (state_.sessionStartCopy && !startCopyFits)
        platform::Log::Warning("[CloudSave] the session-start copy is over the cloud's item limit; not kept in {} or the daily "
                               "slots",
                               CloudSaveState::PREV_KEY);
    // The session-start copy is offered with each batch until one upload of this session succeeds.
    // It goes without a lock, so it replaces whatever the slot holds.
    if (SyncPolicy::ShouldStorePrevious(!_uploadedThisSession && !state_.previousKeptThisSession, startCopyFits))
        batch.push_back({std::string(CloudSaveState::PREV_KEY), *state_.sessionStartCopy, std::nullopt});
    const int64_t now = NowUnixSeconds();
    const int32_t today = SyncPolicy::DayNumber(now);
    if (SyncPolicy::ShouldStoreDaily(state_.dailyDay(), today, startCopyFits)) {
        const std::string key = CloudSaveState::DailyKey(SyncPolicy::DailySlotFor(now));
        batch.push_back({key, *state_.sessionStartCopy, std::nullopt});
        // Kept on the attempt for now: marking the day before the server accepts would skip the
        // slot after a failed request.
        attempt.dailyDay = today;
        platform::Log::Info("[CloudSave] day {}: session-start copy goes to {}", today, key);
    }

    std::map<std::string, std::string> locks;
    // Exit uploads use the cancellable REST call, which reports a conflict as a flag in its
    // result; the others use the backend, which throws it. Both branches then follow the same
    // order: alive, superseded, refused.
    if (IsExit(reason)) {
        platform::Log::Info("[CloudSave] {} upload rev {} dispatched ({} chars)", Core::ToString(reason), attempt.rev,
                            attempt.envelope.size());
        const CloudSaveRest::Result result = co_await CloudSaveRest(backend_).PostBatchAsync(batch, _cts.Token());
        // Leaving as a cancellation takes the path through UploadCoreAsync and UploadAsync that
        // touches no members.
        if (!*alive) throw task::OperationCanceledException();
        // Has to precede the conflict check. Suppose two uploads went out over lock A and the
        // first recorded lock B: the second's refusal is then only the echo of our own write, and
        // treating it as a conflict would stop the session's uploads.
        if (!SyncPolicy::ShouldRecordAnswer(attempt.sentLock, state_.cloudLock())) {
            platform::Log::Info("[CloudSave] upload rev {} superseded by a recorded upload (sent lock no longer held), answer ignored",
                                attempt.rev);
            co_return true;
        }
        if (result.conflict) {
            co_await HandleRejectedAsync(attempt.rev, attempt.pid, reason, std::nullopt, attempt.envelope,
                                         attempt.contentKey);
            co_return true;
        }
        if (!result.locks)
            throw std::runtime_error(fmt::format("raw upload failed: HTTP {} {}", result.status, result.error.value_or("")));
        locks = *result.locks;
    } else {
        // Only a conflict is kept for later, as the ownership check must be awaited outside the
        // handler. Other error codes go on to the retry loop.
        std::optional<platform::cloud::CloudException> refusal;
        try {
            locks = co_await backend_.SaveItemsAsync(ForBackend(batch));
        } catch (const platform::cloud::CloudException& error) {
            if (error.code() != platform::cloud::CloudErrorCode::kConflict) throw;
            refusal = error;
        }
        if (!*alive) throw task::OperationCanceledException();
        if (!SyncPolicy::ShouldRecordAnswer(attempt.sentLock, state_.cloudLock())) {
            platform::Log::Info("[CloudSave] upload rev {} superseded by a recorded upload (sent lock no longer held), {} ignored",
                                attempt.rev, refusal ? "rejection" : "answer");
            co_return true;
        }
        if (refusal) {
            std::optional<std::string> serverLock;
            // The save is the only item in the batch that can carry a lock, so the first conflict
            // is taken as its own.
            if (!refusal->conflicts().empty()) serverLock = refusal->conflicts().front().existingWriteLock;
            co_await HandleRejectedAsync(attempt.rev, attempt.pid, reason, serverLock, attempt.envelope,
                                         attempt.contentKey);
            co_return true;
        }
    }

    // Without the new lock the next upload could not be guarded, so such an answer counts as a
    // failed attempt.
    const auto saved = locks.find(kSaveKey);
    if (saved == locks.end() || saved->second.empty())
        throw std::runtime_error(fmt::format("upload rev {} answered without a write lock for '{}'; treating as not uploaded",
                                             attempt.rev, kSaveKey));
    // The last argument tells the state whether the store has moved on since the export, so that
    // newer progress is not taken for uploaded.
    state_.MarkUploaded(saved->second, attempt.rev, attempt.pid, "uploaded", ChangedSince(attempt.contentKey));
    if (attempt.dailyDay) {
        state_.MarkDailyStored(*attempt.dailyDay);
        // The accepted envelope becomes the next copy to back up. A session that runs past
        // midnight then puts this newer state into the following day's slot rather than the one
        // from its start.
        state_.sessionStartCopy = attempt.envelope;
    }
    // The key exists now, so from here on the lock just recorded has to be used.
    state_.serverSaidNoKey = false;
    _lastUploadedContentKey = attempt.contentKey;
    _uploadedThisSession = true;
    platform::Log::Info("[CloudSave] uploaded rev {} ({}, {} chars)", attempt.rev, Core::ToString(reason),
                        attempt.envelope.size());
    co_return true;
}

// Reads the cloud copy back to learn whose write caused the refusal, then adopts it, retries over
// it, or declares a conflict. The strings are taken by value so that they live in the coroutine
// across its waits.
task::Task<void> CloudSaveMirror::HandleRejectedAsync(int32_t rev, std::string pid, ESaveLoadReason reason,
                                                      std::optional<std::string> serverLock, std::string attemptedBlob,
                                                      std::string contentKey) {
    const EOwnership ownership = co_await OwnershipAsync(rev, pid, attemptedBlob);
    switch (ownership) {
    case EOwnership::MineIdentical:
        state_.MarkUploaded(_lastSeenLock, rev, pid, "own-upload", ChangedSince(contentKey));
        _lastUploadedContentKey = contentKey;
        _uploadedThisSession = true;
        platform::Log::Info("[CloudSave] rejected upload was my own rev {}; adopted", rev);
        break;
    // Typical after a lost answer. Say the recorded revision is 7 and an attempt lands as 8
    // without its answer arriving: the retry is built as 8 again and refused over the old lock.
    // Taking the cloud's lock and revision 8 lets the queued upload go out on top of it.
    // UploadAsync starts that one once this upload has ended.
    case EOwnership::MineOlder:
        state_.StoreFetched(_lastSeenLock, rev, "own-older");
        state_.SetDirtyNoCommit();
        store_.Commit();
        QueuePending(reason);
        platform::Log::Info("[CloudSave] rejected upload met my own older rev {}; lock taken, local copy still pending", rev);
        break;
    // Whose copy it was stays unknown, so neither a conflict nor an adoption is recorded and the
    // session may still upload later.
    case EOwnership::CouldNotCheck:
        platform::Log::Warning("[CloudSave] rejected upload rev {} could not be checked; staying quiet, copy stays pending", rev);
        TrackUploadRejected("check_failed", reason);
        break;
    case EOwnership::NotMine:
        // The lock named in the refusal is preferred; the exit path has none, and then the one
        // from the read-back is used.
        state_.MarkConflict(serverLock ? serverLock : std::optional<std::string>(_lastSeenLock));
        state_.conflictThisSession = true;
        // A choice is offered only between two usable copies of the same player. A copy of another
        // player, or one lacking required records, leaves just the conflict mark.
        if (_readBack && _readBack->blob.upid == pid &&
            !CopyDamage::Find(_readBack->blob.keys, registry_, settings_.requiredRecords)) {
            // Another device of this player wrote first: both copies hold play
            // the other lacks, so the player picks one (or the next start does).
            state_.pendingChoice = SaveChoiceResolver::Make("upload", _readBack->envelope, _readBack->lock,
                                                            _readBack->blob, store_, registry_, state_);
            platform::Log::Info("[CloudSave] cloud rev {} of another device meets this session: device {} | cloud {}",
                                _readBack->blob.rev, state_.pendingChoice->device.ToString(),
                                state_.pendingChoice->cloud.ToString());
        }
        platform::Log::Warning("[CloudSave] upload rejected, another device wrote first ({})", Core::ToString(reason));
        TrackUploadRejected("conflict", reason);
        // Raised last, so that subscribers already find the conflict flag and any pending choice
        // in the state.
        onConflict_.OnNext(reason);
        break;
    }
}

task::Task<EOwnership> CloudSaveMirror::OwnershipAsync(int32_t attemptedRev, std::string pid, std::string attemptedBlob) {
    // Without focus, or without a way to ask for it, there is a single try, since frames for a
    // backoff may not come.
    const int attempts = settings_.hasFocus && settings_.hasFocus() ? _OWNERSHIP_ATTEMPTS : 1;
    // A copy left from an earlier check must not be offered to the player as the result of this
    // one.
    _readBack.reset();
    for (int attempt = 1;; ++attempt) {
        std::optional<ErrorText> failure;
        try {
            std::vector<std::string> keys{kSaveKey};
            const auto items = co_await backend_.LoadItemsAsync(std::move(keys));
            const auto item = items.find(kSaveKey);
            if (item == items.end()) co_return EOwnership::NotMine;
            const std::optional<std::string> value = item->second.StringValue();
            std::optional<SaveBlob> blob;
            std::string unreadable;
            // The inner handler separates a copy that cannot be parsed from a failed request. The
            // outer one would read the same damaged text again; here it ends at once as not ours,
            // and the last seen lock stays as it was.
            try {
                blob = SaveBlob::Parse(value);
                _lastSeenLock = item->second.writeLock;
            } catch (const SaveBlobException& error) {
                unreadable = error.what();
            }
            if (!blob) {
                platform::Log::Warning("[CloudSave] the rejected upload met an unreadable copy: {}", unreadable);
                co_return EOwnership::NotMine;
            }
            // Stored before the comparisons, because HandleRejectedAsync needs the copy precisely
            // when the answer is that it is not ours.
            _readBack = ReadBack{*value, item->second.writeLock, *blob};
            if (blob->upid != pid || blob->rev != attemptedRev) co_return EOwnership::NotMine;
            if (*value == attemptedBlob) co_return EOwnership::MineIdentical;
            // Devices bound to one player share its id, and two of them that
            // started from the same copy build the same revision with the same
            // analytics id: only this install's memory of what it sent tells
            // its own earlier write from theirs. Taking theirs for ours would
            // upload over an accepted copy.
            co_return state_.SentHere(*value) ? EOwnership::MineOlder : EOwnership::NotMine;
        } catch (...) {
            // Catches cancellation as well, so a stopped check ends as CouldNotCheck instead of
            // throwing.
            failure = ErrorText::Of(std::current_exception());
        }
        if (attempt < attempts && !_stopped && !_cts.IsCancellationRequested()) {
            co_await task::Delay(static_cast<int>(SyncPolicy::NextBackoffMs(attempt, _UPLOAD_BACKOFF_CAP_MS)),
                                 _cts.Token(), task::DelayType::Unscaled, settings_.loop);
            continue;
        }
        platform::Log::Warning("[CloudSave] could not check the rejected upload after {} attempt(s): {} {}", attempt,
                               failure->typeName, failure->message);
        co_return EOwnership::CouldNotCheck;
    }
}

void CloudSaveMirror::ReportBootOutcome() {
    const auto report = CloudSaveBootReport::From(state_.bootOutcome);
    if (!report) return;
    // Contained here because an exception reaching Initialize would disable the mirror over a
    // failed analytics event.
    try {
        if (settings_.broker) settings_.broker->Publish(CloudSaveBootAnalyticMessage(report->outcome, report->otherPlayer));
    } catch (const std::exception& error) {
        platform::Log::Warning("[CloudSave] analytics failed: {}", error.what());
    }
}

void CloudSaveMirror::TrackUploadRejected(const std::string& outcome, ESaveLoadReason reason) {
    // Contained for a similar reason: escaping from here, it would look like a failed upload and
    // be retried.
    try {
        if (settings_.broker) settings_.broker->Publish(CloudSaveUploadRejectedAnalyticMessage(outcome, reason));
    } catch (const std::exception& error) {
        platform::Log::Warning("[CloudSave] analytics failed: {}", error.what());
    }
}

std::string CloudSaveMirror::PlayerId() const { return backend_.playerId(); }

// The id is optional in the envelope, so a callback that is missing or throws yields none and does
// not hold up the save.
std::optional<std::string> CloudSaveMirror::AnalyticsId() const {
    try {
        return settings_.analyticsId ? settings_.analyticsId() : std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Sets the flag only; an upload already under way is not cancelled by it.
void CloudSaveMirror::Disable(const std::string& error) {
    _disabled = true;
    platform::Log::Error("[CloudSave] mirror disabled for this session: {}", error);
}

bool CloudSaveMirror::ChangedSince(const std::string& uploadedContentKey) const {
    // A change queued behind the upload, or one the store took while it was
    // on its way (the quit's wait runs frames): the cloud does not hold it yet.
    if (_pendingAgain) return true;
    // Exports the store again and compares content keys, so a commit that changed nothing but the
    // volatile entry does not count as a change.
    return ContentKey(Core::SavePort::ExportMap(store_, registry_)) != uploadedContentKey;
}

bool CloudSaveMirror::ChoicePending() const { return state_.pendingChoice.has_value(); }

bool CloudSaveMirror::ViewOnly() const { return settings_.identity && settings_.identity->viewOnly(); }

// Whole seconds of server time, rounded down: 1999 ms gives 1.
int64_t CloudSaveMirror::NowUnixSeconds() const { return Core::ServerTime::UtcNow().ToUnixMilliseconds() / 1000; }

// Unscaled, so a paused or slowed game does not stretch the upload interval. Without any frame
// loop it is 0.
double CloudSaveMirror::RealSeconds() const {
    const platform::FrameLoop* loop = settings_.loop ? settings_.loop : platform::FrameLoop::Current();
    return loop ? loop->unscaledTime() : 0.0;
}

} // namespace Orchardy::Scripts::Cloud
