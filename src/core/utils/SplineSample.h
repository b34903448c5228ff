#pragma once
#include "platform/math/Vector.h"

namespace Orchardy::Scripts::Core::Utils {

// A point on a spline with its moving frame.
struct SplineSample {
    platform::Vector3 position;
    platform::Vector3 tangent;
    platform::Vector3 normal;
    platform::Vector3 bitangent;

    bool operator==(const SplineSample&) const = default;
};

} // namespace Orchardy::Scripts::Core::Utils
