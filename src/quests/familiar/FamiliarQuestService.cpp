/*
 * Runs a quest of successive stages, each finished by bringing a target item onto the merge field
 * and collecting it. An item assigned to a cell can make the stage ready; CollectItemFromField
 * then queues an event that takes the item, promises the rewards and opens the quest window, and
 * CompleteStageChangeSequence moves to the next stage. _save holds the progress, and its
 * isRewardPromised flag lets an interrupted change be finished after a restart. Coroutines test a
 * copy of _alive after a wait before they touch members again. Field events arrive only between
 * BindMergeScreen and UnbindMergeScreen.
 */
#include "quests/familiar/FamiliarQuestService.h"

#include "quests/FamiliarQuestGeneratorCooldownMessage.h"

#include "analytics/messages/special_event/FamiliarQuestStageCompleteAnalyticMessage.h"
#include "core/save/PersistentRegistry.h"
#include "data/static_data/IStaticDataService.h"
#include "flow/events/IGameEventsOrchestrator.h"
#include "merge_field/ItemDescriptorsRepository.h"
#include "merge_field/boosters/FieldItemActions.h"
#include "merge_field/boosters/IFieldItemStorage.h"
#include "merge_field/discovery/CategoryState.h"
#include "merge_field/discovery/ItemProgressServiceFacade.h"
#include "merge_field/model/FieldItem.h"
#include "merge_field/model/GeneratorFieldItem.h"
#include "merge_field/model/HexCell.h"
#include "merge_field/model/IReadOnlyMergeFieldState.h"
#include "merge_field/service/MergeFieldService.h"
#include "rewards/service/IGrantRewardService.h"
#include "rewards/service/IPendingRewardService.h"
#include "story/messenger/IStoryMessengerService.h"
#include "core/reporting/DebugExtension.h"
#include "ui/views/ViewKey.h"
#include "ui/windows/IWindowService.h"

#include "core/time/TimerV2.h"
#include "platform/core/Log.h"
#include "platform/rx/MessageBroker.h"
#include "platform/task/CompletedTasks.h"
#include "platform/task/CompletionSource.h"
#include "ui/badges/BadgeService.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

