#pragma once

namespace di {

// Lifecycle hook, wired when the class is bound with its interfaces.
// Runs every frame in the frame loop's Update phase.
class ITickable {
public:
    virtual ~ITickable() = default;
    virtual void Tick() = 0;
};

} // namespace di
