#pragma once
#include "platform/math/Vector.h"

namespace Orchardy::Scripts::Core {

// An axis-aligned box given by its centre and half its size, as world
// objects (sprites, colliders) report where they are.
struct Bounds {
    platform::Vector3 center;
    platform::Vector3 extents;

    constexpr platform::Vector3 min() const { return center - extents; }
    constexpr platform::Vector3 size() const { return extents * 2; }
};

} // namespace Orchardy::Scripts::Core
