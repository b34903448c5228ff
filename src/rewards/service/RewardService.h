#pragma once
#include "core/save/IManualPersistent.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Subject.h"
#include "rewards/service/AbstractFactory.h"
#include "rewards/service/IRewardService.h"
#include "rewards/service/RewardServiceSaveData.h"

#include <map>
#include <set>

namespace Orchardy::Scripts::Core { class PersistentRegistry; }

namespace Orchardy::Scripts::Rewards {

class IPredefinedRewardContainers;
class IRewardController;

using IRewardControllerFactory = IAbstractFactory<IRewardController, IRewardService&, std::shared_ptr<RewardPromise>>;
using RewardControllerFactory = AbstractFactory<IRewardController, IRewardService&, std::shared_ptr<RewardPromise>>;

// Registers promises, gives each the controller of its type key, announces
// grants to the presentation and keeps unfinished promises in its record so a
// restart grants them again as one container of missed rewards.
class RewardService final : public IRewardService, public Core::ManualPersistent<RewardServiceSaveData> {
public:
    using SaveData = RewardServiceSaveData;
    static constexpr std::string_view _MISSING_REWARDS_ID = "MissedRewardsContainer";

    RewardService(std::shared_ptr<IRewardControllerFactory> controllersFactory,
                  std::shared_ptr<IPredefinedRewardContainers> predefinedContainers);
    ~RewardService() override;
    static void RegisterPersistence(Core::PersistentRegistry& registry);

    rx::Observable<std::shared_ptr<IRewardPromise>> onRewardRegistered() const override { return onRewardRegistered_; }
    rx::Observable<std::shared_ptr<IRewardPromise>> onRewardToGrant() const override { return onRewardToGrant_; }
    rx::Observable<PromiseList> onInnerRewardsToGrant() const override { return onInnerRewardsToGrant_; }
    bool isAnyMissedRewards() const override { return !missedRewards_.empty(); }

    std::shared_ptr<RewardPromise> Register(const RewardData& reward, std::optional<std::string> uid = std::nullopt) override;
    bool TryUnwrapContainer(const RewardData& containerData, std::vector<RewardData>& innerRewards) override;
    bool TryGetInnerPromises(const IRewardPromise& containerPromise,
                             std::vector<std::shared_ptr<RewardPromise>>& innerPromises) override;
    bool IsContainer(const IRewardPromise& innerPromise) override;
    task::Task<> GrantMissedRewards() override;
    void GrantInParallel(const PromiseList& promises, bool isEnqueue) override;

    std::optional<SaveData> GetSave() override;
    void LoadSave(const SaveData& save, int saveVersion) override;
    void LoadDefaults() override;
    void Dispose();

private:
    std::shared_ptr<RewardPromise> Register(const RewardData& reward, std::optional<std::string> uid,
                                            const std::optional<std::vector<RewardData>>& contents);
    void RegisterPromise(const std::shared_ptr<RewardPromise>& promise, const std::optional<std::vector<RewardData>>& contents);
    // A uid no promise of this run holds, has held (controllers stay) or is
    // still to bring back from the save: a seeded run draws the uids its
    // previous run drew, and a repeated one would replace a live controller.
    std::string FreshUid() const;
    bool IsUidTaken(const std::string& uid) const;
    void HandlePromiseStateChanged(const std::shared_ptr<RewardPromise>& promise);
    void HandlePromiseGranting(const std::shared_ptr<RewardPromise>& promise);
    std::shared_ptr<IRewardController> ControllerOf(const IRewardPromise& promise) const;

    std::shared_ptr<IRewardControllerFactory> controllersFactory_;
    std::shared_ptr<IPredefinedRewardContainers> predefinedContainers_;
    rx::Subject<std::shared_ptr<IRewardPromise>> onRewardRegistered_;
    rx::Subject<std::shared_ptr<IRewardPromise>> onRewardToGrant_;
    rx::Subject<PromiseList> onInnerRewardsToGrant_;
    std::map<std::string, std::shared_ptr<RewardPromise>> activePromises_;
    // Kept after completion so a container's children stay reachable for
    // windows opened later; released with the service.
    std::map<std::string, std::shared_ptr<IRewardController>> controllers_;
    // A container's rewards as it was registered with them, saved with it.
    std::map<std::string, std::vector<RewardData>> contents_;
    std::set<std::string> batchedPromiseUids_;
    std::vector<PromiseData> missedRewards_;
    rx::CompositeDisposable disposables_;
    bool isLoaded_ = false;
    bool isDisposed_ = false;
};

} // namespace Orchardy::Scripts::Rewards
