/*
 * Decides at start-up whether old progress must be reset, carries out the wipe and pays the
 * compensation in a later run; the same class deletes the player's data with the account.
 * CheckForReset opens the reset window, and CompleteResetFlow does the wipe and ends by quitting.
 * Two saved flags link the runs: one marks the reset as done, the other makes the next
 * CheckForReset wait for level 2 and grant the rewards. Both wipes disable saving and stop the
 * mirror before they touch any copy.
 */
#include "cloud/reset/HardResetService.h"

#include "analytics/messages/HardResetActivatedAnalyticMessage.h"
#include "analytics/messages/HardResetRewardsGrantedAnalyticMessage.h"
#include "cloud/reset/HardResetWindowData.h"
#include "cloud/save/CloudSaveMirror.h"
#include "cloud/save/CloudSaveOps.h"
#include "cloud/save/CloudSaveState.h"
#include "core/save/ISaveService.h"
#include "core/save/PersistentRegistry.h"
#include "progress/IPlayerProgressService.h"
#include "progress/days/IPlayerProgressStateData.h"
#include "promotions/IStarterPackService.h"
#include "rewards/service/IGrantRewardService.h"
#include "core/reporting/DebugExtension.h"
#include "ui/views/TypeNames.h"
#include "ui/windows/IWindowService.h"

#include "platform/cloud_backend/ICloudBackend.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/prefs/IPreferences.h"
#include "platform/rx/MessageBroker.h"
#include "platform/task/Waits.h"

#include <exception>
#include <typeindex>

