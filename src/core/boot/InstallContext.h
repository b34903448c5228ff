#pragma once
#include "core/boot/PlatformServices.h"
#include "core/boot/ViewServices.h"
#include "core/save/PersistentRegistry.h"

#include <string>
#include <typeindex>
#include <typeinfo>

namespace di {
class Container;
}
namespace platform {
class FrameLoop;
}

namespace Orchardy::Scripts::Core {

// What a feature's bind function reads from the install that runs it. The
// game's installer is one; a feature binds against this face alone, so its
// bindings live in its own folder without knowing the composition root.
struct InstallContext {
    PlatformServices platform;
    ViewServices views;
    platform::FrameLoop* loop = nullptr;              // null: FrameLoop::Current()
    // The persistent classes bound here are registered into it when missing.
    PersistentRegistry* persistentRegistry = nullptr; // null: PersistentRegistry::Default()
    // The game's built-in resources ("<repo>/Orchardy/Resources"): balance
    // tables are read from its "Data" folder. Empty: static data and texts
    // are off.
    std::string resourcesFolder;

    platform::FrameLoop* Loop() const;
    PersistentRegistry& Registry() const;

    bool HasResources() const { return !resourcesFolder.empty(); }
    // Windows need the content service and every view input; without them the
    // game runs with the window service off.
    bool HasWindowInputs() const { return platform.content && views.scenes && views.components && views.registry; }
};

// A feature's bind function, as the installer's table lists it.
using FeatureBind = void (*)(di::Container& container, const InstallContext& context);

// A registry outlives installs (the default one lives for the process), and
// registering a class twice is a wiring error, so only missing ones are added.
template <class T>
void RegisterPersistenceOnce(PersistentRegistry& registry) {
    if (registry.Find(std::type_index(typeid(T)))) return;
    T::RegisterPersistence(registry);
}

// The table's form of RegisterPersistenceOnce.
template <class T>
void Persist(PersistentRegistry& registry) {
    RegisterPersistenceOnce<T>(registry);
}

} // namespace Orchardy::Scripts::Core
