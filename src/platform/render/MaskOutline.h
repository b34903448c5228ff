#pragma once
#include "platform/math/Vector.h"

#include <vector>

namespace platform::render {

struct Sprite;

// The most corners a mask's outline keeps: enough for a hexagon or a rounded
// marker, few enough that cutting six of them out of a full-screen dim stays cheap.
inline constexpr int kMaxMaskCorners = 16;

// The outline a sprite masks with: the convex hull of its texels whose alpha
// is at least `alphaCutoff` (0..1), in local units around the pivot (like
// Sprite::LocalBounds), counter-clockwise, at most kMaxMaskCorners corners
// and never outside those texels by more than a texel. Empty when no texel
// reaches the cutoff. A sprite whose pixels cannot be read masks with its
// whole rectangle.
std::vector<Vector2> AlphaOutline(const Sprite& sprite, float alphaCutoff);

} // namespace platform::render
