#pragma once
#include "core/install/ReactiveBehavior.h"

namespace di {
class Resolver;
}

namespace Orchardy::Scripts::Core {

// Base of scene objects that reach the game's services themselves: when it
// wakes it injects itself from the project container, unless a scene
// container injected it already.
class GameBehaviour : public ReactiveBehavior {
public:
    bool isInitialized() const { return isInitialized_; }

    // The same step as waking, on demand.
    void Init();
    // Called by the container whenever it injects the object. Derived
    // classes resolve their services here and call this base.
    virtual void Construct(di::Resolver& resolver);

protected:
    void Awake() override;

private:
    bool isInitialized_ = false;
};

} // namespace Orchardy::Scripts::Core
