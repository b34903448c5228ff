#pragma once
#include "game/install/BootstrapInstaller.h"
#include "core/save/PersistentRegistry.h"
#include "platform/core/FrameLoop.h"
#include "platform/di/Container.h"

namespace platform::scene { class ComponentRegistry; class TemplateRegistry; }
namespace Orchardy::Scripts::Core::Scenes { class SceneRegistry; }

#include <memory>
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

inline bool HasResources(const BootstrapInstaller& installer) { return installer.HasResources(); }

inline bool HasWindowInputs(const BootstrapInstaller& installer) { return installer.HasWindowInputs(); }

// The project's shared view templates (ViewServices::sharedTemplates) with
// `address` named in it, below the assets folder; null without view inputs.
std::shared_ptr<platform::scene::TemplateRegistry> SharedTemplates(const BootstrapInstaller& installer, const char* address);
std::shared_ptr<platform::scene::TemplateRegistry> SharedTemplates(const ViewServices& views, const std::string& assetsFolder,
                                                                   const char* address);

// The game-service steps, in their own source so the table's file stays readable.
void BindUiVisibilityBlockerService(di::Container& c, const BootstrapInstaller& installer);
void BindToastService(di::Container& c, const BootstrapInstaller& installer);
// The cloud side: the mirror over the boot's cloud state, the hard reset (also
// registers its window) and the conflict presenter (also registers the account
// windows). Each is off, with a log line, when what it stands on is missing.
void BindCloudSaveMirror(di::Container& c, const BootstrapInstaller& installer);
void BindHardResetService(di::Container& c, const BootstrapInstaller& installer);
void BindCloudConflictPresenter(di::Container& c, const BootstrapInstaller& installer);
void BindAccountDeletionService(di::Container& c, const BootstrapInstaller& installer);
// The boot's identity state as Cloud::IIdentityState; nothing without one (logged).
void BindIdentityState(di::Container& c, const BootstrapInstaller& installer);
// The player's settings (bound in the story's folder) and the boot's support mail.
void BindMainMenuService(di::Container& c, const BootstrapInstaller& installer);

// Points the content references at the content system, a template registry
// over the view components and the scene manager; the views they build are
// constructed from the project container. Off (logged) without those inputs.
void ConfigureContentReferences(di::Container& c, const BootstrapInstaller& installer);

// The view side: component types the templates name, the game's windows in the
// view registry, and the services views attach to.
void RegisterViewComponents(platform::scene::ComponentRegistry& registry);
void BindViewServices(di::Container& c, const BootstrapInstaller& installer);

// The records of the merge field's facade (bound in its folder) and of the merge screen's scene.
void RegisterMergeFieldPersistence(PersistentRegistry& registry);

// What each scene's own container holds beyond its root.
void InstallSceneContents(Scenes::SceneRegistry& registry, const BootstrapInstaller& installer);


} // namespace Orchardy::Scripts::Core::InstallerSupport
