#pragma once

namespace Orchardy::Scripts::MergeField {

// Directions of the cube-coordinate table. In world space they point, in this
// order, down-left, down, down-right, up-right, up and up-left: the names are
// the compass turned by two steps. Cell neighbour slots use the world names
// instead (see HexCell).
enum class HexDirection { N = 0, Nw = 1, Sw = 2, S = 3, Se = 4, Ne = 5 };

class HexDirectionExtension {
public:
    static constexpr HexDirection Opposite(HexDirection d) {
        const int v = static_cast<int>(d);
        return static_cast<HexDirection>(v < 3 ? v + 3 : v - 3);
    }
    static constexpr HexDirection Previous(HexDirection d) {
        const int v = static_cast<int>(d);
        return static_cast<HexDirection>(v == 0 ? 5 : v - 1);
    }
    static constexpr HexDirection Next(HexDirection d) {
        const int v = static_cast<int>(d);
        return static_cast<HexDirection>(v == 5 ? 0 : v + 1);
    }
};

} // namespace Orchardy::Scripts::MergeField
