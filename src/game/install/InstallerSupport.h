#pragma once
#include "game/install/BootstrapInstaller.h"
#include "core/save/PersistentRegistry.h"
#include "platform/core/FrameLoop.h"
#include "platform/di/Container.h"

namespace platform::scene { class ComponentRegistry; class TemplateRegistry; }
namespace Orchardy::Scripts::Core::Scenes { class SceneRegistry; }

#include <memory>
#include <tuple>
#include <typeindex>
#include <typeinfo>

// What the binding steps share; only the installer's own sources include it.
namespace Orchardy::Scripts::Core::InstallerSupport {

inline platform::FrameLoop* LoopOf(const BootstrapInstaller& installer) { return installer.Loop(); }

inline PersistentRegistry& RegistryOf(const BootstrapInstaller& installer) { return installer.Registry(); }

// A feature's own bind function as a line of the table: it reads only the
// installer's InstallContext part.
template <FeatureBind Bind>
void Feature(di::Container& c, const BootstrapInstaller& installer) {
    Bind(c, installer);
}

// `object`, owned, with the services it keeps references to held for as long
// as it lives. They go with the object, not with the pointer's control block:
// that block outlives the object while anyone keeps a weak pointer to it (the
// save service keeps one of every persistent object), and services held there
// would keep the save service, and with it everything else, alive for good.
template <class T, class... Dependencies>
std::shared_ptr<T> OwnedWith(T* object, std::shared_ptr<Dependencies>... dependencies) {
    return std::shared_ptr<T>(object, [held = std::make_tuple(std::move(dependencies)...)](T* owned) mutable {
        delete owned;
        held = {};
    });
}

inline bool HasResources(const BootstrapInstaller& installer) { return installer.HasResources(); }

inline bool HasWindowInputs(const BootstrapInstaller& installer) { return installer.HasWindowInputs(); }

// The project's shared view templates (ViewServices::sharedTemplates) with
// `address` named in it, below the assets folder; null without view inputs.
std::shared_ptr<platform::scene::TemplateRegistry> SharedTemplates(const BootstrapInstaller& installer, const char* address);
std::shared_ptr<platform::scene::TemplateRegistry> SharedTemplates(const ViewServices& views, const std::string& assetsFolder,
                                                                   const char* address);

// The sticker collection gates by the player's level and queues windows, so
// it stands where player progress does.
inline bool HasStickerCollection(const BootstrapInstaller& installer) {
    return HasResources(installer) && HasWindowInputs(installer);
}

// The game-service steps, in their own source so the table's file stays readable.
void BindUiVisibilityBlockerService(di::Container& c, const BootstrapInstaller& installer);
void BindToastService(di::Container& c, const BootstrapInstaller& installer);
void BindAnalyticService(di::Container& c, const BootstrapInstaller& installer);
void BindGrantRewardService(di::Container& c, const BootstrapInstaller& installer);
void BindGlobalAnalyticReporter(di::Container& c, const BootstrapInstaller& installer);
void BindPlayerInventoryService(di::Container& c, const BootstrapInstaller& installer);
void BindFlaskTool(di::Container& c, const BootstrapInstaller& installer);
void BindShopService(di::Container& c, const BootstrapInstaller& installer);
// The cloud side: the mirror over the boot's cloud state, the hard reset (also
// registers its window) and the conflict presenter (also registers the account
// windows). Each is off, with a log line, when what it stands on is missing.
void BindCloudSaveMirror(di::Container& c, const BootstrapInstaller& installer);
void BindHardResetService(di::Container& c, const BootstrapInstaller& installer);
void BindCloudConflictPresenter(di::Container& c, const BootstrapInstaller& installer);
void BindAccountDeletionService(di::Container& c, const BootstrapInstaller& installer);
void BindLocalPushNotificationService(di::Container& c, const BootstrapInstaller& installer);
void BindRemotePushNotificationService(di::Container& c, const BootstrapInstaller& installer);
// The boot's identity state as Cloud::IIdentityState; nothing without one (logged).
void BindIdentityState(di::Container& c, const BootstrapInstaller& installer);
// The player's settings over the audio and haptics; also registers the settings and intro windows.
void BindMainMenuService(di::Container& c, const BootstrapInstaller& installer);
void PersistMainMenuService(PersistentRegistry& registry);

// Points the content references at the content system, a template registry
// over the view components and the scene manager; the views they build are
// constructed from the project container. Off (logged) without those inputs.
void ConfigureContentReferences(di::Container& c, const BootstrapInstaller& installer);

// The view side: component types the templates name, the game's windows in the
// view registry, and the services views attach to.
void RegisterViewComponents(platform::scene::ComponentRegistry& registry);
void BindViewServices(di::Container& c, const BootstrapInstaller& installer);

// The merge field's project part (its configuration asset, the item progress facade) and its records.
void BindMergeFieldServices(di::Container& c, const BootstrapInstaller& installer);
void RegisterMergeFieldPersistence(PersistentRegistry& registry);

// What each scene's own container holds beyond its root.
void InstallSceneContents(Scenes::SceneRegistry& registry, const BootstrapInstaller& installer);


} // namespace Orchardy::Scripts::Core::InstallerSupport
