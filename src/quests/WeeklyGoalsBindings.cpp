/*
 * Registers the weekly goals service and its task controllers with the container, and two saved
 * records with the persistent registry. Both binding functions test the same condition, so the
 * controllers, which all resolve IWeeklyGoalsService, are left out whenever the service is. Twelve
 * controllers go through BindController, which resolves that service and passes it to a small
 * factory that adds the one other service the controller needs. The bindings are non-lazy singles,
 * and their factories run later than the functions that register them.
 */
#include "quests/QuestBindings.h"

#include "collections/service/IStickerCollectionService.h"
#include "core/save/ISaveService.h"
#include "core/save/PersistentRegistry.h"
#include "data/remote_config/IRemoteConfigService.h"
#include "data/static_data/IStaticDataService.h"
#include "merge_screen/tools/flask/FlaskTool.h"
#include "platform/core/Log.h"
#include "platform/di/Container.h"
#include "platform/rx/MessageBroker.h"
#include "progress/IPlayerProgressService.h"
#include "quests/weekly_goals/CurrencyTaskControllers.h"
#include "quests/weekly_goals/LoginDaysTaskController.h"
#include "quests/weekly_goals/MakePurchasesTaskController.h"
#include "quests/weekly_goals/StickerTaskControllers.h"
#include "quests/weekly_goals/TriggerPyroTaskController.h"
#include "quests/weekly_goals/WeeklyGoalsService.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/service/IRewardService.h"
#include "shop/purchases/IPurchaseService.h"
#include "ui/badges/BadgeService.h"
#include "ui/toasts/IToastService.h"

