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

} // namespace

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

} // namespace Orchardy::Scripts::Core::InstallerSupport
