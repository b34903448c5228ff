/*
 * Binds one eagerly created reward container table and fills it from two static data tables the
 * first time the loading state is Loaded. The load handler sees the table only weakly, while the
 * deleter of the returned pointer owns both the table and the subscription.
 */
#include "quests/QuestBindings.h"

#include "core/loading/ELoadingState.h"
#include "data/static_data/IStaticDataService.h"
#include "platform/di/Container.h"
#include "platform/rx/MessageBroker.h"
#include "quests/tables/LoginRewardsRepository.h"
#include "quests/tables/WeeklyGoalsRepository.h"
#include "rewards/service/PredefinedRewardContainers.h"

#include <memory>

namespace Orchardy::Scripts::Quests {

using namespace Core;

// The containers the login rewards' and the weekly goals' tables define join
// the reward service's table once the static data has loaded; the
// subscription ends with the container table.
void BindPredefinedRewardContainers(di::Container& c, const InstallContext&) {
    c.Bind<Rewards::PredefinedRewardContainers>()
        .To<Rewards::PredefinedRewardContainers, Rewards::IPredefinedRewardContainers>()
        .AsSingle().NonLazy().FromMethod([](di::Resolver& r) {
            auto containers = std::make_shared<Rewards::PredefinedRewardContainers>(*r.Resolve<rx::MessageBroker>());
            // Optional here: the tables (no resources folder).
            auto data = r.TryResolve<Data::IStaticDataService>();
            // Without static data the table is still bound, just without these definitions, so
            // whoever resolves it gets an object either way.
            if (!data) return containers;
            // Weak, so a handler still waiting for the load does not keep the table alive; data is
            // captured strongly and stays valid for the handler.
            std::weak_ptr<Rewards::PredefinedRewardContainers> table = containers;
            auto subscription = std::make_shared<rx::Disposable>(
                data->loadingState()
                    .AsObservable()
                    .Where([](ELoadingState state) { return state == ELoadingState::Loaded; })
                    .Take(1)
                    .Subscribe([table, data](ELoadingState) {
                        // The locked pointer holds the table through both loops; if it is already
                        // gone, nothing is defined.
                        auto target = table.lock();
                        if (!target) return;
                        for (const auto& definition : data->loginRewards().rewardContainers())
                            target->Define(definition.id, definition.type, definition.rewards);
                        for (const auto& definition : data->weeklyGoals().rewardContainers())
                            target->Define(definition.id, definition.type, definition.rewards);
                    }));
            // A second shared_ptr to the same object: its deleter deletes nothing directly but
            // releases the captured inner pointer. The lambda is mutable because reset() changes
            // that capture.
            return std::shared_ptr<Rewards::PredefinedRewardContainers>(
                containers.get(), [containers, subscription](Rewards::PredefinedRewardContainers*) mutable {
                    // Dispose first, so the subscription has ended before the table is released.
                    subscription->Dispose();
                    containers.reset();
                });
        });
}

} // namespace Orchardy::Scripts::Quests
