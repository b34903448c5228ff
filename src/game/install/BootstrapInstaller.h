#pragma once
#include "core/graphics/GraphicsDeviceInfo.h"
#include "game/install/BindingStep.h"
#include "core/boot/InstallContext.h"
#include "core/behaviour/ProjectContainer.h"
#include "data/localization/SystemLanguage.h"
#include "platform/di/Container.h"

#include <filesystem>
#include <memory>

#include <string>
#include <vector>

namespace platform {
class FrameLoop;
}

namespace Orchardy::Scripts::Cloud {
class CloudSaveState;
class SupportContact;
class IIdentityState;
} // namespace Orchardy::Scripts::Cloud

namespace Orchardy::Scripts::Core {

class GameBehaviour;
class GlobalEventSystem;
class IGraphicsStateCollection;
class TransitionScreen;
class IShaderVariantCollection;
class PersistentRegistry;

// Configures the project container: every global service of the game, bound
// once, in the fixed order of BindingTable(). Features add their binding at
// their place in the table; what their bind functions read is the
// InstallContext part (the platform, the view inputs, the resources and assets
// folders, the build's version, the launch address, the device clock, the
// loop, the registry).
class BootstrapInstaller : public InstallContext {
public:
    // Set up with the installer by the scene that owns it.
    GlobalEventSystem* _globalEventSystemInstance = nullptr;
    // The cover of scene changes, kept by the persistent scene; null: scene
    // changes show no transition.
    TransitionScreen* _transitionScreenInstance = nullptr;
    // The cloud-sync state the boot's download filled in before the container
    // existed; the mirror starts from its session values. Empty (or no cloud
    // backend): the cloud save, its conflict window and the hard reset are off.
    std::shared_ptr<Cloud::CloudSaveState> cloudSaveState;
    // The identity the boot's sign-in resolved, bound as Cloud::IIdentityState
    // for the cloud-save mirror's view-only check and the analytics identity.
    // Empty: neither knows the device (both treat it as not view-only).
    std::shared_ptr<Cloud::IIdentityState> identityState;
    // What the loading-time warm-up prepares; either may be empty.
    std::shared_ptr<IShaderVariantCollection> _shaderVariants;
    std::vector<std::shared_ptr<IGraphicsStateCollection>> _graphicsStates;
    GraphicsDeviceInfo graphicsDevice;
    std::string activeSceneName;
    // No player at the screen (the bot, --frames): nothing waits for a choice
    // in a window; the boot settles two copies of the progress by experience.
    bool headless = false;
    // The boot's support mail, for the rate prompt's feedback; null: none.
    Cloud::SupportContact* supportContact = nullptr;
    // The column the boot failure view shows before the game's texts are read.
    SystemLanguage deviceLanguage = SystemLanguage::English;
    // Diagnostic: where the save service writes the records it is about to
    // load (StoredRecordsJson) at its start; empty writes nothing.
    std::filesystem::path loadedRecordsFile;

    // Stores the container for InjectBehaviour, hands the platform to the
    // static reporters, binds the table and marks the install as started in
    // the boot diagnostics, unless the active scene is a test scene ("Test"
    // in its name): those bind nothing.
    void InstallBindings(di::Container& container);

    static const std::vector<BindingStep>& BindingTable();

    // Points the boot failure view at the built-in table of `resourcesFolder`,
    // in `deviceLanguage`. InstallBindings does it again; the app calls it
    // before the boot gate wakes, whose failures come before the container.
    void SetBootFailureTexts() const;

    // Registers every persistent class the table binds with the registry
    // (missing ones only). InstallBindings does it first; the app calls it
    // before the boot's cloud download, which must know every key of the
    // local save before the container exists.
    void RegisterPersistence() const;

    // Inject an object the container did not create; nothing happens while
    // no container is stored.
    static void InjectBehaviour(GameBehaviour& behaviour);
    template <class T>
    static void InjectBehaviour(T& target);

    // The stored project container, or null before the first install.
    static di::Container* container() { return ProjectContainer::Get(); }
};

} // namespace Orchardy::Scripts::Core

namespace Orchardy::Scripts::Core {

template <class T>
void BootstrapInstaller::InjectBehaviour(T& target) {
    di::Container* stored = ProjectContainer::Get();
    if (!stored) return;
    stored->Inject(target);
}

} // namespace Orchardy::Scripts::Core
