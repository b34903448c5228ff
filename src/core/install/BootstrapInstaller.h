#pragma once
#include "core/install/BindingStep.h"
#include "core/install/PlatformServices.h"
#include "platform/di/Container.h"

#include <string>
#include <vector>

namespace platform {
class FrameLoop;
}

namespace Orchardy::Scripts::Core {

class GameBehaviour;
class GlobalEventSystem;
class PersistentRegistry;

// Configures the project container: every global service of the game, bound
// once, in the fixed order of BindingTable(). Features add their binding at
// their place in the table.
class BootstrapInstaller {
public:
    // Set up with the installer by the scene that owns it.
    GlobalEventSystem* _globalEventSystemInstance = nullptr;
    PlatformServices platform;
    platform::FrameLoop* loop = nullptr;         // null: FrameLoop::Current()
    const PersistentRegistry* persistentRegistry = nullptr; // null: PersistentRegistry::Default()
    std::string activeSceneName;

    // Stores the container for InjectBehaviour, hands the platform to the
    // static reporters, and binds the table, unless the active scene is a
    // test scene ("Test" in its name): those bind nothing.
    void InstallBindings(di::Container& container);

    static const std::vector<BindingStep>& BindingTable();

    // Inject an object the container did not create; nothing happens while
    // no container is stored.
    static void InjectBehaviour(GameBehaviour& behaviour);
    template <class T>
    static void InjectBehaviour(T& target);

    // The stored project container, or null before the first install.
    static di::Container* container() { return _diContainer; }

private:
    // Set by every InstallBindings and never cleared: the project container
    // lives as long as the process.
    static di::Container* _diContainer;
};

} // namespace Orchardy::Scripts::Core

namespace Orchardy::Scripts::Core {

template <class T>
void BootstrapInstaller::InjectBehaviour(T& target) {
    if (!_diContainer) return;
    _diContainer->Inject(target);
}

} // namespace Orchardy::Scripts::Core
