#pragma once
#include <memory>

namespace di {
class Resolver;
}

namespace Orchardy::Scripts::Story::StepControllers {

// A factory whose container a scene can switch to its own while it is loaded.
class IAdaptiveDiContainer {
public:
    virtual ~IAdaptiveDiContainer() = default;
    // Used while the container lives; an expired one falls back to the project container.
    virtual void OverrideDiContainer(std::weak_ptr<di::Resolver> container) = 0;
    virtual void ResetDiContainer() = 0;
};

} // namespace Orchardy::Scripts::Story::StepControllers
