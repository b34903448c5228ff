/*
 * Builds the choice between two diverged copies and carries the pick through. ResolveAsync packs
 * winner and loser, sends them in one write and, once the answer brings a new lock, updates the
 * local store and CloudSaveState. A conflict goes through RefreshAsync instead, which tries to put
 * the newer cloud copy into the pending choice. That pending choice in CloudSaveState links the
 * steps: it is cleared only on success, so a failed attempt can be repeated.
 */
#include "cloud/save/SaveChoiceResolver.h"

#include "analytics/messages/CloudSaveChoiceAnalyticMessage.h"
#include "cloud/save/CloudSaveState.h"
#include "cloud/save/ErrorText.h"
#include "cloud/save/SaveBlob.h"
#include "cloud/save/SaveBlobException.h"
#include "core/boot/BootRace.h"
#include "core/save/ISaveService.h"
#include "core/save/RescueCopy.h"
#include "core/save/SavePort.h"
#include "core/time/ServerTime.h"
#include "platform/cloud_backend/CloudException.h"
#include "platform/cloud_backend/CloudItem.h"
#include "platform/cloud_backend/ICloudBackend.h"
#include "platform/core/Log.h"
#include "platform/prefs/IPreferences.h"
#include "platform/rx/MessageBroker.h"
#include "platform/task/OperationCanceledException.h"

#include <fmt/format.h>
#include <algorithm>
#include <limits>

