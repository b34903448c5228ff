#include "rewards/RewardBindings.h"

#include "core/save/IPersistent.h"
#include "data/static_data/IStaticDataService.h"
#include "merge_field/ItemDescriptorsRepository.h"
#include "platform/core/FrameLoop.h"
#include "platform/di/Container.h"
#include "platform/rx/MessageBroker.h"
#include "rewards/currency/CurrencyService.h"
#include "rewards/service/IPredefinedRewardContainers.h"
#include "rewards/service/MergeFieldPlacementGateway.h"
#include "rewards/service/PendingRewardService.h"
#include "rewards/service/RewardService.h"
#include "story/tutorial/ITutorialService.h"

#include <memory>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Rewards {

using namespace Core;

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

void PersistCurrencyService(PersistentRegistry& registry) { Persist<CurrencyService>(registry); }
void PersistPendingRewardService(PersistentRegistry& registry) { Persist<PendingRewardService>(registry); }
void PersistRewardService(PersistentRegistry& registry) { Persist<RewardService>(registry); }

} // namespace Orchardy::Scripts::Rewards
