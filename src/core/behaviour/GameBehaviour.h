#pragma once
#include "core/behaviour/ReactiveBehavior.h"

#include <memory>

namespace di {
class Resolver;
}

namespace Orchardy::Scripts::Core {

class IToastService;
class IWindowService;
namespace Audio {
class ISoundService;
}

// Base of scene objects that reach the game's services themselves: when it
// wakes it injects itself from the project container, unless a scene
// container injected it already. Every injection hands it the window, sound
// and toast services, for derived classes; each is null when not bound.
class GameBehaviour : public ReactiveBehavior {
public:
    // Reads the three services from a container. Their interfaces belong to
    // the window framework above this library, which installs the reader
    // (Core::InstallGameBehaviourServices); until then injection leaves them null.
    using ServiceReader = void (*)(di::Resolver& resolver, GameBehaviour& target);
    static void SetServiceReader(ServiceReader reader);

    bool isInitialized() const { return isInitialized_; }

    // The same step as waking, on demand.
    void Init();
    // Called by the container whenever it injects the object. Derived
    // classes resolve their services here and call this base.
    virtual void Construct(di::Resolver& resolver);

    // What the reader fills in.
    void SetServices(std::shared_ptr<IWindowService> windowService, std::shared_ptr<Audio::ISoundService> soundService,
                     std::shared_ptr<IToastService> toastService);

protected:
    void Awake() override;

    std::shared_ptr<IWindowService> _windowService;
    std::shared_ptr<Audio::ISoundService> _soundService;
    std::shared_ptr<IToastService> _toastService;

private:
    bool isInitialized_ = false;
};

} // namespace Orchardy::Scripts::Core
