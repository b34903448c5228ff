#pragma once
#include "platform/math/Vector.h"
#include "platform/rx/Observable.h"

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
