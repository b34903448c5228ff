#include "cloud/save/BootCloudSync.h"

#include "cloud/save/CloudSaveOps.h"
#include "cloud/save/CloudSaveState.h"
#include "cloud/save/ErrorText.h"
#include "cloud/save/SaveBlob.h"
#include "cloud/save/SaveBlobException.h"
#include "cloud/save/SyncPolicy.h"
#include "core/boot/BootDiagnostics.h"
#include "core/boot/BootRace.h"
#include "core/save/SavePort.h"
#include "platform/cloud_backend/CloudItem.h"
#include "platform/cloud_backend/ICloudBackend.h"
#include "platform/core/Log.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/Waits.h"

#include <algorithm>
#include <stdexcept>

namespace Orchardy::Scripts::Cloud {

namespace {
constexpr int kClientFormat = 1;
const std::string kSaveKey(CloudSaveState::SAVE_KEY);
} // namespace

BootCloudSync::BootCloudSync(platform::cloud::ICloudBackend& backend, CloudSaveState& state,
                             platform::prefs::IPreferences& store, const Core::PersistentRegistry& registry,
                             platform::FrameLoop* loop)
    : backend_(backend), state_(state), store_(store), registry_(registry), loop_(loop) {}

task::Task<void> BootCloudSync::DownloadAsync(RemainingMs remainingMs, task::CancellationToken cancellation) {
    state_.ResetSession();
    try {
        co_await RunAsync(std::move(remainingMs), cancellation);
    } catch (const task::OperationCanceledException&) {
        Record("cancelled", state_.rev());
    } catch (...) {
        platform::Log::Error("[CloudSave] download failed unexpectedly: {}",
                             ErrorText::Of(std::current_exception()).ToString());
        Record("error", state_.rev());
    }
}

task::Task<void> BootCloudSync::RunAsync(RemainingMs remainingMs, task::CancellationToken cancellation) {
    const std::string player = backend_.playerId();
    if (state_.hardResetPending()) {
        const bool deleted = co_await CloudSaveOps(backend_, loop_).DeleteAllCopiesAsync(remainingMs, cancellation);
        if (deleted) state_.ClearHardResetPending();
        Record(deleted ? "reset-done" : "reset-pending", 0);
        co_return;
    }

    std::string prefix;
    const std::string oldOwner = state_.owner();
    if (!oldOwner.empty() && oldOwner != player) {
        state_.ResetForOwner(player, "other-player:" + oldOwner);
        prefix = "other-player:" + oldOwner + ";";
        platform::Log::Info("[CloudSave] local save was synchronised for another player; this player's copy decides");
    }

    const std::optional<Items> items = co_await LoadWithBackoffAsync(remainingMs, cancellation);
    if (!items) {
        Record(prefix + "unreachable", state_.rev());
        co_return;
    }
    state_.cloudSeenThisSession = true;
    const auto found = items->find(kSaveKey);
    const platform::cloud::CloudItem* item = found == items->end() ? nullptr : &found->second;
    state_.serverSaidNoKey = item == nullptr;

    std::optional<SaveBlob> blob;
    if (item) {
        const std::optional<std::string> value = item->StringValue();
        if (!value) throw std::runtime_error("the cloud value of 'save' is not a string");
        std::optional<std::string> parseError;
        try {
            blob = SaveBlob::Parse(value);
        } catch (const SaveBlobException& error) {
            parseError = error.what();
        }
        if (parseError) {
            platform::Log::Error("[CloudSave] cloud copy does not decode: {}", *parseError);
            state_.StoreFetched(item->writeLock, state_.rev(), "corrupt");
            co_await KeepCorruptAsideAsync(*value, remainingMs, cancellation);
            Record(prefix + "corrupt", state_.rev());
            co_return;
        }
    }
    const std::string result = Act(item, blob ? &*blob : nullptr, player);
    Record(prefix + result, blob ? blob->rev : 0);
}

std::string BootCloudSync::Act(const platform::cloud::CloudItem* item, const SaveBlob* blob, const std::string& player) {
    BootFacts facts;
    facts.cloudExists = item != nullptr;
    if (item) facts.cloudLock = item->writeLock;
    if (blob) {
        facts.cloudRev = blob->rev;
        facts.cloudPid = blob->upid;
        facts.cloudFormat = blob->format;
    }
    facts.localLock = state_.cloudLock();
    facts.localRev = state_.rev();
    facts.localDirty = state_.dirty();
    facts.localHasSave = Core::SavePort::HasAnySave(store_, registry_);
    facts.cloudOwner = state_.owner();
    facts.currentPlayer = player;
    facts.clientFormat = kClientFormat;

    EBootAction action = SyncPolicy::DecideAtBoot(facts);
    if (action == EBootAction::AdoptOwnUpload && !state_.SentHere(*item->StringValue())) {
        // Another device of this player wrote the revision this one would have
        // written next. Its envelope looks like ours in every field, as both
        // share the player and, once either restored the other's copy, the
        // analytics id; adopting it would keep this save and let its next
        // upload overwrite the other device's accepted one.
        action = facts.localDirty ? EBootAction::ApplyOverDirty : EBootAction::Apply;
        platform::Log::Info("[CloudSave] cloud rev {} was written by another device of this player", blob->rev);
    }
    switch (action) {
    case EBootAction::FirstDevice:
        state_.StoreFetched("", state_.rev(), "first-device");
        return "first-device";
    case EBootAction::RefuseForeignOwner:
        state_.readOnlySession = true;
        state_.SetOutcome("foreign-owner:" + blob->upid);
        return "foreign-owner:" + blob->upid;
    case EBootAction::RefuseNewerFormat: {
        state_.readOnlySession = true;
        const std::string outcome = "refused-format:" + std::to_string(blob->format);
        state_.StoreFetched(item->writeLock, blob->rev, outcome);
        return outcome;
    }
    case EBootAction::AdoptOwnUpload:
        state_.MarkUploaded(item->writeLock, blob->rev, player, "own-upload");
        state_.sessionStartCopy = item->StringValue();
        return "own-upload";
    case EBootAction::ApplyMissingLocal:
    case EBootAction::Apply:
    case EBootAction::ApplyOverDirty: {
        const std::string outcome = action == EBootAction::ApplyMissingLocal ? "restored"
                                    : action == EBootAction::Apply          ? "applied"
                                                                            : "over-dirty";
        Core::SavePort::ImportMap(store_, blob->keys, blob->format, registry_);
        state_.MarkApplied(item->writeLock, blob->rev, player, outcome); // commits the import too
        state_.sessionStartCopy = item->StringValue();
        return outcome;
    }
    case EBootAction::Keep:
        state_.StoreFetched(item->writeLock, blob->rev, "kept");
        state_.sessionStartCopy = item->StringValue();
        return "kept";
    default: throw std::logic_error("[CloudSave] unexpected boot action " + std::string(ToString(action)));
    }
}

task::Task<std::optional<BootCloudSync::Items>> BootCloudSync::LoadWithBackoffAsync(RemainingMs remainingMs,
                                                                                   task::CancellationToken cancellation) {
    for (int attempt = 1;; ++attempt) {
        std::exception_ptr failure;
        try {
            task::Task<Items> load = backend_.LoadItemsAsync({kSaveKey});
            co_await Core::BootRace::AwaitAsync(load, remainingMs, cancellation, "cloud load", loop_);
            if (cancellation.IsCancellationRequested()) throw task::OperationCanceledException(cancellation);
            co_return load.Result();
        } catch (const task::OperationCanceledException&) {
            throw;
        } catch (...) {
            failure = std::current_exception();
        }
        const ErrorText error = ErrorText::Of(failure);
        const int64_t wait = SyncPolicy::NextBackoffMs(attempt, remainingMs());
        if (wait < 1) {
            platform::Log::Warning("[CloudSave] unreachable after {} attempts: {} {}", attempt, error.typeName,
                                   error.message);
            co_return std::nullopt;
        }
        platform::Log::Warning("[CloudSave] load attempt {} failed, retry in {}ms: {} {}", attempt, wait,
                               error.typeName, error.message);
        co_await Core::BootRace::WaitAsync(wait, remainingMs, cancellation, loop_);
    }
}

task::Task<void> BootCloudSync::KeepCorruptAsideAsync(std::string rawValue, RemainingMs remainingMs,
                                                      task::CancellationToken cancellation) {
    if (!SaveBlob::FitsCloudItem(rawValue)) {
        platform::Log::Warning("[CloudSave] could not keep the corrupt copy aside: its {} bytes are over the cloud's item "
                               "limit",
                               rawValue.size());
        co_return;
    }
    try {
        auto write = backend_.SaveItemsAsync(
            {platform::cloud::CloudWriteItem::Text(std::string(CloudSaveState::CORRUPT_KEY), rawValue)});
        co_await Core::BootRace::TryAwaitAsync(write, std::move(remainingMs), cancellation, loop_);
    } catch (const task::OperationCanceledException&) {
        throw;
    } catch (...) {
        platform::Log::Warning("[CloudSave] could not keep the corrupt copy aside: {}",
                               ErrorText::Of(std::current_exception()).ToString());
    }
}

void BootCloudSync::Record(const std::string& outcome, int32_t rev) {
    state_.bootOutcome = outcome;
    Core::BootDiagnostics::cloudOutcome = outcome;
    Core::BootDiagnostics::cloudRev = rev;
    platform::Log::Info("[CloudSave] boot: {} rev {}", outcome, rev);
}

std::optional<CloudSaveBootReport> CloudSaveBootReport::From(const std::optional<std::string>& bootOutcome) {
    if (!bootOutcome || bootOutcome->empty()) return std::nullopt;
    CloudSaveBootReport report;
    size_t start = 0;
    while (start <= bootOutcome->size()) {
        const size_t end = std::min(bootOutcome->find(';', start), bootOutcome->size());
        const std::string piece = bootOutcome->substr(start, end - start);
        start = end + 1;
        if (piece.empty()) continue;
        const std::string head = piece.substr(0, piece.find(':'));
        if (head == "other-player") report.otherPlayer = true;
        else report.outcome = head;
    }
    if (!report.otherPlayer &&
        (report.outcome == "kept" || report.outcome == "first-device" || report.outcome == "cancelled"))
        return std::nullopt;
    for (char& c : report.outcome)
        if (c == '-') c = '_';
    return report;
}

} // namespace Orchardy::Scripts::Cloud
