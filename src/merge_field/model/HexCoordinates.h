#pragma once
#include "merge_field/model/HexDirection.h"
#include "platform/math/Vector.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>

namespace Orchardy::Scripts::MergeField {

class HexWalk;

// A hex of the field in cube coordinates; y = -x - z is derived, not stored.
// The field stores cells by offset (column, row) and draws them at world
// positions of flat-topped hexes of outer radius 0.5.
class HexCoordinates {
public:
    using Offset = std::pair<int32_t, int32_t>; // (column, row)

    constexpr HexCoordinates() = default;
    constexpr HexCoordinates(int32_t x, int32_t z) : _x(x), _z(z) {}

    constexpr int32_t x() const { return _x; }
    constexpr int32_t z() const { return _z; }
    constexpr int32_t y() const { return -_x - _z; }

    constexpr bool operator==(const HexCoordinates&) const = default;

    // Halving truncates toward zero, so negative columns convert there and back.
    static constexpr HexCoordinates FromOffsetCoordinates(int32_t column, int32_t row) {
        return {row - column / 2, column};
    }
    static constexpr Offset ToOffsetCoordinates(HexCoordinates c) { return {c._z, c._x + c._z / 2}; }

    static platform::Vector3 ToPosition(HexCoordinates c);
    // Uses only the first two components.
    static HexCoordinates FromPosition(platform::Vector3 position);

    int32_t DistanceTo(HexCoordinates other) const;

    static HexCoordinates Direction(HexDirection direction);
    static constexpr HexCoordinates Add(HexCoordinates hex, HexCoordinates vec) {
        return {hex._x + vec._x, hex._z + vec._z};
    }
    static HexCoordinates Neighbor(HexCoordinates coords, HexDirection direction) {
        return Add(coords, Direction(direction));
    }
    static constexpr HexCoordinates Scale(HexCoordinates coords, int32_t factor) {
        return {coords._x * factor, coords._z * factor};
    }

    // Lazy walks: each hex is computed when asked for.
    static HexWalk TraverseRing(HexCoordinates center, int32_t radius);
    static HexWalk TraverseSpiral(HexCoordinates center, int32_t radius);

    // (x, y, z).
    constexpr std::array<int32_t, 3> ToVector3Int() const { return {_x, y(), _z}; }

    // "(x, y, z)".
    std::string ToString() const;
    // "x\ny\nz".
    std::string ToStringOnSeparateLines() const;

private:
    int32_t _x = 0;
    int32_t _z = 0;
};

// Convenience forms for views.
class HexCoordinatesExtension {
public:
    static platform::Vector3 ToPosition(HexCoordinates hex) { return HexCoordinates::ToPosition(hex); }
    // The top of the hex's outer circle: where hints float.
    static platform::Vector3 GetOuterTop(HexCoordinates hex) {
        return HexCoordinates::ToPosition(hex) + platform::Vector3(0, 0.5f, 0);
    }
    static HexCoordinates ToCoordinates(platform::Vector3 position) { return HexCoordinates::FromPosition(position); }
    static HexCoordinates::Offset ToOffsetCoordinates(HexCoordinates hex) {
        return HexCoordinates::ToOffsetCoordinates(hex);
    }
    static HexCoordinates FromOffsetCoordinates(HexCoordinates::Offset offset) {
        return HexCoordinates::FromOffsetCoordinates(offset.first, offset.second);
    }
};

} // namespace Orchardy::Scripts::MergeField
