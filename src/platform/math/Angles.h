#pragma once
#include <cmath>

namespace platform {

// From one angle (degrees) towards another the short way round, by t.
inline float LerpAngle(float from, float to, float t) {
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    if (delta < -180.0f) delta += 360.0f;
    return from + delta * t;
}

} // namespace platform