namespace Orchardy::Scripts::Cloud {

namespace {

const std::string kSaveKey(CloudSaveState::SAVE_KEY);
const std::string kPrevKey(CloudSaveState::PREV_KEY);

int64_t NowUnixSeconds() { return Core::ServerTime::UtcNow().ToUnixMilliseconds() / 1000; }

// The budget of a wait: the boot's when given, else none (the backend's own time-out ends it).
SaveChoiceResolver::RemainingMs Budget(SaveChoiceResolver::RemainingMs remainingMs) {
    if (remainingMs) return remainingMs;
    return [] { return std::numeric_limits<int64_t>::max(); };
}

} // namespace

SaveChoiceResolver::SaveChoiceResolver(platform::cloud::ICloudBackend& backend, CloudSaveState& state,
                                       platform::prefs::IPreferences& store, const Core::PersistentRegistry& registry,
                                       Settings settings)
    : backend_(backend), state_(state), store_(store), registry_(registry), settings_(std::move(settings)) {}

// Summarises the device side from the store as it is at the time of the call. The cloud side also
// keeps its raw envelope and lock, which ResolveAsync needs for the backup and the guarded write.
SaveChoice SaveChoiceResolver::Make(std::string origin, const std::string& envelope, const std::string& lock,
                                    const SaveBlob& cloud, const platform::prefs::IPreferences& store,
                                    const Core::PersistentRegistry& registry, const CloudSaveState& state) {
    SaveChoice choice;
    choice.origin = std::move(origin);
    choice.cloudEnvelope = envelope;
    choice.cloudLock = lock;
    choice.cloudRev = cloud.rev;
    choice.cloudFormat = cloud.format;
    choice.cloudKeys = cloud.keys;
    choice.device = CopySummary::Of(Core::SavePort::ExportMap(store, registry), state.playedAt());
    choice.cloud = CopySummary::Of(cloud.keys, cloud.at);
    return choice;
}

task::Task<bool> SaveChoiceResolver::ResolveAsync(ESaveCopy copy, std::string how, RemainingMs remainingMs,
                                                  task::CancellationToken cancellation) {
    // With nothing pending there is nothing to send, and the caller sees success.
    if (!state_.pendingChoice) co_return true;
    // A copy, because RefreshAsync may replace the pending choice and success clears it, while
    // Report still needs the old one.
    const SaveChoice choice = *state_.pendingChoice;
    const std::string player = backend_.playerId();
    // A device record that cannot be read goes up as the cloud copy holds it.
    const Core::RescueCopy cloudCopy(fmt::format("the cloud copy (rev {})", choice.cloudRev),
                                     [keys = choice.cloudKeys]() -> std::optional<Core::SavePort::SaveMap> { return keys; });
    const auto deviceKeys = Core::SavePort::ExportReadableMap(store_, registry_, &cloudCopy);
    std::optional<std::string> aid;
    // The id is optional in the envelope: if fetching it throws, the upload goes on with aid
    // empty.
    try {
        if (settings_.analyticsId) aid = settings_.analyticsId();
    } catch (const std::exception&) {
    }
    // Above both revisions: every device that saw either copy takes this one as newer.
    const int32_t rev = SaveBlob::NextRev(std::max(choice.cloudRev, state_.rev()));
    const bool keepDevice = copy == ESaveCopy::Device;
    const std::string winner = SaveBlob::Build(keepDevice ? &deviceKeys : &choice.cloudKeys, rev, 1, settings_.appVersion,
                                               player, aid, NowUnixSeconds());
    // A losing cloud copy is kept as the very envelope that was read; a losing device copy is
    // packed with its old revision and play time. With cloud rev 7 and local rev 9 the winner goes
    // up as 10 and a losing device copy stays 9.
    const std::string loser = keepDevice ? choice.cloudEnvelope
                                         : SaveBlob::Build(&deviceKeys, state_.rev(), 1, settings_.appVersion, player, aid,
                                                           choice.device.playedAt);
    // Both travel in one batch, so an oversized loser stops the winner as well.
    if (!SaveBlob::FitsCloudItem(winner) || !SaveBlob::FitsCloudItem(loser)) {
        platform::Log::Error("[CloudSave] choice of the {} copy: an envelope is over the cloud's item limit; nothing sent",
                             ToString(copy));
        co_return false;
    }

    std::map<std::string, std::string> locks;
    bool movedOn = false;
    try {
        // The lock of the cloud copy the choice was built from guards the write: if that copy has
        // been replaced since, the server answers with a conflict and the newer one survives. The
        // backup is passed no lock.
        task::Task<std::map<std::string, std::string>> write = backend_.SaveItemsAsync(
            {platform::cloud::CloudWriteItem::Text(kSaveKey, winner, choice.cloudLock),
             platform::cloud::CloudWriteItem::Text(kPrevKey, loser)});
        const RemainingMs budget = Budget(remainingMs);
        // Running out of time does not tell whether the server took the batch, so local state
        // stays untouched. The result is read only after the wait has succeeded.
        if (!co_await Core::BootRace::TryAwaitAsync(write, budget, cancellation, settings_.loop)) {
            platform::Log::Warning("[CloudSave] choice of the {} copy: no answer within the budget; still pending",
                                   ToString(copy));
            co_return false;
        }
        locks = write.Result();
    } catch (const task::OperationCanceledException&) {
        // Cancellation reaches the caller as an exception and is not mistaken for a failed upload.
        throw;
    } catch (const platform::cloud::CloudException& error) {
        if (error.code() != platform::cloud::CloudErrorCode::kConflict) {
            platform::Log::Warning("[CloudSave] choice of the {} copy not sent, still pending: {}", ToString(copy),
                                   error.what());
            co_return false;
        }
        // C++ forbids co_await inside a catch handler, so the flag carries the conflict out to
        // where RefreshAsync can be awaited.
        movedOn = true;
    } catch (const std::exception& error) {
        platform::Log::Warning("[CloudSave] choice of the {} copy not sent, still pending: {}", ToString(copy), error.what());
        co_return false;
    }
    if (movedOn) {
        platform::Log::Warning("[CloudSave] choice of the {} copy refused: the cloud copy changed again; asking with the "
                               "newer one",
                               ToString(copy));
        co_await RefreshAsync(remainingMs, cancellation);
        co_return false;
    }
    // The new lock is what MarkUploaded records; without it the import is skipped too, as the
    // store and the sync memory have to change together.
    const auto saved = locks.find(kSaveKey);
    if (saved == locks.end() || saved->second.empty()) {
        platform::Log::Warning("[CloudSave] choice of the {} copy answered without a write lock; still pending", ToString(copy));
        co_return false;
    }

    if (!keepDevice) {
        if (settings_.saves) settings_.saves->setSaveDisabled(true);
        Core::SavePort::ImportMap(store_, choice.cloudKeys, choice.cloudFormat, registry_);
    }
    // Commits the import with the new lock and revision.
    state_.MarkUploaded(saved->second, rev, player, keepDevice ? "chose-device" : "chose-cloud");
    // Reached only after the upload is recorded. The conflict is over, the previous copy counts as
    // kept because this batch wrote the loser there, and the winner becomes the session's starting
    // copy.
    state_.pendingChoice.reset();
    state_.conflictThisSession = false;
    state_.serverSaidNoKey = false;
    state_.previousKeptThisSession = true;
    state_.sessionStartCopy = winner;
    Report(choice, copy, how, rev);
    co_return true;
}

task::Task<void> SaveChoiceResolver::RefreshAsync(RemainingMs remainingMs, task::CancellationToken cancellation) {
    std::optional<std::string> failure;
    try {
        task::Task<std::map<std::string, platform::cloud::CloudItem>> load = backend_.LoadItemsAsync({kSaveKey});
        const RemainingMs budget = Budget(remainingMs);
        if (!co_await Core::BootRace::TryAwaitAsync(load, budget, cancellation, settings_.loop)) co_return;
        const auto items = load.Result();
        const auto item = items.find(kSaveKey);
        if (item == items.end()) co_return;
        const std::optional<std::string> value = item->second.StringValue();
        // Parse throws on an absent or empty value, so the dereference of value below is reached
        // only when it holds text.
        const SaveBlob blob = SaveBlob::Parse(value);
        // A copy whose owner differs from the current player leaves the pending choice as it was.
        if (blob.upid != backend_.playerId()) co_return;
        state_.pendingChoice = Make(state_.pendingChoice ? state_.pendingChoice->origin : "upload", *value,
                                    item->second.writeLock, blob, store_, registry_, state_);
    } catch (const task::OperationCanceledException&) {
        throw;
    } catch (...) {
        failure = ErrorText::Of(std::current_exception()).ToString();
    }
    if (failure) platform::Log::Warning("[CloudSave] could not read the newer cloud copy: {}", *failure);
}

void SaveChoiceResolver::Report(const SaveChoice& choice, ESaveCopy copy, const std::string& how, int32_t rev) {
    platform::Log::Info("[CloudSave] choice: the {} copy by {} ({}): device {} | cloud rev {} {}; uploaded as rev {}, the "
                        "other kept in {}",
                        ToString(copy), how, choice.origin, choice.device.ToString(), choice.cloudRev,
                        choice.cloud.ToString(), rev, kPrevKey);
    // The choice is already settled at this point; a throw from here would make ResolveAsync look
    // failed, so it is only logged.
    try {
        if (settings_.broker)
            settings_.broker->Publish(Analytics::AnalyticMessages::Global::CloudSaveChoiceAnalyticMessage(
                std::string(ToString(copy)), how, choice.origin, choice.device.ToString(), choice.cloud.ToString()));
    } catch (const std::exception& error) {
        platform::Log::Warning("[CloudSave] analytics failed: {}", error.what());
    }
}

} // namespace Orchardy::Scripts::Cloud
