#pragma once
#include "platform/math/Vector.h"

namespace Orchardy::Scripts::MergeScreen::Tools {

// Which loot item the orbiting flame uncovers: the angle it has travelled on
// the orbit counts from where it first touched it, and on its second lap from
// straight below it reveals the items in slot order as it passes their slots,
// one per step at most.
class OrbitReveal {
public:
    OrbitReveal(platform::Vector3 centre, float radius, int count, float startAngle, float tolerance);

    // The flame is at `flame`; true when it reveals the next item (the one before `revealed()`).
    bool Step(platform::Vector3 flame);
    // Counts the next item revealed without the flame; returns its index.
    int RevealNext() { return _revealed++; }

    int revealed() const { return _revealed; }
    int count() const { return _count; }
    bool done() const { return _revealed >= _count; }
    float travelled() const { return _travelled; }

private:
    platform::Vector3 _centre;
    float _radius, _startAngle, _tolerance;
    int _count;
    int _revealed = 0;
    bool _hasPrevious = false;
    platform::Vector3 _previous{};
    float _travelled = 0;
    bool _hasStart = false;
    float _start = 0;
};

} // namespace Orchardy::Scripts::MergeScreen::Tools
