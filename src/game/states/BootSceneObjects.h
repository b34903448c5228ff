#pragma once
#include <memory>
#include <string>

namespace Orchardy::Scripts::Core::States {

class IBootLoopGate;
class ILoadingWindow;

// What the scenes loaded at boot hold for the game states, bound as an
// instance in the project container by whoever built those scenes. Every
// member may be missing.
struct BootSceneObjects {
    std::shared_ptr<ILoadingWindow> loadingWindow;
    std::shared_ptr<IBootLoopGate> gate;
    // The running build's version ("1.126").
    std::string appVersion;
};

} // namespace Orchardy::Scripts::Core::States
