#include "rewards/RewardBindings.h"

#include "core/save/IPersistent.h"
#include "core/save/ISaveService.h"
#include "core/states/IPromisedRewardGrant.h"
#include "flow/events/IGameEventsOrchestrator.h"
#include "data/static_data/IStaticDataService.h"
#include "merge_field/ItemDescriptorsRepository.h"
#include "platform/core/FrameLoop.h"
#include "platform/di/Container.h"
#include "platform/rx/MessageBroker.h"
#include "rewards/currency/CurrencyService.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/grant/GrantRewardService.h"
#include "rewards/service/IPredefinedRewardContainers.h"
#include "rewards/service/MergeFieldPlacementGateway.h"
#include "rewards/service/PendingRewardService.h"
#include "rewards/service/RewardService.h"
#include "story/service/IStoryService.h"
#include "story/tutorial/ITutorialService.h"
#include "ui/windows/IWindowService.h"

#include <memory>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Rewards {

using namespace Core;

namespace {

// What gameplay entry needs of the older grant flow: rewards promised in an
// earlier run and not yet paid.
class PromisedRewardGrant final : public States::IPromisedRewardGrant {
public:
    explicit PromisedRewardGrant(std::shared_ptr<Rewards::GrantRewardService> grants) : _grants(std::move(grants)) {}
    bool isAnyPromisedReward() const override { return _grants->isAnyPromisedReward(); }
    task::Task<void> GrantPromisedRewardsIfExist(bool withSummaryView, std::optional<std::string> sourceId, bool withEnqueue,
                                                 int orderOverride) override {
        return _grants->GrantPromisedRewardsIfExist(withSummaryView, std::move(sourceId), withEnqueue, orderOverride);
    }

private:
    std::shared_ptr<Rewards::GrantRewardService> _grants;
};

} // namespace

// A manual record of the save service; its initialise hook follows the
// save service's, which loads it.
void BindCurrencyService(di::Container& c, const InstallContext& context) {
    platform::FrameLoop* loop = context.Loop();
    c.BindInterfacesAndSelfTo<Rewards::CurrencyService>().To<IPersistent>().AsSingle().NonLazy().FromMethod(
        [loop](di::Resolver& r) { return std::make_shared<Rewards::CurrencyService>(loop, r.Resolve<rx::MessageBroker>().get()); });
}

// Single items wait here for the field; an id the item table does not know is
// refused, and with no balance tables every id is accepted.
void BindPendingRewardService(di::Container& c, const InstallContext&) {
    c.Bind<Rewards::PendingRewardService>().To<Rewards::PendingRewardService, Rewards::IPendingRewardService, IPersistent>()
        .AsSingle().FromMethod([](di::Resolver& r) {
            Rewards::PendingRewardService::ItemCheck isKnownItem;
            // Optional here: the tables (no resources folder).
            if (auto data = r.TryResolve<Data::IStaticDataService>()) {
                isKnownItem = [data](const std::string& itemId) {
                    return data->itemDescriptors().descriptors().count(itemId) > 0;
                };
            }
            return std::make_shared<Rewards::PendingRewardService>(r.Resolve<Story::ITutorialService>(),
                                                                   std::move(isKnownItem));
        });
}

// The one way from item rewards to the field; the merge screen lends it its
// field while it lives (an empty gateway sends items to the pending stack).
void BindMergeFieldPlacementGateway(di::Container& c, const InstallContext&) {
    c.Bind<Rewards::MergeFieldPlacementGateway>().AsSingle().FromMethod(
        [](di::Resolver&) { return std::make_shared<Rewards::MergeFieldPlacementGateway>(); });
}

void BindRewardService(di::Container& c, const InstallContext&) {
    c.Bind<Rewards::RewardService>().To<Rewards::RewardService, Rewards::IRewardService, IPersistent>()
        .AsSingle().FromMethod([](di::Resolver& r) {
            return std::make_shared<Rewards::RewardService>(r.Resolve<Rewards::IRewardControllerFactory>(),
                                                            r.Resolve<Rewards::IPredefinedRewardContainers>());
        });
}

// The older grant flow pays through its window, so it stands with the window
// service; the wallet lets it refuse a currency that has no storage.
void BindGrantRewardService(di::Container& c, const InstallContext& context) {
    if (!context.HasResources() || !context.HasWindowInputs()) return;
    c.Bind<Rewards::GrantRewardService>()
        .To<Rewards::GrantRewardService, Rewards::IGrantRewardService, IPersistent, di::IDisposable>()
        .AsSingle().NonLazy().FromMethod([](di::Resolver& r) {
            return std::make_shared<Rewards::GrantRewardService>(
                r.Resolve<IWindowService>(), r.Resolve<ISaveService>(), r.Resolve<Data::IStaticDataService>(),
                r.Resolve<Story::IStoryService>(), r.Resolve<Flow::Events::IGameEventsOrchestrator>(),
                r.Resolve<Rewards::ICurrencyService>());
        });
    c.Bind<States::IPromisedRewardGrant>().AsSingle().FromMethod([](di::Resolver& r) -> std::shared_ptr<States::IPromisedRewardGrant> {
        return std::make_shared<PromisedRewardGrant>(r.Resolve<Rewards::GrantRewardService>());
    });
}

void PersistCurrencyService(PersistentRegistry& registry) { Persist<CurrencyService>(registry); }
void PersistPendingRewardService(PersistentRegistry& registry) { Persist<PendingRewardService>(registry); }
void PersistRewardService(PersistentRegistry& registry) { Persist<RewardService>(registry); }
void PersistGrantRewardService(PersistentRegistry& registry) { Persist<GrantRewardService>(registry); }

} // namespace Orchardy::Scripts::Rewards
