#include "game/install/InstallerSupport.h"

#include "game/install/MergeScreenInstaller.h"
#include "game/install/MergeScreenSceneContent.h"
#include "core/utils/ProcessRandom.h"
#include "core/scenes/SceneInstallContext.h"
#include "core/save/IPersistent.h"
#include "core/scenes/SceneRegistry.h"
#include "data/static_data/IStaticDataService.h"
#include "merge_field/discovery/ItemProgressServiceFacade.h"
#include "merge_field/model/MergeFieldConfig.h"
#include "merge_field/model/MergeFieldConfigReader.h"
#include "merge_screen/tools/flask/FlaskTool.h"
#include "mini_merge/save/MiniMergePersistence.h"
#include "mini_merge/install/MiniMergeBoardContent.h"
#include "events/mini_merge/views/MiniMergeSceneInstaller.h"
#include "events/mini_merge/traveler/stage/MiniMergeTravelerStageContent.h"
#include "platform/render/TextureCache.h"
#include "platform/core/Random.h"
#include "platform/rx/MessageBroker.h"
#include "rewards/service/IPendingRewardService.h"
#include "platform/content/IContentSystem.h"
#include "platform/core/Log.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/service/IRewardService.h"
#include "collections/service/IStickerCollectionService.h"
#include "progress/IPlayerProgressService.h"
#include "quests/familiar/IFamiliarQuestService.h"
#include "shop/ads/AdMediationService.h"
#include "shop/model/ShopService.h"
#include "shop/purchases/PurchaseService.h"
#include "data/remote_config/IRemoteConfigService.h"
#include "ui/windows/IWindowService.h"
#include "core/reporting/DebugExtension.h"

#include <fmt/format.h>

#include <filesystem>
#include <random>
#include <stdexcept>
#include <utility>

