#include "platform/skeleton/Curve.h"

#include <algorithm>

namespace platform::skeleton {
namespace {

float BezierAxis(float s, float p1, float p2) {
    const float u = 1 - s;
    return 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s;
}

} // namespace

float Curve::Apply(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (type) {
    case Type::Linear: return t;
    case Type::Stepped: return t >= 1 ? 1.0f : 0.0f;
    case Type::Bezier: break;
    }
    // x(s) is monotonic for control x in 0..1 (checked on load), so bisection
    // finds the curve parameter; 24 halvings are below float resolution.
    float lo = 0, hi = 1;
    for (int i = 0; i < 24; ++i) {
        const float mid = (lo + hi) * 0.5f;
        if (BezierAxis(mid, cx1, cx2) < t) lo = mid;
        else hi = mid;
    }
    return BezierAxis((lo + hi) * 0.5f, cy1, cy2);
}

} // namespace platform::skeleton
