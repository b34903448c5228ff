/*
 * Keeps the saved list of promised rewards and pays it off group by group. Rewards are first
 * checked and promised; a grant then sorts the list into groups and awaits them one after another,
 * tower and messenger groups as story steps and the rest in the grant-reward window. A record
 * leaves the list only once its payment is confirmed, so a grant that is cut short leaves it for
 * the next one. Grants go through the game event queue or run directly beside it. Code that
 * touches the service after a wait first tests a shared flag, because Dispose may have run
 * meanwhile.
 */
#include "rewards/grant/GrantRewardService.h"

#include "core/save/ISaveService.h"
#include "core/save/PersistentRegistry.h"
#include "data/static_data/IStaticDataService.h"
#include "flow/events/IGameEventsOrchestrator.h"
#include "merge_field/ItemDescriptorsRepository.h"
#include "platform/core/Log.h"
#include "platform/task/CompletionSource.h"
#include "platform/task/WhenAny.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/ICurrencyStorage.h"
#include "rewards/grant/GrantRewardWindowData.h"
#include "rewards/grant/IGrantRewardAnchor.h"
#include "rewards/grant/TowerCleanupStepData.h"
#include "rewards/grant/TowerClusterRooms.h"
#include "rewards/grant/TowerRoomUnlockStepData.h"
#include "rewards/grant/TowerStylingStepData.h"
#include "story/service/IStoryService.h"
#include "story/steps/MessengerStepData.h"
#include "tower/tables/TowerConfigRepository.h"
#include "core/reporting/DebugExtension.h"
#include "ui/views/ViewKey.h"
#include "ui/windows/IWindowService.h"

#include <fmt/format.h>

#include <algorithm>

