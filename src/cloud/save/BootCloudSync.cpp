/*
 * Reconciles the local save with the player's cloud copy at boot and records the result as a short
 * outcome text. DownloadAsync wraps RunAsync, which finishes a pending hard reset, or else loads
 * the copy, checks it, lets Decide pick an action and has Act or ChooseAsync carry it out.
 * CloudSaveState is the shared memory: it holds the lock and revision last seen, the owner, the
 * dirty flag and the session flags that these steps set. CloudSaveBootReport reads the outcome
 * text back, so its form is a contract between the two.
 */
#include "cloud/save/BootCloudSync.h"

#include "cloud/save/CloudSaveOps.h"
#include "cloud/save/CloudSaveState.h"
#include "cloud/save/CopyDamage.h"
#include "cloud/save/CopySummary.h"
#include "cloud/save/ErrorText.h"
#include "cloud/save/SaveBlob.h"
#include "cloud/save/CloudSaveMirror.h"
#include "cloud/save/SaveBlobException.h"
#include "cloud/save/SaveChoiceResolver.h"
#include "cloud/save/SyncPolicy.h"
#include "core/boot/BootDiagnostics.h"
#include "core/boot/BootRace.h"
#include "core/save/SavePort.h"
#include "platform/cloud_backend/CloudItem.h"
#include "platform/cloud_backend/ICloudBackend.h"
#include "platform/core/Log.h"
#include "platform/prefs/IPreferences.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/Waits.h"

#include "platform/codec/Base64.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

namespace Orchardy::Scripts::Cloud {

namespace {
// Passed to SyncPolicy as a boot fact, next to the format named by the cloud copy.
constexpr int kClientFormat = 1;
const std::string kSaveKey(CloudSaveState::SAVE_KEY);
} // namespace

BootCloudSync::BootCloudSync(platform::cloud::ICloudBackend& backend, CloudSaveState& state,
                             platform::prefs::IPreferences& store, const Core::PersistentRegistry& registry,
                             platform::FrameLoop* loop)
    : BootCloudSync(backend, state, store, registry, loop, ChoiceSettings{}) {}

BootCloudSync::BootCloudSync(platform::cloud::ICloudBackend& backend, CloudSaveState& state,
                             platform::prefs::IPreferences& store, const Core::PersistentRegistry& registry,
                             platform::FrameLoop* loop, ChoiceSettings choice)
    : backend_(backend), state_(state), store_(store), registry_(registry), loop_(loop), choice_(std::move(choice)) {}

// Turns cancellation and failures of RunAsync into recorded outcomes, so the boot can go on with
// the local save. In both cases the revision reported is the one this device already had.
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
    // Comes before any download, since loading first could restore the very copy the reset meant
    // to remove. The boot sync ends here either way; if the deletion isn't confirmed, the mark
    // stays and the next boot tries again.
    if (state_.hardResetPending()) {
        const bool deleted = co_await CloudSaveOps(backend_, loop_).DeleteAllCopiesAsync(remainingMs, cancellation);
        if (deleted) state_.ClearHardResetPending();
        Record(deleted ? "reset-done" : "reset-pending", 0);
        co_return;
    }

    std::string prefix;
    const std::string oldOwner = state_.owner();
    // A save without an owner isn't treated as another player's. With owner "A" and current player
    // "B", the state is reset and the outcome becomes, say, "other-player:A;applied".
    const bool ownerReset = !oldOwner.empty() && oldOwner != player;
    if (ownerReset) {
        state_.ResetForOwner(player, "other-player:" + oldOwner);
        prefix = "other-player:" + oldOwner + ";";
        platform::Log::Info("[CloudSave] local save was synchronised for another player; this player's copy decides");
    }

