#pragma once
#include <string>

namespace di {
class Container;
}

namespace Orchardy::Scripts::Core {

class BootstrapInstaller;
class PersistentRegistry;

// One line of the installer's binding table: what is bound, and how. Steps
// run in table order, which is also the order of the initialise hooks.
struct BindingStep {
    std::string name;
    void (*bind)(di::Container& container, const BootstrapInstaller& installer);
    // Registers the persistent class the step binds, if any. Kept apart from
    // `bind` because the boot's cloud download weighs the local save before
    // anything is bound, and needs to know every key of it.
    void (*registerPersistence)(PersistentRegistry& registry) = nullptr;
};

} // namespace Orchardy::Scripts::Core
