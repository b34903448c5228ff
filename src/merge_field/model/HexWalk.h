#pragma once
#include "merge_field/model/HexCoordinates.h"

#include <cstddef>
#include <iterator>

namespace Orchardy::Scripts::MergeField {

// A ring or a spiral of hexes around a centre, computed hex by hex as it is
// walked; every begin() starts again from the centre. A ring of radius r has
// 6r hexes (none for r <= 0) starting at the centre's Se-step neighbour r
// away; a spiral is the centre followed by the rings 1 … R.
class HexWalk {
public:
    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = HexCoordinates;
        using difference_type = std::ptrdiff_t;
        using pointer = const HexCoordinates*;
        using reference = const HexCoordinates&;

        Iterator() = default;
        reference operator*() const { return _current; }
        pointer operator->() const { return &_current; }
        Iterator& operator++();
        void operator++(int) { ++*this; }
        bool operator==(const Iterator& other) const { return _done == other._done && (_done || Same(other)); }

    private:
        friend class HexWalk;
        Iterator(HexCoordinates center, int32_t firstRadius, int32_t lastRadius);
        bool Same(const Iterator& other) const {
            return _radius == other._radius && _side == other._side && _step == other._step;
        }
        void StartRing();

        HexCoordinates _center;
        HexCoordinates _current;
        int32_t _radius = 0;
        int32_t _lastRadius = 0;
        int32_t _side = 0;
        int32_t _step = 0;
        bool _done = true;
    };

    static HexWalk Ring(HexCoordinates center, int32_t radius) {
        return radius > 0 ? HexWalk(center, radius, radius) : HexWalk(center, 1, 0);
    }
    static HexWalk Spiral(HexCoordinates center, int32_t radius) { return {center, 0, radius < 0 ? 0 : radius}; }

    Iterator begin() const;
    Iterator end() const { return {}; }

private:
    HexWalk(HexCoordinates center, int32_t firstRadius, int32_t lastRadius)
        : _center(center), _firstRadius(firstRadius), _lastRadius(lastRadius) {}

    HexCoordinates _center;
    int32_t _firstRadius;
    int32_t _lastRadius;
};

} // namespace Orchardy::Scripts::MergeField
