#pragma once
#include <memory>

namespace di {
class Resolver;
}

namespace Orchardy::Scripts::Core {

// A factory that a scene with a container of its own can make instantiate
// through that container, and switch back.
class IAdaptiveDiContainer {
public:
    virtual ~IAdaptiveDiContainer() = default;
    // Held weakly: once the container is gone the factory falls back to its own.
    virtual void OverrideDiContainer(std::weak_ptr<di::Resolver> container) = 0;
    virtual void ResetDiContainer() = 0;
};

} // namespace Orchardy::Scripts::Core
