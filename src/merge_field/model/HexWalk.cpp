/*
 * Steps through a ring, or a centre and its rings, one hex per increment. Each ring starts at its
 * Se corner and runs six sides of _radius steps; passing _lastRadius ends the walk.
 */
#include "merge_field/model/HexWalk.h"

namespace Orchardy::Scripts::MergeField {

HexWalk::Iterator::Iterator(HexCoordinates center, int32_t firstRadius, int32_t lastRadius)
    : _center(center), _current(center), _radius(firstRadius), _lastRadius(lastRadius), _done(false) {
    if (_radius > 0) StartRing();
}

void HexWalk::Iterator::StartRing() {
    _current = HexCoordinates::Add(_center, HexCoordinates::Scale(HexCoordinates::Direction(HexDirection::Se), _radius));
    _side = 0;
    _step = 0;
}

HexWalk::Iterator& HexWalk::Iterator::operator++() {
    if (_done) return *this;
    if (_radius > 0) {
        // The side number doubles as the direction. At radius 1, N leads from x 1, z 0 to x 1, z
        // -1, and the sixth step returns to the start.
        _current = HexCoordinates::Neighbor(_current, static_cast<HexDirection>(_side));
        if (++_step < _radius) return *this;
        _step = 0;
        if (++_side < 6) return *this;
    }
    if (++_radius > _lastRadius) {
        _done = true;
        return *this;
    }
    StartRing();
    return *this;
}

HexWalk::Iterator HexWalk::begin() const {
    if (_firstRadius > _lastRadius) return {};
    return Iterator(_center, _firstRadius, _lastRadius);
}

} // namespace Orchardy::Scripts::MergeField
