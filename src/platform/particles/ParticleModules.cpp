/*
 * Samples particle settings: random picks between two bounds, and keyed curves read at a life
 * fraction. Both curve kinds walk their keys in list order, so keys must stand in ascending time.
 */
#include "platform/particles/ParticleModules.h"

#include "platform/core/Random.h"

#include <algorithm>

namespace platform::particles {

float MinMaxFloat::Evaluate(Random& random) const {
    // A constant takes no draw, so turning it into a range shifts the random sequence for
    // everything after it.
    if (IsConstant()) return min;
    return random.Range(std::min(min, max), std::max(min, max));
}

Color MinMaxColor::Evaluate(Random& random) const {
    if (min == max) return min;
    return Color::Lerp(min, max, random.Range(0.0f, 1.0f));
}

Color Gradient::Evaluate(float t) const {
    if (keys.empty()) return Color::White();
    if (t <= keys.front().time) return keys.front().color;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t > keys[i].time) continue;
        const Key& a = keys[i - 1];
        const Key& b = keys[i];
        const float span = b.time - a.time;
        return Color::Lerp(a.color, b.color, span > 0 ? (t - a.time) / span : 1.0f);
    }
    return keys.back().color;
}

float LifetimeCurve::Evaluate(float t) const {
    if (keys.empty()) return 1;
    if (t <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t > keys[i].time) continue;
        const Key& a = keys[i - 1];
        const Key& b = keys[i];
        const float span = b.time - a.time;
        // Keys (0.5, 1) and (1, 0) read at t = 0.75 give 1 + (0 - 1) * 0.5 = 0.5.
        return a.value + (b.value - a.value) * (span > 0 ? (t - a.time) / span : 1.0f);
    }
    return keys.back().value;
}

} // namespace platform::particles