namespace Orchardy::Scripts::Quests {

using namespace Core;

namespace {


// The factory is called as make(resolver, goals) and returns a shared_ptr to T. It is copied into
// the binding, so callers may pass a temporary. T is not bound as IPersistent here, so a
// controller with a saved record needs a binding of its own. The "template" keyword is required
// because the type of Bind<T>() depends on T.
template <class T, class F>
void BindController(di::Container& c, F make) {
    c.Bind<T>().template To<T, Quests::IWeeklyGoalsTaskController, di::IInitializable, di::IDisposable>().AsSingle().NonLazy().FromMethod(
        [make](di::Resolver& r) { return make(r, r.Resolve<IWeeklyGoalsService>()); });
}

// Fits a T whose constructor takes the goals service and then the sticker collection service.
template <class T>
void BindStickerController(di::Container& c) {
    BindController<T>(c, [](di::Resolver& r, std::shared_ptr<IWeeklyGoalsService> goals) {
        return std::make_shared<T>(std::move(goals), r.Resolve<Collections::IStickerCollectionService>());
    });
}

} // namespace

// Weekly goals stand where the player's level does; the widget needs the badge service.
void BindWeeklyGoalsService(di::Container& c, const InstallContext& context) {
    // Both inputs are required: with resources but no window inputs the test is !(true && false),
    // so it warns and binds nothing.
    if (!(context.HasResources() && context.HasWindowInputs())) {
        platform::Log::Warning("[BootstrapInstaller] weekly goals need the balance tables and the window service; they are off");
        return;
    }
    // Read now and captured by value, because the factory runs later and must not hold on to the
    // context reference. It is a plain pointer, so the loop has to outlive the service.
    platform::FrameLoop* loop = context.Loop();
    using Quests::WeeklyGoalsService;
    c.Bind<WeeklyGoalsService>()
        .To<WeeklyGoalsService, IWeeklyGoalsService, IPersistent, di::IInitializable, di::IDisposable>()
        .AsSingle()
        .NonLazy()
        .FromMethod([loop](di::Resolver& r) {
            WeeklyGoalsService::Dependencies d;
            // Every dependency uses Resolve rather than TryResolve: the condition above has
            // already ruled out the setups without tables or windows.
            d.staticData = r.Resolve<Data::IStaticDataService>();
            d.saveService = r.Resolve<ISaveService>();
            d.toasts = r.Resolve<IToastService>();
            d.playerProgress = r.Resolve<Progress::IPlayerProgressService>();
            d.rewards = r.Resolve<Rewards::IRewardService>();
            d.badges = r.Resolve<UI::BadgeService>();
            d.remoteConfig = r.Resolve<IRemoteConfigService>();
            // Only the plain pointer is kept; the shared_ptr from Resolve ends with this
            // statement, so the broker must be kept alive elsewhere for as long as the service
            // uses it.
            d.broker = r.Resolve<rx::MessageBroker>().get();
            d.loop = loop;
            return std::make_shared<WeeklyGoalsService>(std::move(d));
        });
}

// Matches the two types bound as IPersistent below and above. There is no condition here, so the
// records are registered even when the bindings are skipped.
void PersistWeeklyGoals(PersistentRegistry& registry) {
    Persist<Quests::WeeklyGoalsService>(registry);
    Persist<Quests::LoginDaysTaskController>(registry);
}

// The thirteen controllers of the whole run; the merge and order ones live with the merge screen.
void BindWeeklyGoalsTaskControllers(di::Container& c, const InstallContext& context) {
    // Same condition as the service's, but silent, since the service's binding already logs the
    // warning.
    if (!(context.HasResources() && context.HasWindowInputs())) return;
    platform::FrameLoop* loop = context.Loop();
    using namespace Quests;
    // Bound by hand because it is also IPersistent and needs the save service and the frame loop,
    // which BindController does not cover.
    c.Bind<LoginDaysTaskController>()
        .To<LoginDaysTaskController, IWeeklyGoalsTaskController, IPersistent, di::IInitializable, di::IDisposable>()
        .AsSingle()
        .NonLazy()
        .FromMethod([loop](di::Resolver& r) {
            return std::make_shared<LoginDaysTaskController>(r.Resolve<IWeeklyGoalsService>(), r.Resolve<ISaveService>(), loop);
        });
    // Builds a factory for the type carried by the tag, as the call passes no explicit template
    // argument. With std::type_identity<SpendGemsTaskController>{}, T is SpendGemsTaskController
    // and the result makes one from the goals and currency services. The inner lambda captures
    // nothing, so it can outlive this one.
    auto currencies = [](auto tag) {
        using T = typename decltype(tag)::type;
        return [](di::Resolver& r, std::shared_ptr<IWeeklyGoalsService> goals) {
            return std::make_shared<T>(std::move(goals), r.Resolve<Rewards::ICurrencyService>());
        };
    };
    BindController<CollectCoinsTaskController>(c, currencies(std::type_identity<CollectCoinsTaskController>{}));
    BindController<SpendEnergyTaskController>(c, currencies(std::type_identity<SpendEnergyTaskController>{}));
    BindController<SpendGemsTaskController>(c, currencies(std::type_identity<SpendGemsTaskController>{}));
    // Has its own factory because the flask tool may be absent; the controller is created all the
    // same and must accept an empty pointer.
    BindController<TriggerPyroTaskController>(c, [](di::Resolver& r, std::shared_ptr<IWeeklyGoalsService> goals) {
        // Optional here: the field's content (no content system).
        return std::make_shared<TriggerPyroTaskController>(std::move(goals), r.TryResolve<MergeScreen::Tools::FlaskTool>());
    });
    // Likewise created without a store, with an empty purchase service.
    BindController<MakePurchasesTaskController>(c, [](di::Resolver& r, std::shared_ptr<IWeeklyGoalsService> goals) {
        // Optional here: purchases (no store).
        return std::make_shared<MakePurchasesTaskController>(std::move(goals), r.TryResolve<Shop::IPurchaseService>());
    });
    // The star counts are separate types rather than a parameter, so each has its own binding; a
    // new one needs a line here.
    BindStickerController<CollectStickersTaskController>(c);
    BindStickerController<CollectGoldenStickersTaskController>(c);
    BindStickerController<Collect1StarStickersTaskController>(c);
    BindStickerController<Collect2StarStickersTaskController>(c);
    BindStickerController<Collect3StarStickersTaskController>(c);
    BindStickerController<Collect4StarStickersTaskController>(c);
    BindStickerController<Collect5StarStickersTaskController>(c);
}

} // namespace Orchardy::Scripts::Quests
