/*
 * Sorts the keys by time once, then evaluates by finding the two keys around a time and blending
 * their values and slopes.
 */
#include "core/utils/KeyframeCurve.h"

#include <algorithm>

namespace Orchardy::Scripts::Core::Utils {

KeyframeCurve::KeyframeCurve(std::vector<Key> keys) : _keys(std::move(keys)) {
    std::stable_sort(_keys.begin(), _keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

float KeyframeCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0;
    if (time <= _keys.front().time) return _keys.front().value;
    if (time >= _keys.back().time) return _keys.back().value;
    // The early returns leave a time strictly between the end keys, so next is neither the first
    // key nor end(), and next - 1 is valid.
    auto next = std::upper_bound(_keys.begin(), _keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& a = *(next - 1);
    const Key& b = *next;
    const float span = b.time - a.time;
    if (span <= 0) return b.value;
    const float t = (time - a.time) / span, t2 = t * t, t3 = t2 * t;
    // Slopes are per unit of time, hence the factor span. At t = 0.5 the four weights are 0.5,
    // 0.125, 0.5 and -0.125.
    return (2 * t3 - 3 * t2 + 1) * a.value + (t3 - 2 * t2 + t) * a.outSlope * span + (-2 * t3 + 3 * t2) * b.value +
           (t3 - t2) * b.inSlope * span;
}

} // namespace Orchardy::Scripts::Core::Utils
