/*
 * Measures the visible characters' horizontal extent, maps a span around its centre onto curve
 * positions 0 to 1, then rotates each quad to the local slope and lifts it by the curve's height.
 */
#include "core/utils/WarpText.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Orchardy::Scripts::Core::Utils {

void WarpText::Warp(std::vector<Character>& characters) const {
    if (characters.empty()) return;
    float minX = std::numeric_limits<float>::infinity();
    float maxX = -std::numeric_limits<float>::infinity();
    bool anyVisible = false;
    for (const Character& c : characters) {
        if (!c.visible) continue;
        anyVisible = true;
        minX = std::min(minX, c.vertices[0].x);
        maxX = std::max(maxX, c.vertices[2].x);
    }
    if (!anyVisible) return;

    const float centre = (minX + maxX) / 2;
    // The average width divides by all characters, invisible ones included. Ten characters over
    // 100 units with a reference of 20 give a half of 100, so the line covers curve positions 0.25
    // to 0.75.
    const float half = (maxX - minX) / static_cast<float>(characters.size()) * _referenceCharactersCount * 0.5f;
    const float from = centre - half, to = centre + half;
    // Prevents a division by a zero or negligible span below.
    if (std::fabs(to - from) <= 1e-6f * std::max(std::fabs(from), std::fabs(to))) return;

    for (Character& c : characters) {
        if (!c.visible) continue;
        const float midX = (c.vertices[0].x + c.vertices[2].x) / 2;
        const float pivotX = midX, pivotY = c.baseline;
        const float x0 = (midX - from) / (to - from);
        const float x1 = x0 + 0.0001f;
        const float y0 = _vertexCurve.Evaluate(x0) * _yCurveScaling;
        const float y1 = _vertexCurve.Evaluate(x1) * _yCurveScaling;
        // Converts the curve step back to text units, so the slope matches what is drawn.
        float dx = (to - from) * 0.0001f, dy = y1 - y0;
        const float length = std::sqrt(dx * dx + dy * dy);
        if (length > 1e-5f) {
            dx /= length;
            dy /= length;
        } else {
            dx = dy = 0;
        }
        const float angle = std::acos(std::clamp(dx, -1.0f, 1.0f)) * 57.29578f;
        // acos loses the sign of dy, so falling slopes take the mirrored angle.
        const float degrees = dy > 0 ? angle : 360 - angle;
        const float radians = degrees / 57.29578f;
        const float cosA = std::cos(radians), sinA = std::sin(radians);
        for (platform::Vector3& v : c.vertices) {
            const float lx = v.x - pivotX, ly = v.y - pivotY;
            v.x = lx * cosA - ly * sinA + pivotX;
            v.y = lx * sinA + ly * cosA + y0 + pivotY;
        }
    }
}

} // namespace Orchardy::Scripts::Core::Utils