    const std::optional<Items> items = co_await LoadWithBackoffAsync(remainingMs, cancellation);
    // No answer is not the same as no copy: the local save, lock and revision stay as they are,
    // and no decision is made.
    if (!items) {
        Record(prefix + "unreachable", state_.rev());
        co_return;
    }
    state_.cloudSeenThisSession = true;
    const auto found = items->find(kSaveKey);
    const platform::cloud::CloudItem* item = found == items->end() ? nullptr : &found->second;
    // Set only after a load that succeeded, so it means the server answered without the key.
    state_.serverSaidNoKey = item == nullptr;

    std::optional<SaveBlob> blob;
    if (item) {
        const std::optional<std::string> value = item->StringValue();
        std::optional<std::string> parseError;
        if (!value) {
            parseError = "the cloud value of 'save' is not a string";
        } else {
            // Only SaveBlobException marks the copy as corrupt. Any other exception leaves
            // RunAsync and is recorded as "error", and the copy isn't set aside.
            try {
                blob = SaveBlob::Parse(value);
            } catch (const SaveBlobException& error) {
                parseError = error.what();
            }
        }
        // Every record is read before anything is imported: a copy with one
        // the game cannot read, or without one, would otherwise reset that
        // part of the progress.
        if (blob) {
            if (auto damage = CopyDamage::Find(blob->keys, registry_, choice_.requiredRecords)) {
                parseError = std::move(damage);
                blob.reset();
            }
        }
        if (parseError) {
            // A value that isn't a string is kept as its raw JSON. The return below skips Decide,
            // so an unreadable copy is never weighed against the local save.
            co_await TakeCorruptPathAsync(*item, value.value_or(item->valueJson), *parseError, remainingMs, cancellation);
            Record(prefix + "corrupt", state_.rev());
            co_return;
        }
    }
    // Decide sets this flag and Act reads it, so it must be cleared before each decision.
    keepOlder_ = false;
    const EBootAction action = Decide(item, blob ? &*blob : nullptr, player, ownerReset);
    std::string result;
    // This action would replace unsent or richer local progress, so it goes through a choice
    // between the copies; the others are carried out directly.
    if (action == EBootAction::ApplyOverDirty) result = co_await ChooseAsync(item, &*blob, remainingMs, cancellation);
    else result = Act(action, item, blob ? &*blob : nullptr, player);
    // The revision recorded is that of the cloud copy, even when the local save stays; 0 stands
    // for no copy.
    Record(prefix + result, blob ? blob->rev : 0);
}

task::Task<void> BootCloudSync::TakeCorruptPathAsync(const platform::cloud::CloudItem& item, const std::string& rawValue,
                                                     const std::string& why, RemainingMs remainingMs,
                                                     task::CancellationToken cancellation) {
    platform::Log::Error("[CloudSave] cloud copy does not decode: {}", why);
    // The next upload replaces the unreadable copy, so it carries a revision
    // above the one that copy names: devices that read it before never take
    // the replacement for an older copy.
    state_.StoreFetched(item.writeLock, std::max(state_.rev(), SaveBlob::LooseRev(rawValue)), "corrupt");
    co_await KeepCorruptAsideAsync(rawValue, std::move(remainingMs), cancellation);
}

