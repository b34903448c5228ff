#pragma once
#include "platform/math/Vector.h"

namespace platform::input {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// Where a touch comes from: a real finger, the mouse (the left button acts as
// one finger), or the second finger the desktop makes up for pinching.
enum class TouchSource { Finger, Mouse, Emulated };

// One finger on the screen this frame. A touch that ended or was cancelled is
// reported in that frame and gone in the next.
struct Touch {
    // Unique for the run; a new press is a new id.
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    TouchSource source = TouchSource::Finger;
    // Screen pixels, origin bottom-left.
    Vector2 position;
    Vector2 startPosition;
    // Movement since the previous frame.
    Vector2 delta;
    double startTime = 0;

    bool active() const { return phase != TouchPhase::Ended && phase != TouchPhase::Canceled; }
};

// What the interface's event system reads: mouse and real finger events in
// arrival order. The made-up pinch finger is not among them.
struct PointerEvent {
    enum class Type { Down, Up, Move, Scroll, Cancel };
    static constexpr int kMouse = -1;

    Type type = Type::Move;
    // kMouse, or the touch id of a finger.
    int pointerId = kMouse;
    Vector2 position;
    // Scroll: wheel notches.
    Vector2 scrollDelta;
    // Down/Up of the mouse.
    int button = 0;

    static PointerEvent Of(Type type, int pointerId, Vector2 position) {
        PointerEvent e;
        e.type = type;
        e.pointerId = pointerId;
        e.position = position;
        return e;
    }
};

} // namespace platform::input
