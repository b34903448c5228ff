#pragma once
#include <string>

namespace di {
class Container;
}

namespace Orchardy::Scripts::Core {

class BootstrapInstaller;

// One line of the installer's binding table: what is bound, and how. Steps
// run in table order, which is also the order of the initialise hooks.
struct BindingStep {
    std::string name;
    void (*bind)(di::Container& container, const BootstrapInstaller& installer);
};

} // namespace Orchardy::Scripts::Core
