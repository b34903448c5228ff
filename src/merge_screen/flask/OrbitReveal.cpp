/*
 * Turns successive flame positions into reveals by adding up the angle between one on-orbit sample
 * and the next. Step is meant to be called with each new position, since the travelled angle, the
 * previous direction and the starting angle all carry over between calls.
 */
#include "merge_screen/flask/OrbitReveal.h"

#include "merge_screen/flask/FlaskLootWindowAnimationController.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Orchardy::Scripts::MergeScreen::Tools {

namespace {

constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
constexpr float kNoDirection = 0.00001f;

float Wrap(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0 ? wrapped + 360.0f : wrapped;
}

} // namespace

OrbitReveal::OrbitReveal(platform::Vector3 centre, float radius, int count, float startAngle, float tolerance)
    : _centre(centre), _radius(radius), _startAngle(startAngle), _tolerance(tolerance), _count(count) {}

bool OrbitReveal::Step(platform::Vector3 flame) {
    if (done()) return false;
    const platform::Vector3 offset{flame.x - _centre.x, flame.y - _centre.y, 0};
    const float distance = offset.Length();
    // Samples off the orbit change nothing, so the next one on it is measured from the last
    // accepted direction.
    if (std::abs(distance - _radius) > _tolerance) return false;
    const platform::Vector3 direction = distance <= kNoDirection ? platform::Vector3{} : offset / distance;
    if (_hasPrevious && (_previous.x != 0 || _previous.y != 0)) {
        // Rounding can push the dot product just past 1, where acos gives NaN and would spoil the
        // running total for good.
        const float dot = std::clamp(_previous.x * direction.x + _previous.y * direction.y, -1.0f, 1.0f);
        _travelled += std::acos(dot) * kDegrees;
    }
    _previous = direction;
    _hasPrevious = true;
    // Straight below the centre is 0, as for the slots.
    const float angle = Wrap(std::atan2(direction.y, direction.x) * kDegrees - 270.0f);
    if (!_hasStart) {
        _start = angle;
        _hasStart = true;
    }
    // Touching the orbit at 90, right of the centre, and moving counterclockwise, the flame
    // reaches lap 1 after 270 degrees, straight below, and leaves it after 630.
    const int lap = static_cast<int>(std::floor((_start + _travelled) / 360.0f));
    if (lap != 1 || angle < FlaskLootWindowAnimationController::SlotAngle(_revealed, _count, _startAngle)) return false;
    ++_revealed;
    return true;
}

} // namespace Orchardy::Scripts::MergeScreen::Tools
