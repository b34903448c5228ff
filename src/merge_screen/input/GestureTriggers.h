#pragma once
#include "platform/math/Vector.h"
#include "platform/rx/Observable.h"

#include <cmath>
#include <unordered_set>

namespace Orchardy::Scripts::MergeScreen {

// The primary and the secondary contact of a two-finger change, in screen pixels.
struct DoubleTouchEvent {
    platform::Vector2 pos0;
    platform::Vector2 pos1;
};

// Where a drag began: the position when it crossed the threshold and where
// the contact went down.
struct BeginDragCtx {
    platform::Vector2 currentPos;
    platform::Vector2 startPos;
};

// Euclidean distance of two screen positions, in pixels.
inline float GestureDistance(platform::Vector2 a, platform::Vector2 b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

// Every live detector of one kind, shared by all inputs of the process.
template <class Detector>
std::unordered_set<const Detector*>& LiveDetectors() {
    static std::unordered_set<const Detector*> detectors;
    return detectors;
}

// What a drag detector listens to on its input.
class IHasDragTriggers {
public:
    virtual ~IHasDragTriggers() = default;
    virtual rx::Observable<DoubleTouchEvent> onSecondaryTouchDown() const = 0;
    virtual rx::Observable<platform::Vector2> onDragTouchDown() const = 0;
    virtual rx::Observable<platform::Vector2> onDragTouchUp() const = 0;
};

// What a pinch detector listens to on its input.
class IHasPinchTriggers {
public:
    virtual ~IHasPinchTriggers() = default;
    virtual rx::Observable<DoubleTouchEvent> onPinchSecondaryTouchDown() const = 0;
    virtual rx::Observable<DoubleTouchEvent> onPinchSecondaryTouchUp() const = 0;
};

} // namespace Orchardy::Scripts::MergeScreen
