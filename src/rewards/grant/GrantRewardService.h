#pragma once
#include "core/save/IAutoPersistent.h"
#include "platform/di/IDisposable.h"
#include "platform/task/CompletionSource.h"
#include "rewards/grant/PromisedRewardList.h"
#include "rewards/grant/RewardGroup.h"
#include "rewards/service/IGrantRewardService.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace Orchardy::Scripts::Core {
class ISaveService;
class IWindowService;
class PersistentRegistry;
} // namespace Orchardy::Scripts::Core
namespace Orchardy::Scripts::Data {
class IStaticDataService;
}
namespace Orchardy::Scripts::Story {
class IStoryService;
}
namespace Orchardy::Scripts::Flow::Events {
class IGameEventsOrchestrator;
}

namespace Orchardy::Scripts::Rewards {

class ICurrencyService;
class IGrantRewardAnchor;

// The older grant flow. Promised rewards are saved at once, so a reward
// survives a crash between promise and payment; a grant then pays
// everything promised: tower and messenger rewards as story steps one after
// another, every other kind through the grant-reward window. Each reward
// leaves the promised list (and the records are saved) when it is paid.
//
// Disposed with its container, it ends every grant flow at its next step: a
// window or story step that finishes during the teardown (its scene goes
// after the container) must not start the next group with services that are
// gone. What is still promised stays promised for the next start.
class GrantRewardService final : public IGrantRewardService, public Core::IAutoPersistent, public di::IDisposable {
public:
    GrantRewardService(std::shared_ptr<Core::IWindowService> windowService, std::shared_ptr<Core::ISaveService> saveService,
                       std::shared_ptr<Data::IStaticDataService> staticDataService,
                       std::shared_ptr<Story::IStoryService> storyService,
                       std::shared_ptr<Flow::Events::IGameEventsOrchestrator> gameEventsOrchestrator,
                       std::shared_ptr<ICurrencyService> currencyService = nullptr);

    // Saved as "GrantRewardService/_promisedRewards".
    static void RegisterPersistence(Core::PersistentRegistry& registry);

    bool isAnyPromisedReward() const { return !_promisedRewards.rewards.empty(); }
    const std::vector<PendingRewardData>& promisedRewards() const { return _promisedRewards.rewards; }

    void RegisterAnchor(IGrantRewardAnchor& anchor) override;
    void UnregisterAnchor(IGrantRewardAnchor& anchor) override;
    // The latest registered anchor of that kind still registered, or null.
    IGrantRewardAnchor* GetAnchorForReward(ERewardType type) const override;

    void PromiseRewards(const std::vector<PendingRewardData>& rewards) override;
    void PromiseReward(const PendingRewardData& reward);
    // Removes the first equal record (if any) and saves either way.
    void RemoveRewardFromPromised(const PendingRewardData& reward);

    task::Task<void> GrantReward(PendingRewardData reward, bool withSummaryView, std::optional<std::string> sourceId,
                                 bool withEnqueue);
    task::Task<void> GrantRewards(const std::vector<PendingRewardData>& rewards, bool withSummaryView,
                                  std::optional<std::string> sourceId, bool withEnqueue) override;
    // Completes at once when nothing is promised.
    task::Task<void> GrantPromisedRewardsIfExist(bool withSummaryView, std::optional<std::string> sourceId,
                                                 bool withEnqueue, int orderOverride) override;

    // One pass over the promised list: each tower unlock, renovation and
    // messenger record its own group, all cleanups one group at the first,
    // all window kinds one Other group at the first; experience alone still
    // puts an Other group in front.
    static std::vector<RewardGroup> GetSortedRewardGroups(const std::vector<PendingRewardData>& promised);

    void OnLoaded(int saveVersion) override { (void)saveVersion; }
    void Dispose() override;
    ~GrantRewardService() override { *_alive = false; }

private:
    bool IsValid(const PendingRewardData& reward) const;
    bool IsPayableCurrency(const PendingRewardData& reward) const;
    void SaveAll();
    task::Task<void> GrantRewardsInternal(bool withSummaryView, std::optional<std::string> sourceId, bool withEnqueue,
                                          int orderOverride);
    task::Task<void> GrantAllRewardsAsync(bool withSummaryView, std::optional<std::string> sourceId);
    task::Task<void> GrantRoomUnlock(RewardGroup group);
    task::Task<void> GrantRenovation(RewardGroup group, bool isCleanup);
    task::Task<void> GrantStoryMessenger(RewardGroup group);
    task::Task<void> GrantInWindow(bool withSummaryView, std::optional<std::string> sourceId);
    static task::Task<void> WindowGone(std::shared_ptr<Core::IWindowService> windows, std::type_index key);

    std::map<ERewardType, std::vector<IGrantRewardAnchor*>> _grantRewardAnchorViews;
    std::shared_ptr<Core::IWindowService> _windowService;
    std::shared_ptr<Core::ISaveService> _saveService;
    std::shared_ptr<Data::IStaticDataService> _staticDataService;
    std::shared_ptr<Story::IStoryService> _storyService;
    std::shared_ptr<Flow::Events::IGameEventsOrchestrator> _gameEventsOrchestrator;
    // Optional: without it a currency record is only checked for its item descriptor.
    std::shared_ptr<ICurrencyService> _currencyService;
    PromisedRewardList _promisedRewards;
    // Copied into each flow's frame, so a flow resumed after the service is
    // gone reads it without touching the service.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    // Ends a payment window's wait at the quit: the window's own end may
    // never come, and a flow left waiting holds what it holds for good.
    task::CompletionSource<void> _disposed;
};

} // namespace Orchardy::Scripts::Rewards
