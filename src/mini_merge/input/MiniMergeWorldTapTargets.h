#pragma once
#include "platform/math/Bounds.h"
#include "platform/math/Vector.h"

namespace platform::scene {
class Component;
}

namespace Orchardy::Scripts::MiniMerge {

// Helpers for the board's world props.
struct MiniMergeWorldTapTargets {
    // The top centre of the first 2D collider on the component's object or
    // below it (depth 0), where a prop's hint stands; the object's own world
    // position when it has no collider.
    static platform::Vector3 EvaluateTapAreaTop(const platform::scene::Component& component);
    // The world bounds of that collider's outline; false without a collider.
    static bool TryEvaluateTapArea(const platform::scene::Component& component, platform::Bounds& bounds);
};

} // namespace Orchardy::Scripts::MiniMerge