namespace Orchardy::Scripts::Quests {

namespace {

std::type_index WindowType() { return Core::WindowKey<FamiliarQuestWindowData>(); }

} // namespace

// Both badges follow _isActive, so they depend on the quest running and not on a stage being
// ready. Their handles go into _badges, which Dispose clears.
FamiliarQuestService::FamiliarQuestService(Dependencies dependencies) : _d(std::move(dependencies)) {
    if (_d.badges) {
        _d.badges->Register(UI::EBadgeHolderType::TowerLeft, kTowerBadgeAddress, _isActive.AsObservable(), kBadgePriority)
            .AddTo(_badges);
        _d.badges->Register(UI::EBadgeHolderType::MainQuestOrder, kOrderBadgeAddress, _isActive.AsObservable(), kBadgePriority)
            .AddTo(_badges);
    }
}

// Dispose runs here too, so that handlers which captured this are unsubscribed before the fields
// are destroyed.
FamiliarQuestService::~FamiliarQuestService() {
    *_alive = false;
    Dispose();
}

void FamiliarQuestService::RegisterPersistence(Core::PersistentRegistry& registry) {
    // The literal is the record's key. Changing it would leave existing saves unread.
    registry.Manual<FamiliarQuestService>("FamiliarQuestService");
}

// Only restores state. Initialize has to follow, since it decides from _save whether the quest
// resumes.
void FamiliarQuestService::LoadSave(const FamiliarQuestSaveData& save, int) {
    _save = save;
    // The tower and the messenger read the look when they are built; nobody listens yet.
    _familiarState.SetValueAndForceNotify(FamiliarStateData{_save.isTowerAnimationActive, _save.isFamiliarCloakActive});
}

void FamiliarQuestService::LoadDefaults() {
    _save = {};
    _familiarState.SetValueAndForceNotify(FamiliarStateData{});
}

// Resumes a quest that has started and not finished. One that never started waits for
// ActivateFamiliarQuest, and a finished one stays inactive.
void FamiliarQuestService::Initialize() {
    if (_save.isInited && !_save.isCompleted) Core::DebugExtension::ForgetWithReport(InitFamiliarQuest(_alive));
}

// The flag is never set back to true, so events still queued at this point return at once when
// their turn comes.
void FamiliarQuestService::Dispose() {
    *_alive = false;
    _targetCellSubscriptions.Clear();
    _cooldownSubscriptions.Clear();
    _mergeScreenSubscriptions.Clear();
    _badges.Clear();
}

// The cast is valid because this overload is called on a non-const service; it lets both versions
// share the checks below.
FamiliarQuestStageData* FamiliarQuestService::currentStage() {
    return const_cast<FamiliarQuestStageData*>(std::as_const(*this).currentStageData());
}

// The result points into the saved list, so it must not be kept across a load or anything else
// that replaces the list.
const FamiliarQuestStageData* FamiliarQuestService::currentStageData() const {
    if (_save.familiarQuestStages.empty()) {
        Core::DebugExtension::ReportErrorAsException("FamiliarQuest stages is null");
        return nullptr;
    }
    const int index = _save.currentStageIndex;
    // With four stages, 0 to 3 pass. The value 4, reached after the last stage, is reported and
    // gives null, so callers test _isActive before asking.
    if (index < 0 || static_cast<size_t>(index) >= _save.familiarQuestStages.size()) {
        Core::DebugExtension::ReportErrorAsException("FamiliarQuest tried to get wrong stage index: " + std::to_string(index));
        return nullptr;
    }
    return &_save.familiarQuestStages[static_cast<size_t>(index)];
}

// The built-in stages are copied into the save at the first start only. From then on the saved
// list carries the completed and collected flags.
task::Task<void> FamiliarQuestService::InitFamiliarQuest(std::shared_ptr<bool> alive) {
    if (!_save.isInited) {
        _save.familiarQuestStages = FamiliarQuestConfig::GetConfig();
        _save.isInited = true;
        if (const auto* stage = currentStageData()) PrepareNewStage(*stage);
    }
    if (_save.isRewardPromised) {
        // The app went down during a stage change: finish it before the next stage runs.
        co_await CompleteStageChangeSequence();
        if (!*alive) co_return;
    }
    // Comes last so that observers see an active quest only after an interrupted change is done.
    // The check is needed because that change may have finished the last stage and set
    // isCompleted.
    if (!_save.isCompleted) _isActive.SetValue(true);
}

void FamiliarQuestService::ActivateFamiliarQuest() {
    if (!_d.orchestrator) return;
    auto alive = _alive;
    // The orchestrator may run the lambda much later, when this service is gone, so the lambda
    // owns a copy of the flag and tests it before using this.
    auto request = _d.orchestrator->EnqueueEvent(Flow::Events::EGameEventType::Other,
                                                 [this, alive]() -> task::Task<void> {
                                                     if (!*alive) return task::CompletedTask();
                                                     return RunActivation(alive);
                                                 });
    (void)request;
}

task::Task<void> FamiliarQuestService::RunActivation(std::shared_ptr<bool> alive) {
    // Not awaited: a leftover stage change may show a story scenario, and the grant and the window
    // below should not wait for it.
    Core::DebugExtension::ForgetWithReport(InitFamiliarQuest(alive));
    // The local copy keeps the grant service alive during the wait, even if this object goes away.
    if (auto grants = _d.grantRewards) {
        // A second activation grants the first generator again: the quest cannot be stuck without one.
        std::vector<Rewards::PendingRewardData> generator;
        generator.emplace_back(kActivationRewardId, 1, Rewards::ERewardType::General);
        co_await grants->GrantRewards(generator, true, std::string("FamiliarQuest"), false);
        if (!*alive) co_return;
    }
    auto windows = _d.windows;
    if (!windows) co_return;
    try {
        co_await OpenFamiliarQuestWindow(false);
    } catch (const std::exception& e) {
        // No window to close would hold the queue for good.
        platform::Log::Error("[FamiliarQuest] the quest window did not open: {}", e.what());
        co_return;
    }
    // Uses the local pointer because this may be gone by now. The event ends only when the player
    // closes the window, which holds back later events until then.
    co_await windows->WaitUntilWindowClose(WindowType());
}

// Passes a pointer to the live stage list, so the list must stay in place while the window is
// open. Without a window service the task is already complete, so a caller that goes on to wait
// for a close has to check for the service itself.
task::Task<void> FamiliarQuestService::OpenFamiliarQuestWindow(bool shouldAnimateStageChange) {
    if (!_d.windows) return task::CompletedTask();
    return _d.windows->OpenFor(
        FamiliarQuestWindowData(_save.currentStageIndex, &_save.familiarQuestStages, shouldAnimateStageChange), "unknown");
}

// If a service, the descriptor or the category is missing, only the discovery is skipped; the
// stage itself still runs.
void FamiliarQuestService::PrepareNewStage(const FamiliarQuestStageData& stage) {
    if (!_d.staticData || !_d.itemProgress) return;
    const auto& descriptors = _d.staticData->itemDescriptors().descriptors();
    const auto descriptor = descriptors.find(stage.targetItemId);
    auto* category = _d.itemProgress->FindCategoryState(stage.itemCategoryId);
    if (descriptor == descriptors.end() || !category) return;
    // The collection book shows the goal from the start of its stage.
    category->DiscoverItem(descriptor->second.lvl);
}

// Subscribes at once when the field is initialised, otherwise when it reports that it is. The
// fields are stored first because the setup reads _fieldState. A completed quest binds nothing.
void FamiliarQuestService::BindMergeScreen(std::shared_ptr<const MergeField::IReadOnlyMergeFieldState> fieldState,
                                           std::shared_ptr<MergeField::MergeFieldService> fieldService,
                                           std::shared_ptr<MergeField::IFieldItemStorage> itemStorage,
                                           std::shared_ptr<MergeField::FieldItemActions> itemActions) {
    if (_save.isCompleted) return;
    _fieldState = std::move(fieldState);
    _fieldService = std::move(fieldService);
    _itemStorage = std::move(itemStorage);
    _itemActions = std::move(itemActions);
    if (!_fieldState || !_fieldService) return;
    if (_fieldService->isInitialised().Value()) {
        SetupMergeScreenSubscriptions();
        return;
    }
    _fieldService->isInitialised()
        .AsObservable()
        .Subscribe([this](const bool& initialised) {
            if (initialised) SetupMergeScreenSubscriptions();
        })
        .AddTo(_mergeScreenSubscriptions);
}

// Subscriptions go first, so no handler runs while the pointers are being dropped. The cell
// pointer is cleared as well because it refers to a cell of the released field.
void FamiliarQuestService::UnbindMergeScreen() {
    _targetCellSubscriptions.Clear();
    _cooldownSubscriptions.Clear();
    _mergeScreenSubscriptions.Clear();
    _cellWithTargetItem = nullptr;
    _fieldState.reset();
    _fieldService.reset();
    _itemStorage.reset();
    _itemActions.reset();
}

void FamiliarQuestService::SetupMergeScreenSubscriptions() {
    _cooldownSubscriptions.Clear();
    if (!_fieldState) return;
    _fieldState->anyItemAssignedToCell()
        .Subscribe([this](const std::shared_ptr<MergeField::FieldItem>& item) {
            CheckIfItemCompleted(item);
            // A null item gives a null cast and is skipped; CheckIfItemCompleted makes its own
            // null check.
            if (auto* generator = dynamic_cast<MergeField::GeneratorFieldItem*>(item.get()))
                TryTrackGeneratorCooldown(*generator);
        })
        .AddTo(_mergeScreenSubscriptions);
}

// Marks the stage ready and completed when its target item lands in a cell, then watches that cell
// so both marks can be undone if the item leaves.
void FamiliarQuestService::CheckIfItemCompleted(const std::shared_ptr<MergeField::FieldItem>& item) {
    if (!_isActive.Value() || !item || !_fieldState) return;
    auto* stage = currentStage();
    if (!stage || item->descriptor().id != stage->targetItemId) return;
    // The previously followed cell is dropped first; otherwise its emptying would undo the
    // readiness that the new cell provides.
    _targetCellSubscriptions.Clear();
    _cellWithTargetItem = (*_fieldState)[item->coordinates];
    _isReady.SetValue(true);
    stage->isCompleted = true;
    if (!_cellWithTargetItem) return;
    // Only the cell that got the target last is followed: a second copy elsewhere does not keep the stage ready.
    const int followedIndex = _save.currentStageIndex;
    // The handler keeps the index and the id by value. A notice that arrives after the quest moved
    // from stage 0 to 1 fails the index test and cannot reset the new stage.
    const std::string targetId = stage->targetItemId;
    _cellWithTargetItem->itemRx()
        .Subscribe([this, followedIndex, targetId](const std::shared_ptr<MergeField::FieldItem>& held) {
            if (!_isActive.Value() || followedIndex != _save.currentStageIndex) return;
            if (held && held->descriptor().id == targetId) return;
            _isReady.SetValue(false);
            if (auto* current = currentStage()) current->isCompleted = false;
        })
        .AddTo(_targetCellSubscriptions);
}

// Reports cooldowns only for generators of the current stage's category.
void FamiliarQuestService::TryTrackGeneratorCooldown(MergeField::GeneratorFieldItem& generator) {
    if (!_isActive.Value()) return;
    const auto* stage = currentStageData();
    if (!stage || generator.descriptor().categoryId != stage->generatorCategoryId) return;
    Core::TimerV2& cooldown = generator.cooldown();
    cooldown.isRunningRx()
        .AsObservable()
        .Subscribe([this, &cooldown](const bool& running) {
            // A false value sends nothing here; the stop message comes from the timer's end,
            // subscribed below.
            if (running) PublishCooldown(true, cooldown.endTime());
        })
        .AddTo(_cooldownSubscriptions);
    cooldown.onTimerEndRx().Subscribe([this](const rx::Unit&) { PublishCooldown(false, {}); }).AddTo(_cooldownSubscriptions);
}

// The message carries the current stage index, so during a stage change it has to be sent before
// the index moves on.
void FamiliarQuestService::PublishCooldown(bool isStarted, Core::DateTime end) {
    if (_d.broker) _d.broker->Publish(FamiliarQuestGeneratorCooldownMessage{isStarted, end, _save.currentStageIndex});
}

// Only queues the collection. Whether the stage is ready is checked when the event runs, not when
// this is called.
void FamiliarQuestService::CollectItemFromField(platform::Rect target) {
    if (!_d.orchestrator) return;
    auto alive = _alive;
    auto request = _d.orchestrator->EnqueueEvent(Flow::Events::EGameEventType::Other,
                                                 [this, alive, target]() -> task::Task<void> {
                                                     if (!*alive) return task::CompletedTask();
                                                     return RunStageCompleteSequence(alive, target);
                                                 });
    (void)request;
}

// Collects the item, waits for the callback that opens the window, then for the opening and
// finally for the close, so the event lasts through the whole stage change.
task::Task<void> FamiliarQuestService::RunStageCompleteSequence(std::shared_ptr<bool> alive, platform::Rect target) {
    // A tap queued behind another event may find the item gone by its turn.
    const auto* stage = _isActive.Value() && _isReady.Value() ? currentStageData() : nullptr;
    std::shared_ptr<MergeField::FieldItem> item = _cellWithTargetItem ? _cellWithTargetItem->itemReactive() : nullptr;
    if (!stage || !item || item->descriptor().id != stage->targetItemId || !_fieldService || !_d.windows) co_return;
    auto windows = _d.windows;
    // The item is leaving on purpose: its cell emptying must not turn the stage back to in progress.
    _targetCellSubscriptions.Clear();
    // Obtained before the collection starts but awaited only at the end, because the window is
    // opened by the callback in between.
    task::Task<void> closed = windows->WaitUntilWindowClose(WindowType());
    task::CompletionSource<bool> arrived;
    // Each path shown in the callback completes arrived: true once the stage change has begun,
    // false if the service is gone or a standard exception was thrown. A path that left it open
    // would keep the coroutine, and the queue with it, waiting.
    _fieldService->CollectItem(item, target, [this, alive, arrived]() mutable {
        if (!*alive) {
            arrived.TrySetResult(false);
            return;
        }
        try {
            // Has to run before arrived is set to true, because it stores the _stageChangeOpening
            // task that the coroutine picks up next.
            OnCollectItemFromFieldFinished();
            arrived.TrySetResult(true);
        } catch (const std::exception& e) {
            platform::Log::Error("[FamiliarQuest] collecting the stage's item failed: {}", e.what());
            // Nothing opened the window: the queue must not wait for its close.
            arrived.TrySetResult(false);
            // Rethrown so that the code which invoked the callback still learns of the failure.
            throw;
        }
    });
    const bool windowOpening = co_await arrived.task();
    if (!windowOpening || !*alive) co_return;
    // Taking the task out empties the member, so it is awaited once and the next stage does not
    // find an old one.
    std::optional<task::Task<void>> opening = std::exchange(_stageChangeOpening, std::nullopt);
    if (opening) {
        try {
            co_await *opening;
        } catch (const std::exception& e) {
            platform::Log::Error("[FamiliarQuest] the stage change's window did not open: {}", e.what());
            // isRewardPromised is still set, so a later start from this save can finish the stage
            // change.
            co_return;
        }
        if (!*alive) co_return;
    }
    co_await closed;
}

void FamiliarQuestService::OnCollectItemFromFieldFinished() {
    auto* stage = currentStage();
    // The exception reaches the callback in RunStageCompleteSequence, which then ends the event
    // without waiting for a window.
    if (!stage) throw std::logic_error("the familiar quest has no current stage");
    if (_d.grantRewards) _d.grantRewards->PromiseRewards(stage->rewards);
    // From here until CompleteStageChangeSequence clears it, the flag tells a restart that this
    // stage change is still owed.
    _save.isRewardPromised = true;
    // A second collection already in the queue now fails its readiness check and returns without
    // promising the rewards again.
    _isReady.SetValue(false);
    // Cleared before the generators are removed, so their timers send nothing more; the single
    // stop message below ends any cooldown that was shown.
    _cooldownSubscriptions.Clear();
    RemoveExtraItemsFromField();
    PublishCooldown(false, {});
    // The collection's event awaits the opening: a window that cannot open must not hold the queue.
    _stageChangeOpening = OpenFamiliarQuestWindow(true);
    // The index has not moved yet, so the first stage is reported as 0.
    if (_d.broker) _d.broker->Publish(Analytics::AnalyticMessages::SpecialEvent::FamiliarQuestStageCompleteAnalyticMessage(_save.currentStageIndex));
}

// Clears the finished stage's generators and items from the field and the storage. For stage 0
// these are the categories "BookshelfGenerator" and "QuestMapItem"; a generator for the next stage
// has another category and stays.
void FamiliarQuestService::RemoveExtraItemsFromField() {
    const auto* stage = currentStageData();
    if (!stage) return;
    const std::string generatorCategory = stage->generatorCategoryId;
    const std::string itemCategory = stage->itemCategoryId;
    auto belongs = [&](const std::string& categoryId) { return categoryId == generatorCategory || categoryId == itemCategory; };
    if (_fieldState && _itemActions) {
        for (int32_t i = 0; i < _fieldState->cellTotalCount(); ++i) {
            MergeField::HexCell* cell = (*_fieldState)[i];
            if (!cell) continue;
            std::shared_ptr<MergeField::FieldItem> item = cell->itemReactive();
            if (item && belongs(item->descriptor().categoryId)) _itemActions->Remove(item, false);
        }
    }
    if (_itemStorage) {
        for (const auto& slot : _itemStorage->slots()) {
            const auto& stored = slot->storedItemRx().Value();
            if (stored && belongs(stored->descriptor.categoryId)) _itemStorage->RemoveItem(slot->index());
        }
    }
    if (_d.pendingRewards) {
        // Matches are copied first because RemoveReward changes the list being read.
        // IsFamiliarQuestItem looks only at item categories, so a promised generator is not
        // removed.
        std::vector<Rewards::PendingRewardData> questItems;
        for (const auto& reward : _d.pendingRewards->mergeFieldPendingRewards())
            if (IsFamiliarQuestItem(reward.id)) questItems.push_back(reward);
        for (const auto& reward : questItems) _d.pendingRewards->RemoveReward(reward);
    }
}

// Works from _save alone, so it serves both a change that just began and one left over from an
// earlier run.
task::Task<void> FamiliarQuestService::CompleteStageChangeSequence() {
    auto alive = _alive;
    const auto* stage = currentStageData();
    if (!stage) co_return;
    // For the last of four stages 3 + 1 == 4, so the cloak is on before the scenario starts. The
    // saved cloak flag is written only at the end; a restart in between comes back through here
    // and turns it on again.
    if (_save.currentStageIndex + 1 == StageCount()) SetFamiliarState(_familiarState.Value().isTowerAnimationActive, true);
    // Copied before the wait, as the stage is looked up afresh afterwards.
    const std::string scenarioId = stage->stageEndScenarioId;
    if (auto messenger = _d.storyMessenger; messenger && !scenarioId.empty()) {
        co_await messenger->ShowScenario(scenarioId);
        if (!*alive) co_return;
    }
    if (_save.currentStageIndex == 2) {
        // After the third stage the familiar moves into the tower.
        _save.isTowerAnimationActive = true;
        SetFamiliarState(true, _familiarState.Value().isFamiliarCloakActive);
    }
    if (auto* finished = currentStage()) {
        finished->isCompleted = true;
        finished->isCollected = true;
    }
    // The flag and the index change with no wait between them. Were the flag left set, a restart
    // would run the change again for the next stage.
    _save.isRewardPromised = false;
    ++_save.currentStageIndex;
    if (_save.currentStageIndex < StageCount()) {
        // The index is already the new one: after stage 0 this prepares entry 1. Observers
        // notified below also read the new stage.
        PrepareNewStage(FamiliarQuestConfig::GetConfig()[static_cast<size_t>(_save.currentStageIndex)]);
        _onStageChanged.OnNext(rx::Unit{});
        co_return;
    }
    // The index is now past the last stage, so the quest goes inactive first; the field handlers
    // test this before they ask for a stage.
    _isActive.SetValue(false);
    _save.isCompleted = true;
    UnbindMergeScreen();
    _save.isFamiliarCloakActive = true;
    SetFamiliarState(_familiarState.Value().isTowerAnimationActive, true);
}

// Notifies even if nothing changed, and does not write the save; callers set the saved flags
// themselves.
void FamiliarQuestService::SetFamiliarState(bool towerAnimation, bool cloak) {
    _familiarState.SetValueAndForceNotify(FamiliarStateData{towerAnimation, cloak});
}

// Checks the items of all stages, not just the current one. "QuestMapItem8" counts through its
// category, while a generator such as "BookshelfGenerator1" does not. Before the first start the
// list is empty and the answer is false.
bool FamiliarQuestService::IsFamiliarQuestItem(const std::string& itemId) const {
    if (_save.familiarQuestStages.empty() || !_d.staticData) return false;
    const auto& descriptors = _d.staticData->itemDescriptors().descriptors();
    const auto descriptor = descriptors.find(itemId);
    if (descriptor == descriptors.end()) return false;
    return std::any_of(_save.familiarQuestStages.begin(), _save.familiarQuestStages.end(),
                       [&](const FamiliarQuestStageData& stage) { return stage.itemCategoryId == descriptor->second.categoryId; });
}

} // namespace Orchardy::Scripts::Quests
