#include "core/utils/MathUtils.h"

#include <cmath>

namespace Orchardy::Scripts::Core::Utils {

float MathUtils::WrapAngle(float angle) {
    float wrapped = std::fmod(angle, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    // -1e-6 + 360 rounds to 360 in float; keep the half-open promise.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

} // namespace Orchardy::Scripts::Core::Utils