// Gathers the facts, asks SyncPolicy, then corrects its answer in steps whose order matters: each
// step works on the action left by the one before. An own upload turned into Apply still passes
// the experience check, a copy sent to a choice can still prove identical, and the revision check
// has the last word.
EBootAction BootCloudSync::Decide(const platform::cloud::CloudItem* item, const SaveBlob* blob, const std::string& player,
                                  bool ownerReset) {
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
    // Skipped after an owner change, because the local save was synchronised for another player
    // and its experience says nothing about this copy.
    if (action == EBootAction::Apply && !ownerReset && facts.localHasSave) {
        // Experience only grows in play: a copy with less of it than this
        // device holds is not a later state of this progress (a new game
        // written over an unreadable copy, say), and replaces it only by a
        // choice.
        const CopySummary device = CopySummary::Of(Core::SavePort::ExportMap(store_, registry_), state_.playedAt());
        const CopySummary cloud = CopySummary::Of(blob->keys, blob->at);
        // Strictly less: a device with 1200 against a cloud copy with 900 leads to a choice, while
        // 1200 against 1200 is applied.
        if (cloud.totalExperience < device.totalExperience) {
            platform::Log::Warning("[CloudSave] cloud rev {} holds less experience than this device ({} < {}); the two "
                                   "copies are weighed",
                                   blob->rev, cloud.totalExperience, device.totalExperience);
            action = EBootAction::ApplyOverDirty;
        }
    }
    // Equal content means neither side can lose anything, so no choice is needed. Apply still
    // matters here, as it stores the cloud's lock and revision.
    if (action == EBootAction::ApplyOverDirty &&
        CloudSaveMirror::ContentKey(blob->keys) == CloudSaveMirror::ContentKey(Core::SavePort::ExportMap(store_, registry_)))
        action = EBootAction::Apply; // the cloud already holds exactly this progress
    // A cloud revision 5 under a stored 8 is kept out; an equal 8 goes through. This also
    // overrules a choice requested above.
    if ((action == EBootAction::Apply || action == EBootAction::ApplyOverDirty) && !ownerReset &&
        blob->rev < state_.rev()) {
        // A copy older than one this device already applied or sent: taking
        // it would throw away progress the player had. The local copy stays
        // and goes up above it.
        platform::Log::Warning("[CloudSave] cloud rev {} is below rev {} this device already had; the local save stays",
                               blob->rev, state_.rev());
        // Tells Act which kind of Keep this is, since a plain Keep would store the lower cloud
        // revision.
        keepOlder_ = true;
        return EBootAction::Keep;
    }
    return action;
}

// Carries out one action and returns its outcome text. FirstDevice works without a cloud copy; the
// cases after it read the item or the blob unchecked, so Decide may return them only when a copy
// was loaded and parsed.
std::string BootCloudSync::Act(EBootAction action, const platform::cloud::CloudItem* item, const SaveBlob* blob,
                               const std::string& player) {
    switch (action) {
    case EBootAction::FirstDevice:
        // There is no copy to take a lock from; the device's own revision is kept.
        state_.StoreFetched("", state_.rev(), "first-device");
        return "first-device";
    case EBootAction::RefuseForeignOwner:
        // The session is made read-only and only the outcome is set: the lock and revision of
        // another player's copy aren't taken over.
        state_.readOnlySession = true;
        state_.SetOutcome("foreign-owner:" + blob->upid);
        return "foreign-owner:" + blob->upid;
    case EBootAction::RefuseNewerFormat: {
        state_.readOnlySession = true;
        const std::string outcome = "refused-format:" + std::to_string(blob->format);
        // Unlike the foreign owner case, this copy's lock and revision are stored. The outcome
        // names the format, for example "refused-format:2".
        state_.StoreFetched(item->writeLock, blob->rev, outcome);
        return outcome;
    }
    case EBootAction::AdoptOwnUpload:
        // No import: the cloud copy is one this device sent, so only its lock and revision are
        // noted.
        state_.MarkUploaded(item->writeLock, blob->rev, player, "own-upload");
        state_.sessionStartCopy = item->StringValue();
        return "own-upload";
    case EBootAction::ApplyMissingLocal:
    case EBootAction::Apply:
    case EBootAction::ApplyOverDirty: {
        const std::string outcome = action == EBootAction::ApplyMissingLocal ? "restored"
                                    : action == EBootAction::Apply          ? "applied"
                                                                            : "over-dirty";
        // Imported before MarkApplied, which commits. The other way round, a revision could be
        // committed without the records it stands for.
        Core::SavePort::ImportMap(store_, blob->keys, blob->format, registry_);
        state_.MarkApplied(item->writeLock, blob->rev, player, outcome); // commits the import too
        state_.sessionStartCopy = item->StringValue();
        return outcome;
    }
    case EBootAction::Keep:
        state_.sessionStartCopy = item->StringValue();
        if (keepOlder_) {
            // The mirror sends the local copy at its start, with this lock and the revision after the stored one.
            state_.StoreFetched(item->writeLock, state_.rev(), "older-copy");
            // With a stored revision 8 and a cloud copy at 5, the lock of that copy is saved next
            // to 8, and the dirty mark lets the local save go up as 9. The mark doesn't commit by
            // itself, hence the Commit after it.
            state_.SetDirtyNoCommit();
            store_.Commit();
            return "older-copy";
        }
        // The local save stays, but the cloud's revision becomes the stored one, so later uploads
        // count on from there.
        state_.StoreFetched(item->writeLock, blob->rev, "kept");
        return "kept";
    default: throw std::logic_error("[CloudSave] unexpected boot action " + std::string(ToString(action)));
    }
}

