/*
 * Boots the game's full binding table and checks it as a whole: loading finishes, services resolve
 * to single instances, steps keep their order, and leaving out a required service is an error.
 * Tests that start the game prepare the content first, then install the bindings, start the
 * container and, where loading matters, step the loop. The order test only reads names from the
 * static table, and the omission test runs the table's steps itself on containers of its own.
 * Renaming or moving a table step can therefore require a change here.
 */
#include "analytics/reporters/GlobalAnalyticReporter.h"
#include "analytics/reporters/SpecialEventAnalyticReporter.h"
#include "analytics/reporters/StickerCollectionAnalyticReporter.h"
#include "analytics/service/IAnalyticService.h"
#include "core/audio/IAudioPlayerFactory.h"
#include "core/audio/IHapticService.h"
#include "core/audio/IMusicService.h"
#include "core/audio/ISoundService.h"
#include "core/boot/BootDiagnostics.h"
#include "core/input/IInteractionBlockerService.h"
#include "core/input/IInteractionService.h"
#include "game/install/BootstrapInstaller.h"
#include "core/loading/ELoadingState.h"
#include "core/loading/ILoading.h"
#include "core/save/PersistentRegistry.h"
#include "core/scenes/ISceneLoader.h"
#include "core/scenes/ISceneService.h"
#include "core/scenes/ISceneTransitionService.h"
#include "core/scenes/SceneRegistry.h"
#include "data/remote_config/TelemetryBootstrapService.h"
#include "data/sprites/ISpriteService.h"
#include "data/static_data/IStaticDataService.h"
#include "platform/content/ContentSettings.h"
#include "platform/content/ContentSystem.h"
#include "platform/core/FrameLoop.h"
#include "platform/di/Container.h"
#include "platform/di/ResolveError.h"
#include "platform/prefs/SqlitePreferences.h"
#include "platform/rx/MessageBroker.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/task/Scheduler.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiSystem.h"
#include "quests/tables/LoginRewardsRepository.h"
#include "rewards/currency/ICurrencyService.h"
#include "core/states/IPromisedRewardGrant.h"
#include "rewards/service/IGrantRewardService.h"
#include "rewards/service/IPendingRewardService.h"
#include "rewards/service/IPredefinedRewardContainers.h"
#include "rewards/service/IRewardService.h"
#include "rewards/service/RewardPromise.h"
#include "rewards/service/RewardService.h"
#include "story/service/IStoryService.h"
#include "ui/factories/ViewRegistry.h"
#include "core/reporting/GlobalEventSystem.h"
#include "progress/IPlayerProgressService.h"
#include "tower/model/ITowerService.h"
#include "ui/toasts/IToastService.h"
#include "ui/windows/IUiVisibilityBlockerService.h"
#include "ui/windows/IWindowService.h"
#include "ui/windows/WindowComponents.h"
#include "support/TempDir.h"
#include "GameStart.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>

