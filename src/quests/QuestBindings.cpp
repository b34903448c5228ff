#include "quests/QuestBindings.h"

#include "core/login/ILoginService.h"
#include "core/save/IPersistent.h"
#include "core/save/ISaveService.h"
#include "data/remote_config/IRemoteConfigService.h"
#include "data/static_data/IStaticDataService.h"
#include "flow/events/IGameEventsOrchestrator.h"
#include "merge_field/discovery/ItemProgressServiceFacade.h"
#include "merge_field/production/QuestProductionContextService.h"
#include "platform/di/Container.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/rx/MessageBroker.h"
#include "progress/IPlayerProgressService.h"
#include "quests/IQuestProductionContributor.h"
#include "quests/daily/DailyQuestsService.h"
#include "quests/familiar/FamiliarQuestProductionContributor.h"
#include "quests/familiar/FamiliarQuestService.h"
#include "quests/login_rewards/LoginRewardsService.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/service/IGrantRewardService.h"
#include "rewards/service/IPendingRewardService.h"
#include "rewards/service/IRewardService.h"
#include "story/messenger/IStoryMessengerService.h"
#include "story/tutorial/ITutorialService.h"
#include "ui/badges/BadgeService.h"
#include "ui/windows/IWindowService.h"

#include <memory>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Quests {

using namespace Core;

// Created with the container: the start's login report and the level gate decide before any scene loads.
void BindLoginRewardsService(di::Container& c, const InstallContext&) {
    using Quests::LoginRewardsService;
    c.Bind<LoginRewardsService>()
        .To<LoginRewardsService, Quests::ILoginRewardsService, IPersistent, di::IInitializable, di::IDisposable>()
        .AsSingle()
        .NonLazy()
        .FromMethod([](di::Resolver& r) {
            LoginRewardsService::Dependencies d;
            d.login = r.Resolve<ILoginService>();
            // Optional here: the window side (a container without window inputs); the tables (no resources folder);
            // progress and its grants (they need the tables and the window inputs); the save (no preferences store).
            d.staticData = r.TryResolve<Data::IStaticDataService>();
            d.playerProgress = r.TryResolve<Progress::IPlayerProgressService>();
            d.orchestrator = r.Resolve<Flow::Events::IGameEventsOrchestrator>();
            d.windows = r.TryResolve<IWindowService>();
            d.saveService = r.TryResolve<ISaveService>();
            d.rewards = r.Resolve<Rewards::IRewardService>();
            d.tutorials = r.Resolve<Story::ITutorialService>();
            d.remoteConfig = r.Resolve<IRemoteConfigService>();
            return std::make_shared<LoginRewardsService>(std::move(d));
        });
}

// Created with the container: a saved cycle restarts or moves on before the tower shows its button.
void BindDailyQuestsService(di::Container& c, const InstallContext&) {
    using Quests::DailyQuestsService;
    c.Bind<DailyQuestsService>()
        .To<DailyQuestsService, Quests::IDailyQuestsService, IPersistent, di::IInitializable, di::IDisposable>()
        .AsSingle()
        .NonLazy()
        .FromMethod([](di::Resolver& r) {
            DailyQuestsService::Dependencies d;
            // Optional here: the window side (a container without window inputs); progress and its grants (they need
            // the tables and the window inputs).
            d.windows = r.TryResolve<IWindowService>();
            d.currency = r.Resolve<Rewards::ICurrencyService>();
            d.playerProgress = r.TryResolve<Progress::IPlayerProgressService>();
            d.remoteConfig = r.Resolve<IRemoteConfigService>();
            return std::make_shared<DailyQuestsService>(std::move(d));
        });
}

// Created with the container: a saved quest resumes (and an interrupted stage change ends) before any scene loads.
// The quest-helper generators take their hint from it through the production context.
void BindFamiliarQuestService(di::Container& c, const InstallContext&) {
    using Quests::FamiliarQuestService;
    c.Bind<FamiliarQuestService>()
        .To<FamiliarQuestService, Quests::IFamiliarQuestService, IPersistent, di::IInitializable, di::IDisposable>()
        .AsSingle()
        .NonLazy()
        .FromMethod([](di::Resolver& r) {
            FamiliarQuestService::Dependencies d;
            // Optional here: the window side (a container without window inputs); the tables (no resources folder);
            // progress and its grants (they need the tables and the window inputs); the field's content (no content
            // system).
            d.staticData = r.TryResolve<Data::IStaticDataService>();
            d.windows = r.TryResolve<IWindowService>();
            d.grantRewards = r.TryResolve<Rewards::IGrantRewardService>();
            d.pendingRewards = r.Resolve<Rewards::IPendingRewardService>();
            // The messenger reads its scenarios from static data; without the data there is none.
            if (d.staticData) d.storyMessenger = r.Resolve<Story::Messenger::IStoryMessengerService>();
            d.orchestrator = r.Resolve<Flow::Events::IGameEventsOrchestrator>();
            d.itemProgress = r.TryResolve<MergeField::ItemProgressServiceFacade>();
            d.broker = r.Resolve<rx::MessageBroker>().get();
            d.badges = r.TryResolve<UI::BadgeService>();
            return std::make_shared<FamiliarQuestService>(std::move(d));
        });
    c.Bind<MergeField::QuestProductionContextService>()
        .To<MergeField::QuestProductionContextService, MergeField::IQuestProductionContextService>()
        .AsSingle()
        .FromMethod([](di::Resolver& r) {
            std::shared_ptr<const Quests::IQuestProductionContributor> familiar =
                std::make_shared<Quests::FamiliarQuestProductionContributor>(r.Resolve<Quests::IFamiliarQuestService>());
            return std::make_shared<MergeField::QuestProductionContextService>(
                std::vector<std::shared_ptr<const Quests::IQuestProductionContributor>>{familiar});
        });
}

void PersistLoginRewardsService(PersistentRegistry& registry) { Persist<LoginRewardsService>(registry); }
void PersistDailyQuestsService(PersistentRegistry& registry) { Persist<DailyQuestsService>(registry); }
void PersistFamiliarQuestService(PersistentRegistry& registry) { Persist<FamiliarQuestService>(registry); }

} // namespace Orchardy::Scripts::Quests