namespace Orchardy::Scripts::HardReset {

using Analytics::AnalyticMessages::Global::HardResetActivatedAnalyticMessage;
using Analytics::AnalyticMessages::Global::HardResetRewardsGrantedAnalyticMessage;
using Rewards::ERewardType;
using Rewards::PendingRewardData;

HardResetService::HardResetService(Dependencies dependencies) : deps_(std::move(dependencies)) {}

HardResetService::~HardResetService() = default;

void HardResetService::RegisterPersistence(Core::PersistentRegistry& registry) {
    registry.Manual<HardResetService>("HardResetService");
}

// Builds the list for the window and again for the grant, so the gifts shown before the reset are
// the ones paid after it.
std::vector<PendingRewardData> HardResetService::GetResetRewards() {
    return {PendingRewardData(ERewardType::GemCurrency, "GemCurrency1", 300),
            PendingRewardData(ERewardType::EnergyCurrency, "EnergyCurrency1", 700),
            PendingRewardData(ERewardType::Pot, "tiger", 1)};
}

void HardResetService::LoadSave(const HardResetSaveData& save, int saveVersion) {
    (void)saveVersion;
    // Setting _recordRead lets GetSave return the record and lets CheckForReset act on an unset
    // done flag.
    _saveData = save;
    _recordRead = true;
}

void HardResetService::LoadDefaults() {
    // GetSave returns nothing after this until CheckForReset sees a fresh start or a reset
    // completes.
    _saveData = HardResetSaveData{};
    _recordRead = false;
    _unreadCause = "is missing";
}

void HardResetService::OnRecordFallback(Core::ERecordFallback cause, std::string_view detail) {
    // Changes only the wording of the warning in CheckForReset; _recordRead is left alone.
    // LoadDefaults sets the cause back to "is missing", so a cause set here lasts only when it
    // comes after that call.
    switch (cause) {
    case Core::ERecordFallback::Missing: _unreadCause = "is missing"; break;
    case Core::ERecordFallback::Null: _unreadCause = "holds null"; break;
    case Core::ERecordFallback::WrongKind: _unreadCause = "is stored as a number, not as text"; break;
    case Core::ERecordFallback::Corrupt: _unreadCause = "is unreadable (" + std::string(detail) + ")"; break;
    }
}

std::optional<HardResetSaveData> HardResetService::GetSave() {
    if (!_recordRead) return std::nullopt;
    return _saveData;
}

// Returns true only when the reset window was asked for; nothing is wiped yet at that point. For
// example, day 5 with a record read and the done flag unset gives true, while day 5 with an unread
// record logs a warning and gives false.
bool HardResetService::CheckForReset() {
    // Comes before the exits below: after a reset the game is back on day 1 with the done flag
    // set, and the owed reward would otherwise never be watched for.
    CheckForRewardSubscription();
    if (IsProgressAtStart()) {
        // A fresh start never needs the reset; the flag is written with the next save.
        _saveData.isResetDone_v125 = true;
        // The fresh start is a decision of its own, so GetSave may now write the record even if
        // none could be read.
        _recordRead = true;
        return false;
    }
    if (_saveData.isResetDone_v125) return false;
    if (!_recordRead) {
        platform::Log::Warning("[HardReset] no reset is pending: the \"HardResetService\" record {}", _unreadCause);
        return false;
    }
    RunHardResetFlow();
    return true;
}

bool HardResetService::IsProgressAtStart() const {
    const Progress::IPlayerProgressStateData& progress = deps_.playerProgress.progressData();
    // Both must hold: day 1 with chore index 1 already counts as progress.
    return progress.currentDay() == 1 && progress.currentChoreIndex() == 0;
}

void HardResetService::RunHardResetFlow() {
    platform::Log::Info("[HardReset] old progress found: showing the reset window");
    HardResetWindowData data;
    data.rewards = GetResetRewards();
    Core::DebugExtension::ForgetWithReport(deps_.windows.OpenFor(std::move(data), "app_loaded"));
}

void HardResetService::CheckForRewardSubscription() {
    // Subscribes only while a reward is owed and no earlier subscription is live, so repeated
    // calls of CheckForReset don't pay twice.
    if (!_saveData.isResetRewardRequired_v125 || !_rewardSubscription.IsDisposed()) return;
    _rewardSubscription = deps_.playerProgress.playerLevelLateUpdateProgressRx()
                              .First([](const int& level) { return level > 1; })
                              .Subscribe([this](const int&) { GrantResetRewards(); });
}

void HardResetService::GrantResetRewards() {
    // Cleared before the grant starts, so a later CheckForRewardSubscription returns at once.
    _saveData.isResetRewardRequired_v125 = false;
    platform::Log::Info("[HardReset] level 2 reached: granting the reset compensation");
    Core::DebugExtension::ForgetWithReport(deps_.grantRewards.GrantRewards(GetResetRewards(), true, std::nullopt, true));
    if (deps_.starterPack) deps_.starterPack->SubmitStarterPack();
    deps_.broker.Publish(HardResetRewardsGrantedAnalyticMessage{});
}

void HardResetService::CompleteResetFlow() {
    // CompleteResetFlowAsync sets this flag but doesn't test it, so a second request is turned
    // away here.
    if (_resetStarted) {
        platform::Log::Warning("[HardReset] the reset is already running");
        return;
    }
    Core::DebugExtension::ForgetWithReport(CompleteResetFlowAsync());
}

task::Task<void> HardResetService::CompleteResetFlowAsync() {
    _resetStarted = true;
    // Saving stays disabled until the app quits, so the old progress still in memory isn't written
    // back by an ordinary save.
    deps_.saves.setSaveDisabled(true);
    // An upload the backend already holds can land after the deletion and
    // bring the old copy back; only a deletion at the next boot, before
    // anything loads, is sure to come after it.
    const bool uploadInFlight = deps_.mirror.inFlight();
    deps_.mirror.Stop();

    Cloud::CloudSaveOps ops(deps_.backend, &deps_.loop);
    // A failed or timed-out deletion doesn't stop the reset: the local wipe goes on, and the
    // pending mark below hands the cloud part to BootCloudSync. With deleted true but an upload in
    // flight, confirmed is false and the mark is set too.
    const bool deleted = co_await ops.DeleteAllCopiesAsync(_CLOUD_DELETE_CAP_MS);
    const bool confirmed = deleted && !uploadInFlight;

    // Must precede the save of the flags, which would be erased with everything else.
    deps_.store.DeleteAll();
    _saveData.isResetDone_v125 = true;
    _saveData.isResetRewardRequired_v125 = true;
    _recordRead = true;
    // The preferences store commits this record when the app quits.
    deps_.saves.Save(*this, Core::ESaveLoadReason::HardReset);
    if (!confirmed) {
        platform::Log::Warning("[HardReset] cloud copies not confirmed deleted (deleted={}, upload in flight={}); "
                               "the next boot deletes them again",
                               deleted, uploadInFlight);
        deps_.cloudState.MarkHardResetPending();
    }
    deps_.broker.Publish(HardResetActivatedAnalyticMessage(deps_.playerProgress.playerLevelRx().Value()));
    co_await task::Delay(_QUIT_DELAY_MS, task::CancellationToken::None(), task::DelayType::Scaled, &deps_.loop);
    platform::Log::Info("[HardReset] progress wiped, quitting");
    deps_.loop.RequestQuit();
}

// Deletes the cloud copies, then the account, then the local store. Only the account step decides
// the result: if it fails, the local store is untouched and saving is enabled again.
task::Task<bool> HardResetService::DeletePlayerDataAsync() {
    deps_.saves.setSaveDisabled(true);
    deps_.mirror.Stop();
    Cloud::CloudSaveOps ops(deps_.backend, &deps_.loop);
    if (!co_await ops.DeleteAllCopiesAsync(_CLOUD_DELETE_CAP_MS))
        platform::Log::Warning("[DeleteAccount] cloud copies were not confirmed deleted; continuing, the player is deleted next");

    std::string failure;
    try {
        co_await deps_.backend.DeleteAccountAsync();
    } catch (const std::exception& error) {
        // The failure text doubles as the error flag. The space after the class name keeps it
        // non-empty even when what() gives no text.
        failure = Core::TypeNames::ClassName(std::type_index(typeid(error))) + " " + error.what();
    } catch (...) {
        failure = "unknown error";
    }
    if (!failure.empty()) {
        platform::Log::Warning("[DeleteAccount] account delete failed, nothing wiped: {}", failure);
        deps_.saves.setSaveDisabled(false);
        co_return false;
    }
    deps_.store.DeleteAll();
    // Committed at once, because this path doesn't quit the app itself. Saving stays disabled
    // after success.
    deps_.store.Commit();
    platform::Log::Info("[DeleteAccount] account deleted, local data wiped");
    co_return true;
}

} // namespace Orchardy::Scripts::HardReset