namespace {

using namespace Orchardy::Scripts::Core;
namespace Rewards = Orchardy::Scripts::Rewards;
namespace Analytics = Orchardy::Scripts::Analytics;
namespace Progress = Orchardy::Scripts::Progress;
using Orchardy::Scripts::Data::IStaticDataService;

using installtest::GameStart;

TEST_F(GameStart, EveryLoadingServiceReachesLoaded) {
    InitialiseContent();
    installer.InstallBindings(container);
    container.Start(loop);
    ASSERT_TRUE(BootDiagnostics::initPassCompleted);

    // Remote configuration stays in Loading until the bootstrap is driven, so this call has to
    // come before the wait for AllLoaded.
    container.Resolve<TelemetryBootstrapService>()->Init("player-1", [](bool) {});
    // The limit of 1200 steps of 1/60 s is twenty simulated seconds. If it runs out, the checks
    // below name the services that are still not Loaded.
    for (int frame = 0; frame < 1200 && !AllLoaded(); ++frame) loop.Step(1, 1.0f / 60);

    const auto loadings = container.ResolveAll<ILoading>();
    // The lower bound is needed because the loop below would pass on an empty list without
    // checking anything.
    EXPECT_GE(loadings.size(), 4u) << "static data, save, warm-up and remote configuration";
    // The typeid of the dereferenced pointer gives the concrete class rather than ILoading, so a
    // failure tells which service is stuck.
    for (const auto& loading : loadings)
        EXPECT_EQ(loading->loadingState().Value(), ELoadingState::Loaded) << typeid(*loading).name();
}

// Each service the table binds is there once, as the same instance under
// every name it is bound by.
TEST_F(GameStart, EveryNewBindingResolvesToOneInstance) {
    InitialiseContent();
    installer.InstallBindings(container);
    container.Start(loop);

    // The event system is an existing component that was handed to the installer, so the container
    // has to return that very object and not build another.
    EXPECT_EQ(container.Resolve<IGlobalEventSystem>().get(),
              static_cast<IGlobalEventSystem*>(installer._globalEventSystemInstance));
    // The type_identity argument is an empty tag that carries T, so each call can deduce the type
    // instead of spelling out the lambda's call operator.
    auto expectOne = [&]<class T>(std::type_identity<T>) {
        auto first = container.TryResolve<T>();
        // A failed ASSERT leaves only the lambda, so one missing service is reported and the
        // remaining ones are still checked.
        ASSERT_NE(first, nullptr) << typeid(T).name();
        // Resolving again catches a binding that builds a new object on each request; the count on
        // the next line catches a type that was bound twice.
        EXPECT_EQ(container.Resolve<T>().get(), first.get()) << typeid(T).name();
        EXPECT_EQ(container.ResolveAll<T>().size(), 1u) << typeid(T).name();
    };
    expectOne(std::type_identity<Input::IInteractionService>{});
    expectOne(std::type_identity<Input::IInteractionBlockerService>{});
    expectOne(std::type_identity<Scenes::ISceneLoader>{});
    expectOne(std::type_identity<Scenes::ISceneTransitionService>{});
    expectOne(std::type_identity<Scenes::ISceneService>{});
    expectOne(std::type_identity<Scenes::SceneRegistry>{});
    expectOne(std::type_identity<Audio::IMusicService>{});
    expectOne(std::type_identity<Audio::ISoundService>{});
    expectOne(std::type_identity<Audio::IHapticService>{});
    expectOne(std::type_identity<Audio::IAudioPlayerFactory>{});
    expectOne(std::type_identity<Orchardy::Scripts::Data::Sprites::ISpriteService>{});
    expectOne(std::type_identity<Rewards::ICurrencyService>{});
    expectOne(std::type_identity<Rewards::IPendingRewardService>{});
    expectOne(std::type_identity<Rewards::IPredefinedRewardContainers>{});
    expectOne(std::type_identity<Rewards::IRewardControllerFactory>{});
    expectOne(std::type_identity<Rewards::IRewardService>{});
    expectOne(std::type_identity<Orchardy::Scripts::Story::IStoryService>{});
    expectOne(std::type_identity<IUiVisibilityBlockerService>{});
    expectOne(std::type_identity<IToastService>{});
    expectOne(std::type_identity<Analytics::IAnalyticService>{});
    expectOne(std::type_identity<Analytics::IGlobalAnalyticReporter>{});
    // This reporter and the next are looked up by their concrete classes, not through an interface
    // like the services above.
    expectOne(std::type_identity<Analytics::SpecialEventAnalyticReporter>{});
    expectOne(std::type_identity<Analytics::StickerCollectionAnalyticReporter>{});
    expectOne(std::type_identity<Progress::IPlayerProgressService>{});
    expectOne(std::type_identity<Orchardy::Scripts::Tower::ITowerService>{});
    expectOne(std::type_identity<Rewards::IGrantRewardService>{});
    expectOne(std::type_identity<States::IPromisedRewardGrant>{});
    EXPECT_FALSE(container.Resolve<States::IPromisedRewardGrant>()->isAnyPromisedReward()) << "a new save promises nothing";

    // The interface and the concrete class must lead to one object. The cast turns the concrete
    // pointer into an interface pointer, so that the two addresses can be compared.
    EXPECT_EQ(container.Resolve<Rewards::IRewardService>().get(),
              static_cast<Rewards::IRewardService*>(container.Resolve<Rewards::RewardService>().get()));
    EXPECT_TRUE(scenes.IsRegistered("TowerScene")) << "the game's scenes are registered with the engine";
}

// A container a table row defines is known to the reward service once the
// static data is Loaded, and a currency reward finds its controller.
TEST_F(GameStart, TableContainersAndCurrencyRewardsAreGrantable) {
    InitialiseContent();
    installer.InstallBindings(container);
    container.Start(loop);
    auto data = container.Resolve<IStaticDataService>();
    // Waits for static data alone, not for AllLoaded, because the containers checked below come
    // from its tables. The step limit keeps a stuck load from hanging the test.
    for (int frame = 0; frame < 1200 && data->loadingState().Value() != ELoadingState::Loaded; ++frame)
        loop.Step(1, 1.0f / 60);
    ASSERT_EQ(data->loadingState().Value(), ELoadingState::Loaded);

    const auto& definitions = data->loginRewards().rewardContainers();
    // Fatal on purpose: front() below is undefined when there are no definitions.
    ASSERT_FALSE(definitions.empty()) << "the shipped login rewards define containers";
    auto containers = container.Resolve<Rewards::IPredefinedRewardContainers>();
    EXPECT_TRUE(containers->IsPredefinedContainer(definitions.front().Record()));

    auto rewards = container.Resolve<Rewards::IRewardService>();
    auto promise = rewards->Register(Rewards::RewardData("Coins", 5, "CoinCurrency"));
    // The null check has to be fatal because the next line dereferences the promise. A promise can
    // exist and still be failed, so both checks are needed.
    ASSERT_NE(promise, nullptr);
    EXPECT_FALSE(promise->isFailed()) << "the currency controller resolved its wallet";
}

TEST_F(GameStart, TheTableRunsInItsStartUpOrder) {
    std::vector<std::string> names;
    // The names are copied in table order, so an index in this list is the step's place in the
    // start-up.
    for (const BindingStep& step : BootstrapInstaller::BindingTable()) names.push_back(step.name);
    // Gives a step's index. For an unknown name the EXPECT fails and the result is names.size(),
    // which is past every real index. A missing second step would then still satisfy the order
    // check, but the test has already failed with the name in its message.
    auto at = [&](const std::string& name) {
        auto found = std::find(names.begin(), names.end(), name);
        EXPECT_NE(found, names.end()) << name;
        return found - names.begin();
    };
    // Each pair: the first initialises before the second reads it.
    const std::pair<const char*, const char*> before[] = {
        {"GlobalEventSystem", "InteractionService"},
        {"InteractionService", "InteractionBlockerService"},
        {"InteractionBlockerService", "ContentService"},
        {"UiVisibilityBlockerService", "GameStateService"},
        {"GameStateService", "ContentService"},
        {"SaveService", "CloudSaveMirror"},
        {"CloudSaveMirror", "WindowService"},
        {"RemoteConfigService", "HardResetService"},
        {"HardResetService", "CloudConflictPresenter"},
        {"CloudConflictPresenter", "LoginService"},
        {"ContentService", "StaticDataService"},
        {"StaticDataService", "SaveService"},
        {"SaveService", "WindowService"},
        {"WindowService", "ToastService"},
        {"SceneService", "AnalyticService"},
        {"AnalyticService", "TelemetryBootstrapService"},
        {"StoryService", "GrantRewardService"},
        {"GrantRewardService", "PlayerProgressService"},
        {"PlayerProgressService", "GlobalAnalyticReporter"},
        {"SaveService", "TowerService"},
        {"GlobalAnalyticReporter", "SpecialEventAnalyticReporter"},
        {"SpecialEventAnalyticReporter", "StickerCollectionAnalyticReporter"},
        {"StickerCollectionAnalyticReporter", "WindowFactory"},
        {"WindowService", "SpriteService"},
        {"SpriteService", "LocalizationService"},
        {"LocalizationService", "SceneTransitionService"},
        {"SceneTransitionService", "SceneService"},
        {"SceneService", "MusicService"},
        {"MusicService", "SoundService"},
        {"SoundService", "HapticService"},
        {"HapticService", "TelemetryBootstrapService"},
        {"RemoteConfigService", "LoginService"},
        {"TimeService", "CurrencyService"},
        {"CurrencyService", "PendingRewardService"},
        {"PendingRewardService", "RewardControllerFactory"},
        {"MergeFieldPlacementGateway", "RewardControllerFactory"},
        {"RewardControllerFactory", "RewardService"},
        {"RewardService", "StoryService"},
        {"StoryService", "WindowFactory"},
        {"InnerViewFactory", "AudioPlayerFactory"},
    };
    // The pairs also chain: ContentService before StaticDataService, StaticDataService before
    // SaveService and SaveService before WindowService together put ContentService before
    // WindowService. The order of two steps that no chain connects is left open here, so a new
    // dependency needs a pair of its own to be guarded.
    for (const auto& [first, second] : before) EXPECT_LT(at(first), at(second)) << first << " before " << second;
    EXPECT_EQ(names.back(), "BootInitSentinel");
    // Sorting brings equal names side by side for adjacent_find: A, B, A becomes A, A, B and is
    // caught. It also destroys the table order, so it must stay behind the index checks and the
    // check of the last step.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << "every step bound once";
}

// A service the game always binds is resolved as required: the whole game's
// table run without the step that binds it fails the start, naming the
// service, instead of starting with the features that read it switched off.
TEST_F(GameStart, AStartWithoutAnAlwaysBoundServiceFailsNamingIt) {
    // Each pair holds the step to leave out and the full type name the error should give. That
    // type is whatever the readers ask for, an interface such as IToastService or a concrete class
    // such as RemoteConfigService.
    const std::pair<const char*, const char*> cases[] = {
        {"RemoteConfigService", "Orchardy::Scripts::Core::RemoteConfigService"},
        {"ToastService", "Orchardy::Scripts::Core::IToastService"},
        {"LoginService", "Orchardy::Scripts::Core::ILoginService"},
        {"StoryMessengerService", "Orchardy::Scripts::Story::Messenger::IStoryMessengerService"},
        {"MiniMergeEventDirectory", "Orchardy::Scripts::SpecialEvents::MiniMerge::MiniMergeEventDirectory"},
    };
    InitialiseContent();
    for (const auto& [left, service] : cases) {
        // Adds the omitted step's name to failures from this round, which tells the cases apart.
        SCOPED_TRACE(left);
        // Each case gets its own registry, so it does not meet what the previous case registered.
        // It is declared before the container and so outlives it.
        PersistentRegistry freshRegistry;
        installer.persistentRegistry = &freshRegistry;
        // InstallBindings is not called in this test, so persistence is registered directly. The
        // new registry has to be set on the installer first.
        installer.RegisterPersistence();
        di::Container partial;
        // What the game's boot binds before the table.
        partial.BindInstance(std::make_shared<rx::MessageBroker>());
        // Runs the table in its normal order and skips the one step, so the container lacks just
        // what that step binds.
        for (const BindingStep& step : BootstrapInstaller::BindingTable())
            if (step.name != left) step.bind(partial, installer);
        try {
            // The error is expected from Start and not from the binding loop, which is why that
            // loop stands outside the try block.
            partial.Start(loop);
            // Reached only when Start returned normally. The failure is not fatal, so the
            // remaining cases still run.
            ADD_FAILURE() << "started without " << service;
        } catch (const di::ResolveError& e) {
            // The closing quote is part of the match, so the whole type name must fit. For
            // ToastService the message has to contain "no binding for
            // 'Orchardy::Scripts::Core::IToastService'".
            EXPECT_NE(std::string(e.what()).find(std::string("no binding for '") + service + "'"), std::string::npos)
                << e.what();
        }
    }
}

} // namespace
