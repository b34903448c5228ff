#include "story/StoryBindings.h"

#include "core/save/IPersistent.h"
#include "core/save/ISaveService.h"
#include "core/scenes/ISceneService.h"
#include "data/remote_config/IRemoteConfigService.h"
#include "data/static_data/IStaticDataService.h"
#include "flow/events/IGameEventsOrchestrator.h"
#include "platform/di/Container.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/rx/MessageBroker.h"
#include "progress/IPlayerProgressService.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/service/IGrantRewardService.h"
#include "rewards/service/IPendingRewardService.h"
#include "rewards/service/IRewardService.h"
#include "story/controllers/IStepControllerFactory.h"
#include "story/messenger/StoryMessengerConfigRepository.h"
#include "story/messenger/StoryMessengerScenario.h"
#include "story/messenger/StoryMessengerService.h"
#include "story/service/StaticDataStoryChapters.h"
#include "story/service/StoryService.h"
#include "story/tutorial/Tutorial.h"
#include "story/tutorial/TutorialPristineStore.h"
#include "story/tutorial/TutorialService.h"
#include "ui/badges/BadgeService.h"
#include "ui/windows/IWindowService.h"
#include "core/audio/IHapticService.h"
#include "core/audio/IMusicService.h"
#include "core/audio/ISoundService.h"
#include "story/intro/IntroComicsWindow.h"
#include "story/settings/MainMenuService.h"
#include "story/settings/MainMenuWindow.h"
#include "ui/factories/ViewRegistry.h"

#include <memory>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Story {

using namespace Core;

// A manual record of the save service; chapters come from the static data.
void BindStoryService(di::Container& c, const InstallContext&) {
    c.BindInterfacesAndSelfTo<Story::StoryService>().To<IPersistent>().AsSingle().NonLazy().FromMethod([](di::Resolver& r) {
        // Optional here: the tables (no resources folder); the save (no preferences store); scenes (no scene
        // manager).
        return std::make_shared<Story::StoryService>(
            std::make_shared<Story::StaticDataStoryChapters>(r.TryResolve<Data::IStaticDataService>()),
            r.Resolve<Story::StepControllers::IStepControllerFactory>(), r.TryResolve<Scenes::ISceneService>(),
            r.Resolve<Flow::Events::IGameEventsOrchestrator>(), r.TryResolve<ISaveService>(), r.Resolve<rx::MessageBroker>().get());
    });
}

// The scenes that present scenarios listen to it while they are loaded.
void BindStoryMessengerService(di::Container& c, const InstallContext&) {
    c.BindInterfacesAndSelfTo<Story::Messenger::StoryMessengerService>().AsSingle().FromMethod([](di::Resolver& r) {
        std::shared_ptr<const Data::IStaticDataService> data = r.Resolve<Data::IStaticDataService>();
        return std::make_shared<Story::Messenger::StoryMessengerService>(
            [data](const std::string& id) -> const Story::Messenger::StoryMessengerScenario* {
                const auto& scenarios = data->storyMessengerConfigs().scenarioConfigs();
                const auto found = scenarios.find(id);
                return found == scenarios.end() ? nullptr : &found->second;
            });
    });
}

// Created on first use: the pending-reward service asks for it to activate tutorials.
void BindTutorialService(di::Container& c, const InstallContext&) {
    // What the tutorial windows raised, kept with this game for the undo of a later step.
    c.BindInstance(std::make_shared<Story::TutorialPristineStore>());
    c.BindInterfacesAndSelfTo<Story::TutorialService>().To<IPersistent>().AsSingle().FromMethod([](di::Resolver& r) {
        // Optional here: the window side (a container without window inputs).
        return std::make_shared<Story::TutorialService>(r.TryResolve<IWindowService>());
    });
}

// Lives for the whole run: login rewards may start before any scene is loaded.
void BindLoginRewardsTutorial(di::Container& c, const InstallContext&) {
    c.BindInterfacesAndSelfTo<Story::LoginRewardsTutorial>().AsSingle().NonLazy().FromMethod([](di::Resolver& r) {
        return std::make_shared<Story::LoginRewardsTutorial>(r.Resolve<Story::IStoryService>(),
                                                              r.Resolve<Story::ITutorialService>());
    });
}

namespace {
constexpr const char* kMainMenuWindowTemplate = "story/settings/MainMenuWindow";
constexpr const char* kIntroComicsWindowTemplate = "story/intro/IntroComicsWindowView";
} // namespace

// After the audio and haptics it applies the settings to; its record is
// loaded by then, as the save service initialises first. The settings and
// intro windows are listed with it.
void BindMainMenuService(di::Container& c, const InstallContext& context) {
    c.Bind<Story::Settings::MainMenuService>()
        .To<Story::Settings::MainMenuService, Story::Settings::IMainMenuService, IPersistent, di::IInitializable>()
        .AsSingle()
        .NonLazy()
        .FromMethod([](di::Resolver& r) {
            // Optional here: sound (no assets or no scene manager).
            return std::make_shared<Story::Settings::MainMenuService>(r.TryResolve<Audio::IMusicService>(),
                                                                      r.TryResolve<Audio::ISoundService>(),
                                                                      r.Resolve<Audio::IHapticService>());
        });
    if (!context.HasWindowInputs()) return;
    context.views.registry->RegisterWindow<Story::Settings::MainMenuWindow>(kMainMenuWindowTemplate);
    context.views.registry->RegisterWindow<Story::Intro::IntroComicsWindow>(kIntroComicsWindowTemplate);
}

void PersistMainMenuService(PersistentRegistry& registry) { Persist<Settings::MainMenuService>(registry); }
void PersistStoryService(PersistentRegistry& registry) { Persist<StoryService>(registry); }
void PersistTutorialService(PersistentRegistry& registry) { Persist<TutorialService>(registry); }

} // namespace Orchardy::Scripts::Story
