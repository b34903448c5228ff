#pragma once
#include "core/boot/PlatformServices.h"
#include "core/boot/ViewServices.h"
#include "core/save/PersistentRegistry.h"

#include <memory>
#include <string>
#include <tuple>
#include <typeindex>
#include <typeinfo>
#include <utility>

namespace di {
class Container;
}
namespace platform {
class FrameLoop;
class IUtcClock;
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
    // The built-in content folder ("<repo>/assets"): sound clips are read
    // from its "audio" folder and single sprites from it. Empty: sound and
    // sprites are off.
    std::string assetsFolder;
    // The build's version ("1.126.0"), for analytics and the status line.
    std::string appVersion;
    // The address the app was launched with; empty when started from its icon.
    std::string launchUrl;
    // The device's own clock, on which local notifications fire; null: the system clock's reading.
    const platform::IUtcClock* deviceClock = nullptr;

    platform::FrameLoop* Loop() const;
    PersistentRegistry& Registry() const;

    bool HasResources() const { return !resourcesFolder.empty(); }
    // Windows need the content service and every view input; without them the
    // game runs with the window service off.
    bool HasWindowInputs() const { return platform.content && views.scenes && views.components && views.registry; }
};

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
