/*
 * Joins two rectangles by taking their outermost edges.
 */
#include "core/utils/RectUtils.h"

#include <algorithm>

namespace Orchardy::Scripts::Core::Utils {

platform::Rect RectUtils::Encompass(const platform::Rect& thisRect, const platform::Rect& other) {
    const float x = std::min(thisRect.x, other.x);
    const float y = std::min(thisRect.y, other.y);
    // Far edges are compared, not widths: x 0 with width 4 and x 3 with width 5 give xMax 8.
    const float xMax = std::max(thisRect.x + thisRect.width, other.x + other.width);
    const float yMax = std::max(thisRect.y + thisRect.height, other.y + other.height);
    return {x, y, xMax - x, yMax - y};
}

} // namespace Orchardy::Scripts::Core::Utils