namespace Orchardy::Scripts::Core::InstallerSupport {

namespace {

namespace Field = MergeField;

std::runtime_error BrokenFieldConfig(const std::string& address, const std::string& why) {
    const std::string message = fmt::format("[MergeFieldConfig] asset '{}' cannot be used: {}", address, why);
    DebugExtension::ReportErrorAsException(message);
    return std::runtime_error(message);
}

// The field's configuration is a built-in asset carrying the "preload" label,
// so its load finishes at once; one that would still need the network is
// refused rather than waited for. The reference is kept: the configuration
// stays loaded for the whole run. Every fault of a broken asset is reported
// with its member path before the binding fails, since no field can be
// built without it.
std::shared_ptr<Field::MergeFieldConfig> LoadFieldConfig(platform::content::IContentSystem& content) {
    const std::string address = Field::MergeFieldConfigReader::kAddress;
    platform::content::LoadHandle handle = content.LoadAsset(address);
    if (!handle.WaitForCompletion()) {
        handle.Release();
        throw BrokenFieldConfig(address, "it is not on the device");
    }
    const platform::content::AssetPtr* asset = handle.Result();
    if (!asset || !*asset) throw BrokenFieldConfig(address, handle.Error().empty() ? "the load failed" : handle.Error());

    std::vector<std::string> problems;
    std::shared_ptr<Field::MergeFieldConfig> config = Field::MergeFieldConfigReader::Parse(std::string((*asset)->Text()), &problems);
    if (config) return config;
    handle.Release();
    for (const std::string& problem : problems)
        DebugExtension::ReportErrorAsException(fmt::format("[MergeFieldConfig] '{}': {}", address, problem));
    throw BrokenFieldConfig(address, fmt::format("{} problem(s)", problems.size()));
}

} // namespace

// The configuration is the asset itself, made on first use; it follows the
// static data, which attaches the balance rows at every Loaded. The facade is
// made from the configuration's chains, so both stand only with content.
// A content build without the field's configuration (a tool's or a test's)
// runs without the field, as without content; the facade is made at start
// and would otherwise stop the whole container.
std::shared_ptr<platform::content::IContentSystem> FieldContentOf(const BootstrapInstaller& installer, bool logged) {
    std::shared_ptr<platform::content::IContentSystem> content = installer.platform.content;
    if (!content) {
        if (logged) platform::Log::Warning("[BootstrapInstaller] no content system; the merge field is off");
        return nullptr;
    }
    std::string reason;
    if (!content->IsOnDevice(Field::MergeFieldConfigReader::kAddress, &reason)) {
        if (logged)
            platform::Log::Warning("[BootstrapInstaller] no field configuration '{}' on the device ({}); the merge field is off",
                                   Field::MergeFieldConfigReader::kAddress, reason);
        return nullptr;
    }
    return content;
}

void BindMergeFieldServices(di::Container& c, const BootstrapInstaller& installer) {
    std::shared_ptr<platform::content::IContentSystem> content = FieldContentOf(installer, true);
    if (!content) return;
    c.Bind<Field::MergeFieldConfig>().AsSingle().FromMethod([content](di::Resolver& r) {
        std::shared_ptr<Field::MergeFieldConfig> config = LoadFieldConfig(*content);
        // Optional here: the tables (no resources folder).
        std::shared_ptr<const Data::IStaticDataService> data = r.TryResolve<Data::IStaticDataService>();
        if (!data) return config;
        config->Construct(*data);
        // The configuration listens to the static data, so it is let go first.
        auto both = std::make_shared<std::pair<std::shared_ptr<const Data::IStaticDataService>,
                                               std::shared_ptr<Field::MergeFieldConfig>>>(data, config);
        return std::shared_ptr<Field::MergeFieldConfig>(both, config.get());
    });
    c.Bind<Field::ItemProgressServiceFacade>()
        .To<Field::ItemProgressServiceFacade, Field::IItemProgressServiceFacade, Field::IItemProgressRewardsDisabler,
            IPersistent>()
        .AsSingle()
        .NonLazy()
        .FromMethod([](di::Resolver& r) {
            return std::make_shared<Field::ItemProgressServiceFacade>(r.Resolve<Field::MergeFieldConfig>(),
                                                                      r.Resolve<Rewards::ICurrencyService>());
        });
}

// The flask stands beside the field: bound with it, one for the whole game.
void BindFlaskTool(di::Container& c, const BootstrapInstaller& installer) {
    if (!FieldContentOf(installer, false)) return;
    using MergeScreen::Tools::FlaskTool;
    c.BindInterfacesAndSelfTo<FlaskTool>()
        .To<Field::IFieldFlask, MergeScreen::Tools::IFlaskTool, IPersistent>()
        .AsSingle()
        .FromMethod([](di::Resolver& r) {
            FlaskTool::Dependencies d;
            d.pendingRewards = r.Resolve<Rewards::IPendingRewardService>();
            d.itemProgress = r.Resolve<Field::IItemProgressServiceFacade>();
            d.staticData = r.Resolve<Data::IStaticDataService>();
            d.mergeFieldConfig = r.Resolve<Field::MergeFieldConfig>();
            d.broker = r.Resolve<rx::MessageBroker>().get();
            d.random = std::make_shared<platform::Random>(Core::Utils::FreshSeed());
            return std::make_shared<FlaskTool>(std::move(d));
        });
}

void RegisterMergeFieldPersistence(PersistentRegistry& registry) {
    RegisterPersistenceOnce<Field::ItemProgressServiceFacade>(registry);
    MergeScreenInstaller::RegisterPersistence(registry);
}

// The event's board over the screen it was opened from; the board's art and
// templates are read the first time it opens, not at every start.
void InstallMiniMergeScene(Scenes::SceneRegistry& registry, const BootstrapInstaller& installer) {
    if (installer.assetsFolder.empty()) {
        platform::Log::Warning("[BootstrapInstaller] no assets folder; the mini-merge board cannot open");
        return;
    }
    struct Loaded {
        std::filesystem::path assets;
        std::shared_ptr<platform::render::TextureCache> textures;
        std::shared_ptr<const MiniMerge::MiniMergeBoardContent> content;
        std::unique_ptr<SpecialEvents::MiniMerge::MiniMergeTravelerStageContent> stage;
        bool tried = false;
        bool stageTried = false;
    };
    auto loaded = std::make_shared<Loaded>();
    loaded->assets = installer.assetsFolder;
    loaded->textures = installer.views.textures ? installer.views.textures : platform::render::TextureCache::Process();
    SpecialEvents::MiniMerge::MiniMergeSceneInstaller::Register(registry, [loaded]() {
        if (!loaded->tried) {
            loaded->tried = true;
            loaded->content = MiniMerge::MiniMergeBoardContent::Load(loaded->assets, *loaded->textures);
        }
        return loaded->content;
    }, loaded->assets / "events" / "mini_merge" / "art", loaded->textures, [loaded]() -> const SpecialEvents::MiniMerge::MiniMergeTravelerStageContent* {
        if (!loaded->stageTried) {
            loaded->stageTried = true;
            loaded->stage = SpecialEvents::MiniMerge::MiniMergeTravelerStageContent::Load(loaded->assets, *loaded->textures);
        }
        return loaded->stage.get();
    });
}

// Scenes whose content has not landed keep just their root and container.
void InstallSceneContents(Scenes::SceneRegistry& registry, const BootstrapInstaller& installer) {
    // The field's records are known to the save before the scene is first built.
    RegisterMergeFieldPersistence(RegistryOf(installer));
    // So is the mini-merge board's snapshot, saved in its scene's own group while that scene lives.
    MiniMerge::MiniMergePersistence::RegisterPersistence(RegistryOf(installer));
    std::shared_ptr<MergeScreenViews> views = MergeScreenViews::Load(installer);
    registry.SetInstaller(Scenes::SceneName::MergeScreenScene, [views](Scenes::SceneInstallContext& context) {
        // Read when the screen is first built: a start on the tower reads none of it.
        const bool loaded = views && views->Loaded();
        if (loaded) views->Instantiate(context);
        MergeScreenInstaller::InstallBindings(context);
        if (loaded) views->Bind(context);
    });
    InstallMiniMergeScene(registry, installer);
}

// The shop's model stands on the balance tables, the field's item progress
// and the player's level; the advert and purchase services, the familiar
// quest and the sticker collection join when bound. It registers the magic
// bundles and the gem packs as the purchase service's late-delivery sellers.
void BindShopService(di::Container& c, const BootstrapInstaller& installer) {
    if (!HasResources(installer) || !HasWindowInputs(installer) || !FieldContentOf(installer, false)) {
        platform::Log::Warning("[BootstrapInstaller] the shop needs the balance tables, the window service and the field; it is off");
        return;
    }
    platform::FrameLoop* loop = LoopOf(installer);
    c.BindInterfacesAndSelfTo<Shop::ShopService>().To<IPersistent>().AsSingle().NonLazy().FromMethod([loop](di::Resolver& r) {
        Shop::ShopService::Dependencies d;
        d.staticData = r.Resolve<Data::IStaticDataService>();
        d.currency = r.Resolve<Rewards::ICurrencyService>();
        d.rewards = r.Resolve<Rewards::IRewardService>();
        d.windows = r.Resolve<IWindowService>();
        // Optional here: purchases (no store); adverts (no ad platform).
        d.ads = r.TryResolve<Shop::AdMediationService>();
        auto purchases = r.TryResolve<Shop::PurchaseService>();
        d.purchases = purchases;
        d.purchasesLoading = purchases;
        d.familiarQuest = r.Resolve<Quests::IFamiliarQuestService>();
        d.itemProgress = r.Resolve<Field::IItemProgressServiceFacade>();
        d.playerProgress = r.Resolve<Progress::IPlayerProgressService>();
        d.stickerCollection = r.Resolve<Collections::IStickerCollectionService>();
        d.remoteConfig = r.Resolve<IRemoteConfigService>();
        d.random = std::make_shared<platform::Random>(Utils::FreshSeed());
        d.loop = loop;
        d.broker = r.Resolve<rx::MessageBroker>().get();
        return std::make_shared<Shop::ShopService>(std::move(d));
    });
}

} // namespace Orchardy::Scripts::Core::InstallerSupport