// Prepares the choice between the two copies and, unless the player is to be asked, settles it by
// experience. The return value is the outcome text; "choice-pending" leaves the prepared choice in
// the state for whoever asks the player.
task::Task<std::string> BootCloudSync::ChooseAsync(const platform::cloud::CloudItem* item, const SaveBlob* blob,
                                                   RemainingMs remainingMs, task::CancellationToken cancellation) {
    const std::string envelope = *item->StringValue();
    state_.pendingChoice = SaveChoiceResolver::Make("boot", envelope, item->writeLock, *blob, store_, registry_, state_);
    const SaveChoice& choice = *state_.pendingChoice;
    platform::Log::Info("[CloudSave] cloud rev {} meets unsent progress of this device: device {} | cloud {}", blob->rev,
                        choice.device.ToString(), choice.cloud.ToString());
    // Nothing is stored before the choice: a process that ends meanwhile
    // finds both copies where they were and asks again.
    if (choice_.askPlayer) co_return "choice-pending";

    // Taken as a value before the await, because the choice it comes from lives in the state and
    // may not outlast the resolver's work.
    const ESaveCopy copy = choice.ByExperience();
    SaveChoiceResolver::Settings settings;
    settings.appVersion = choice_.appVersion;
    settings.analyticsId = choice_.analyticsId;
    settings.broker = choice_.broker;
    settings.loop = loop_;
    SaveChoiceResolver resolver(backend_, state_, store_, registry_, std::move(settings));
    const bool settled = co_await resolver.ResolveAsync(copy, "experience", remainingMs, cancellation);
    if (settled) co_return copy == ESaveCopy::Device ? "chose-device" : "chose-cloud";
    // Neither copy moves: this session uploads nothing, and the next start decides again.
    state_.pendingChoice.reset();
    state_.readOnlySession = true;
    co_return "choice-unsent";
}

