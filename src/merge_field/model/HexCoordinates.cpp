/*
 * Converts cube coordinates to world positions and back, and measures and prints them.
 * FromPosition inverts ToPosition's scaling and then rounds to a hex, keeping x + y + z = 0. Ring
 * and spiral walks are handed to HexWalk.
 */
#include "merge_field/model/HexCoordinates.h"

#include "merge_field/model/HexWalk.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>

namespace Orchardy::Scripts::MergeField {

namespace {

// Half the square root of 3: the full height of a hex of outer radius 0.5.
constexpr float kRowHeight = 0.8660254f;
constexpr float kColumnWidth = 0.75f;

// Indexed by the HexDirection value, so the order must match the enum.
constexpr HexCoordinates kDirections[6] = {
    {0, -1}, // N
    {-1, 0}, // Nw
    {-1, 1}, // Sw
    {0, 1},  // S
    {1, 0},  // Se
    {1, -1}, // Ne
};

// Half-to-even, as the field's cube rounding wants for points on shared edges.
float RoundHalfEven(float v) { return std::nearbyint(v); }

} // namespace

platform::Vector3 HexCoordinates::ToPosition(HexCoordinates c) {
    // Odd columns sit half a row higher; the bracket is summed in floats on purpose.
    const float rowInColumn = static_cast<float>(c._z % 2) * 0.5f + static_cast<float>(c._x + c._z / 2);
    // For x 1, z 3 the row is 0.5 + 2 = 2.5, giving about (2.25, 2.165, 0).
    return {static_cast<float>(c._z) * kColumnWidth, rowInColumn * kRowHeight, 0};
}

HexCoordinates HexCoordinates::FromPosition(platform::Vector3 position) {
    const float fx = position.y / kRowHeight - position.x / 1.5f;
    const float fy = -position.y / kRowHeight - position.x / 1.5f;
    const float fz = -fx - fy;
    float rx = RoundHalfEven(fx);
    const float ry = RoundHalfEven(fy);
    float rz = RoundHalfEven(fz);
    // Rounding each part alone can break the zero sum, so the part that moved furthest is rebuilt
    // from the others: (0.4, 0.3, -0.7) rounds to (0, 0, -1), and x becomes 1. If y moved furthest
    // nothing changes, as y is not stored.
    if (rx + ry + rz != 0) {
        const float dx = std::fabs(fx - rx);
        const float dy = std::fabs(fy - ry);
        const float dz = std::fabs(fz - rz);
        if (dx > dy && dx > dz) rx = -ry - rz;
        else if (dz > dy) rz = -rx - ry;
    }
    return {static_cast<int32_t>(rx), static_cast<int32_t>(rz)};
}

int32_t HexCoordinates::DistanceTo(HexCoordinates other) const {
    // Each step changes two parts by 1, hence the halving: from the origin to (2, -1, -1) is 4 / 2
    // = 2.
    return (std::abs(_x - other._x) + std::abs(y() - other.y()) + std::abs(_z - other._z)) / 2;
}

HexCoordinates HexCoordinates::Direction(HexDirection direction) { return kDirections[static_cast<int>(direction)]; }

HexWalk HexCoordinates::TraverseRing(HexCoordinates center, int32_t radius) { return HexWalk::Ring(center, radius); }

HexWalk HexCoordinates::TraverseSpiral(HexCoordinates center, int32_t radius) {
    return HexWalk::Spiral(center, radius);
}

std::string HexCoordinates::ToString() const { return fmt::format("({}, {}, {})", _x, y(), _z); }

std::string HexCoordinates::ToStringOnSeparateLines() const { return fmt::format("{}\n{}\n{}", _x, y(), _z); }

} // namespace Orchardy::Scripts::MergeField
