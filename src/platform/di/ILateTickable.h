#pragma once

namespace di {

// Lifecycle hook, wired when the class is bound with its interfaces.
// Runs every frame in the frame loop's LateUpdate phase, after every Tick.
class ILateTickable {
public:
    virtual ~ILateTickable() = default;
    virtual void LateTick() = 0;
};

} // namespace di