// Repeats the load until it succeeds, is cancelled or the policy allows no further wait. Returns
// nothing only in the last case; cancellation leaves as an exception.
task::Task<std::optional<BootCloudSync::Items>> BootCloudSync::LoadWithBackoffAsync(RemainingMs remainingMs,
                                                                                   task::CancellationToken cancellation) {
    for (int attempt = 1;; ++attempt) {
        // Carried out of the try block because C++ forbids co_await inside a catch handler, and
        // the wait before the next attempt needs one.
        std::exception_ptr failure;
        try {
            task::Task<Items> load = backend_.LoadItemsAsync({kSaveKey});
            co_await Core::BootRace::AwaitAsync(load, remainingMs, cancellation, "cloud load", loop_);
            // A load that finishes after the cancellation is discarded, so its result can't change
            // the save once the boot has moved on.
            if (cancellation.IsCancellationRequested()) throw task::OperationCanceledException(cancellation);
            co_return load.Result();
        } catch (const task::OperationCanceledException&) {
            throw;
        } catch (...) {
            failure = std::current_exception();
        }
        const ErrorText error = ErrorText::Of(failure);
        // The remaining time is asked for anew after each failure, so time spent in the failed
        // load counts too. A wait below 1 ends the attempts.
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

// Puts the unreadable copy under its own key on a best-effort basis: failures are logged and the
// boot goes on, while cancellation is passed on. The text is taken by value, so it stays valid
// across the await.
task::Task<void> BootCloudSync::KeepCorruptAsideAsync(std::string rawValue, RemainingMs remainingMs,
                                                      task::CancellationToken cancellation) {
    platform::cloud::CloudWriteItem aside =
        platform::cloud::CloudWriteItem::Text(std::string(CloudSaveState::CORRUPT_KEY), rawValue);
    if (!SaveBlob::FitsCloudItem(rawValue)) {
        // Too large for the slot as it stands: kept compressed, so support still has it.
        std::string packed;
        try {
            packed = nlohmann::json{{"gzipBase64", platform::codec::Base64::Encode(SaveBlob::Gzip(rawValue))}}.dump();
        } catch (const std::exception& error) {
            platform::Log::Warning("[CloudSave] could not keep the corrupt copy aside: {}", error.what());
            co_return;
        }
        // Measured on the finished JSON, because Base64 makes 4 characters of every 3 bytes:
        // 300000 compressed bytes become 400000 characters, plus 17 for the wrapper.
        if (packed.size() > SaveBlob::MAX_CLOUD_ITEM_BYTES) {
            platform::Log::Warning("[CloudSave] could not keep the corrupt copy aside: its {} bytes stay over the cloud's "
                                   "item limit compressed",
                                   rawValue.size());
            co_return;
        }
        // Replaces the plain text with an object, so a reader can tell the compressed form by its
        // "gzipBase64" field.
        aside.valueJson = std::move(packed);
    }
    try {
        auto write = backend_.SaveItemsAsync({std::move(aside)});
        co_await Core::BootRace::TryAwaitAsync(write, std::move(remainingMs), cancellation, loop_);
    } catch (const task::OperationCanceledException&) {
        throw;
    } catch (...) {
        platform::Log::Warning("[CloudSave] could not keep the corrupt copy aside: {}",
                               ErrorText::Of(std::current_exception()).ToString());
    }
}

// Writes the outcome to the session state, the boot diagnostics and the log together, so the three
// agree.
void BootCloudSync::Record(const std::string& outcome, int32_t rev) {
    state_.bootOutcome = outcome;
    Core::BootDiagnostics::cloudOutcome = outcome;
    Core::BootDiagnostics::cloudRev = rev;
    platform::Log::Info("[CloudSave] boot: {} rev {}", outcome, rev);
}

// Splits the outcome at ';' and keeps only the part of each piece before ':', which leaves player
// ids and format numbers out of the report. No outcome, or an uneventful one, gives no report.
std::optional<CloudSaveBootReport> CloudSaveBootReport::From(const std::optional<std::string>& bootOutcome) {
    if (!bootOutcome || bootOutcome->empty()) return std::nullopt;
    CloudSaveBootReport report;
    size_t start = 0;
    // Traced for "other-player:A;applied", 22 characters long: the first piece ends at 14 and
    // start becomes 15; the second ends at 22 and start becomes 23, which ends the loop.
    while (start <= bootOutcome->size()) {
        const size_t end = std::min(bootOutcome->find(';', start), bootOutcome->size());
        const std::string piece = bootOutcome->substr(start, end - start);
        start = end + 1;
        if (piece.empty()) continue;
        const std::string head = piece.substr(0, piece.find(':'));
        if (head == "other-player") report.otherPlayer = true;
        else report.outcome = head;
    }
    // These outcomes are ordinary boots and aren't reported by themselves. After a change of
    // player they are, so "other-player:A;kept" still gives a report.
    if (!report.otherPlayer &&
        (report.outcome == "kept" || report.outcome == "first-device" || report.outcome == "cancelled"))
        return std::nullopt;
    // Runs after the comparisons above, which use the hyphenated names: "first-device" has to be
    // matched before it would become "first_device".
    for (char& c : report.outcome)
        if (c == '-') c = '_';
    return report;
}

} // namespace Orchardy::Scripts::Cloud
