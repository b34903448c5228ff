#pragma once
#include "platform/math/Vector.h"

#include <cstdint>

namespace platform::ui {

// One pointer event as the input layer hands it to the EventSystem
// (EventSystem::Enqueue). Positions are screen pixels, origin bottom-left,
// y up, as the renderer and cameras use them.
struct PointerInput {
    enum class Phase : uint8_t {
        // Moved (pressed or not). A mouse sends these while hovering.
        Move,
        Down,
        Up,
        // The system took the pointer away (focus lost, touch cancelled): the
        // press ends without a click and without a drop.
        Cancel,
        // Wheel or two-finger scroll; `scrollDelta` in wheel steps, y > 0 away
        // from the user (content moves down, showing what is above).
        Scroll,
    };

    static constexpr int kMouse = -1;

    // kMouse, or the touch id of a finger (as platform::input numbers them).
    int pointerId = kMouse;
    Phase phase = Phase::Move;
    Vector2 position;
    Vector2 scrollDelta;
    // A touch stops hovering when lifted; a mouse keeps hovering where it is.
    bool touch = false;
};

} // namespace platform::ui