namespace Orchardy::Scripts::Rewards {

namespace StepData = Story::StepControllers::Data;

namespace {

bool IsCurrencyRewardType(ERewardType type) {
    return type == ERewardType::CoinCurrency || type == ERewardType::EnergyCurrency || type == ERewardType::GemCurrency;
}

// Tower steps play in the tower; the flow itself never switches the scene.
Story::StepCondition TowerCondition() {
    Story::StepCondition condition;
    condition.sceneName = Story::SceneName::TowerScene;
    return condition;
}

} // namespace

GrantRewardService::GrantRewardService(std::shared_ptr<Core::IWindowService> windowService,
                                       std::shared_ptr<Core::ISaveService> saveService,
                                       std::shared_ptr<Data::IStaticDataService> staticDataService,
                                       std::shared_ptr<Story::IStoryService> storyService,
                                       std::shared_ptr<Flow::Events::IGameEventsOrchestrator> gameEventsOrchestrator,
                                       std::shared_ptr<ICurrencyService> currencyService)
    : _windowService(std::move(windowService)), _saveService(std::move(saveService)),
      _staticDataService(std::move(staticDataService)), _storyService(std::move(storyService)),
      _gameEventsOrchestrator(std::move(gameEventsOrchestrator)), _currencyService(std::move(currencyService)) {}

// Only the promised list is registered for saving; anchors register themselves again when their
// views are enabled.
void GrantRewardService::RegisterPersistence(Core::PersistentRegistry& registry) {
    registry.Auto<GrantRewardService>("GrantRewardService").Field("_promisedRewards", &GrantRewardService::_promisedRewards);
}

// Stores the bare address, so each anchor has to unregister before it is destroyed, and its reward
// type must not change in between because it is the key.
void GrantRewardService::RegisterAnchor(IGrantRewardAnchor& anchor) {
    _grantRewardAnchorViews[anchor.rewardType()].push_back(&anchor);
}

void GrantRewardService::UnregisterAnchor(IGrantRewardAnchor& anchor) {
    auto list = _grantRewardAnchorViews.find(anchor.rewardType());
    if (list == _grantRewardAnchorViews.end()) return;
    auto found = std::find(list->second.begin(), list->second.end(), &anchor);
    if (found != list->second.end()) list->second.erase(found);
}

// The anchor registered last wins, and earlier ones take over again when it leaves. If A and then
// B register for GemCurrency, B answers until it unregisters, then A does. An emptied list stays
// in the map, which is why emptiness is tested too.
IGrantRewardAnchor* GrantRewardService::GetAnchorForReward(ERewardType type) const {
    auto list = _grantRewardAnchorViews.find(type);
    if (list == _grantRewardAnchorViews.end() || list->second.empty()) return nullptr;
    return list->second.back();
}

// Only currencies and General items are looked up; every other kind is accepted as given. A
// refused record is reported and does not enter the promised list.
bool GrantRewardService::IsValid(const PendingRewardData& reward) const {
    if (IsCurrencyRewardType(reward.type)) return IsPayableCurrency(reward);
    if (reward.type != ERewardType::General) return true;
    if (_staticDataService->itemDescriptors().descriptors().count(reward.id)) return true;
    Core::DebugExtension::ReportErrorAsException(
        fmt::format("[Rewards] Invalid reward skipped: type={}, id={} — item not found in descriptors",
                    RewardTypeName(reward.type), reward.id));
    return false;
}

// The window pays a currency record into the storage its item's category
// names; a record it cannot pay is refused here, while the player's
// progress is still untouched, instead of being confirmed unpaid later.
bool GrantRewardService::IsPayableCurrency(const PendingRewardData& reward) const {
    const auto& descriptors = _staticDataService->itemDescriptors().descriptors();
    const auto descriptor = descriptors.find(reward.id);
    if (descriptor == descriptors.end()) {
        Core::DebugExtension::ReportErrorAsException(
            fmt::format("[Rewards] Invalid reward skipped: type={}, id={} — item not found in descriptors",
                        RewardTypeName(reward.type), reward.id));
        return false;
    }
    // Without a currency service the category cannot be checked, and a known item is enough.
    if (!_currencyService || _currencyService->TryGetStorageByCurrencyName(descriptor->second.categoryId)) return true;
    Core::DebugExtension::ReportErrorAsException(
        fmt::format("[Rewards] Invalid reward skipped: type={}, id={} — no currency storage for category {}",
                    RewardTypeName(reward.type), reward.id, descriptor->second.categoryId));
    return false;
}

// Ends both kinds of waiting: the flag stops coroutines at their next test, and the completed
// `_disposed` releases a grant that is waiting for its window to finish paying.
void GrantRewardService::Dispose() {
    *_alive = false;
    _disposed.TrySetResult();
}

void GrantRewardService::SaveAll() { _saveService->SaveAll(Core::ESaveLoadReason::GrantReward); }

// Saves once for the whole batch and not at all when nothing was accepted: three rewards with one
// invalid add two records and cause one save.
void GrantRewardService::PromiseRewards(const std::vector<PendingRewardData>& rewards) {
    bool anyAdded = false;
    for (const PendingRewardData& reward : rewards) {
        if (!IsValid(reward)) continue;
        _promisedRewards.rewards.push_back(reward);
        anyAdded = true;
    }
    if (anyAdded) SaveAll();
}

void GrantRewardService::PromiseReward(const PendingRewardData& reward) {
    if (!IsValid(reward)) return;
    _promisedRewards.rewards.push_back(reward);
    SaveAll();
}

// Erases only the first record equal to `reward`, so of two identical promises one confirmation
// settles one. The save follows even when none matched.
void GrantRewardService::RemoveRewardFromPromised(const PendingRewardData& reward) {
    auto& list = _promisedRewards.rewards;
    auto found = std::find(list.begin(), list.end(), reward);
    if (found != list.end()) list.erase(found);
    SaveAll();
}

task::Task<void> GrantRewardService::GrantReward(PendingRewardData reward, bool withSummaryView,
                                                 std::optional<std::string> sourceId, bool withEnqueue) {
    // The temporary list needs to last only for this call, since GrantRewards is no coroutine and
    // copies the records before it returns.
    return GrantRewards({std::move(reward)}, withSummaryView, std::move(sourceId), withEnqueue);
}

// The records are promised and saved during the call itself, before the returned task is awaited.
// The grant then pays everything on the promised list, older records included.
task::Task<void> GrantRewardService::GrantRewards(const std::vector<PendingRewardData>& rewards, bool withSummaryView,
                                                  std::optional<std::string> sourceId, bool withEnqueue) {
    PromiseRewards(rewards);
    return GrantRewardsInternal(withSummaryView, std::move(sourceId), withEnqueue, -1);
}

task::Task<void> GrantRewardService::GrantPromisedRewardsIfExist(bool withSummaryView, std::optional<std::string> sourceId,
                                                                 bool withEnqueue, int orderOverride) {
    if (!isAnyPromisedReward()) return task::CompletedTask();
    return GrantRewardsInternal(withSummaryView, std::move(sourceId), withEnqueue, orderOverride);
}

task::Task<void> GrantRewardService::GrantRewardsInternal(bool withSummaryView, std::optional<std::string> sourceId,
                                                          bool withEnqueue, int orderOverride) {
    if (!withEnqueue) {
        co_await GrantAllRewardsAsync(withSummaryView, std::move(sourceId));
        co_return;
    }
    // The queue may run this later, so the source id is captured by copy; the rewards are not
    // captured, because the list is read when the activator runs.
    auto activator = [this, withSummaryView, sourceId]() { return GrantAllRewardsAsync(withSummaryView, sourceId); };
    auto request = _gameEventsOrchestrator->EnqueueEvent(Flow::Events::EGameEventType::GrantRewards, activator,
                                                         orderOverride);
    // No request means there is nothing to wait for; the records stay promised.
    if (!request) co_return;
    co_await request->task();
}

// Groups follow the order of the promised list. Room unlocks, renovations and messengers get one
// group per record, cleanups share one at the place of the first, and the window kinds share one
// marker. Coin, Cleanup a, RoomUnlock, Cleanup b, Gem becomes Other, Cleanup (a, b), RoomUnlock.
std::vector<RewardGroup> GrantRewardService::GetSortedRewardGroups(const std::vector<PendingRewardData>& promised) {
    std::vector<RewardGroup> groups;
    // An index and not a pointer, since adding groups can move the vector's elements.
    std::optional<size_t> cleanupGroup;
    bool hasOtherGroup = false;
    bool hasXp = false;
    for (const PendingRewardData& reward : promised) {
        switch (reward.type) {
        case ERewardType::RoomUnlock: groups.emplace_back(ERewardGroupType::RoomUnlock, reward); break;
        case ERewardType::Renovation: groups.emplace_back(ERewardGroupType::Renovation, reward); break;
        case ERewardType::StoryMessenger: groups.emplace_back(ERewardGroupType::StoryMessenger, reward); break;
        case ERewardType::Cleanup:
            if (cleanupGroup) {
                groups[*cleanupGroup].rewards.push_back(reward);
            } else {
                cleanupGroup = groups.size();
                groups.emplace_back(ERewardGroupType::Cleanup, reward);
            }
            break;
        case ERewardType::Xp: hasXp = true; break;
        default:
            // The window pays from the live list, so this group only marks its place.
            if (!hasOtherGroup) groups.emplace_back(ERewardGroupType::Other, reward);
            hasOtherGroup = true;
            break;
        }
    }
    // Experience makes a group only when nothing else opens the window, and then goes first:
    // RoomUnlock, Xp becomes Other, RoomUnlock. Otherwise the window pays it along with the rest.
    if (hasXp && !hasOtherGroup) groups.insert(groups.begin(), RewardGroup(ERewardGroupType::Other));
    return groups;
}

task::Task<void> GrantRewardService::GrantAllRewardsAsync(bool withSummaryView, std::optional<std::string> sourceId) {
    // This copy lives in the coroutine and can be read even after the service is gone, which the
    // member could not.
    const auto alive = _alive;
    if (!*alive) co_return;
    // The groups are a snapshot, because paying a group erases records from the list while the
    // loop runs.
    const std::vector<RewardGroup> groups = GetSortedRewardGroups(_promisedRewards.rewards);
    for (const RewardGroup& group : groups) {
        if (!*alive) co_return;
        switch (group.type) {
        case ERewardGroupType::RoomUnlock: co_await GrantRoomUnlock(group); break;
        case ERewardGroupType::Renovation: co_await GrantRenovation(group, false); break;
        case ERewardGroupType::StoryMessenger: co_await GrantStoryMessenger(group); break;
        case ERewardGroupType::Other: co_await GrantInWindow(withSummaryView, sourceId); break;
        case ERewardGroupType::Cleanup: co_await GrantRenovation(group, true); break;
        }
    }
}

// The record is removed only after the step has ended, so an unlock that is interrupted stays
// promised. The same order holds for renovations and messengers.
task::Task<void> GrantRewardService::GrantRoomUnlock(RewardGroup group) {
    if (group.rewards.empty()) co_return;
    const PendingRewardData reward = group.rewards.front();
    auto step = std::make_shared<StepData::TowerRoomUnlockStepData>();
    step->id = "RoomUnlock_" + reward.id;
    step->roomId = reward.id;
    step->setCondition(TowerCondition());
    const auto alive = _alive;
    co_await _storyService->RunIndependentStep(step, false);
    if (!*alive) co_return;
    RemoveRewardFromPromised(reward);
}

// Builds one story step for the group. A cleanup step carries all cluster ids, while a renovation
// group holds a single record. Clusters c1 and c2, with c1 in room r1, give the step id
// Cleanup_r1_c1 and the list c1, c2.
task::Task<void> GrantRewardService::GrantRenovation(RewardGroup group, bool isCleanup) {
    if (group.rewards.empty()) co_return;
    const std::string clusterId = group.rewards.front().id;
    const std::string roomId = FindRoomOfCluster(_staticDataService->towerConfig(), clusterId);
    std::shared_ptr<StepData::TowerRenovationStepData> step;
    if (isCleanup) {
        auto cleanup = std::make_shared<StepData::TowerCleanupStepData>();
        cleanup->id = "Cleanup_" + roomId + "_" + clusterId;
        for (const PendingRewardData& reward : group.rewards) cleanup->clusterIds.push_back(reward.id);
        step = cleanup;
    } else {
        step = std::make_shared<StepData::TowerStylingStepData>();
        step->id = "Renovation_" + roomId + "_" + clusterId;
        step->clusterId = clusterId;
    }
    step->roomId = roomId;
    step->setCondition(TowerCondition());
    const auto alive = _alive;
    co_await _storyService->RunIndependentStep(step, false);
    if (!*alive) co_return;
    for (const PendingRewardData& reward : group.rewards) RemoveRewardFromPromised(reward);
}

// Unlike the tower steps, this one gets no scene condition.
task::Task<void> GrantRewardService::GrantStoryMessenger(RewardGroup group) {
    if (group.rewards.empty()) co_return;
    const PendingRewardData reward = group.rewards.front();
    auto step = std::make_shared<StepData::MessengerStepData>();
    step->id = "Messenger_" + reward.id;
    step->scenarioId = reward.id;
    const auto alive = _alive;
    co_await _storyService->RunIndependentStep(step, false);
    if (!*alive) co_return;
    RemoveRewardFromPromised(reward);
}

// The close message comes before the window has left the open list; a new
// open of the same type is only sound once it has.
task::Task<void> GrantRewardService::WindowGone(std::shared_ptr<Core::IWindowService> windows, std::type_index key) {
    // The handlers hold copies that share one result with this one, so whichever fires first ends
    // the wait.
    task::CompletionSource<void> gone;
    const auto& open = windows->openWindowsRx();
    rx::Disposable removed = open.ObserveRemove().Subscribe([gone, key](const auto& removal) mutable {
        if (removal.key == key) gone.TrySetResult();
    });
    rx::Disposable cleared = open.ObserveReset().Subscribe([gone](const rx::Unit&) mutable { gone.TrySetResult(); });
    co_await gone.task();
    removed.Dispose();
    cleared.Dispose();
}

// Opens the window and waits until it reports everything granted. It hands over callbacks instead
// of a list, so the payment reads the promised rewards when it starts and each confirmation
// removes its record at once.
task::Task<void> GrantRewardService::GrantInWindow(bool withSummaryView, std::optional<std::string> sourceId) {
    task::CompletionSource<void> allGranted;
    GrantRewardWindowData data(
        [this] { return _promisedRewards.rewards; }, withSummaryView, [allGranted]() mutable { allGranted.TrySetResult(); },
        [this](const PendingRewardData& reward) { RemoveRewardFromPromised(reward); }, std::move(sourceId));
    const auto key = Core::WindowKey<GrantRewardWindowData>();
    const auto alive = _alive;
    // Another grant's window may still be paying its own list (a story step's
    // grant runs beside the queued ones). Opening now would find that window up
    // and yield none of ours, so this grant would wait for ever: ours follows it.
    while (_windowService->openWindowsRx().Contains(key)) {
        co_await WindowGone(_windowService, key);
        if (!*alive) co_return;
    }
    co_await _windowService->OpenFor(std::move(data), "unknown");
    if (!*alive) co_return;
    // An open that yields no window would never report back; waiting for it
    // would hold the queue for good.
    if (!_windowService->openWindowsRx().Contains(key)) {
        platform::Log::Warning("[GrantRewardService] The grant-reward window did not open; the rewards stay promised.");
        co_return;
    }
    const task::Task<void> disposed = _disposed.task();
    // Dispose also ends this wait, since a window that no longer reports would otherwise leave the
    // coroutine hanging.
    co_await task::WhenAny(allGranted.task(), disposed);
}

} // namespace Orchardy::Scripts::Rewards
