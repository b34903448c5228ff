#pragma once
#include "platform/core/FrameStages.h"
#include "platform/ui/PointerInput.h"

namespace platform::input {
class InputSystem;
struct PointerEvent;
} // namespace platform::input

namespace platform::ui {

// Hands the input system's pointer events and typing to the current EventSystem every
// frame (Early phase, after the input update), so the app wires the two
// with one object. Only the left mouse button presses; other buttons move
// the pointer. Fingers are touches; the mouse keeps hovering.
class InputPointerFeed {
public:
    // After the input system's update at -1000, before tasks at 0.
    static constexpr int kFeedOrder = stage::kPointerForward.order;

    InputPointerFeed(const input::InputSystem& input, FrameLoop& frameLoop);

    static PointerInput Convert(const input::PointerEvent& event);

private:
    void Feed();

    const input::InputSystem& input_;
    const WorldContext& world_;
    FrameLoop::Handle handle_;
};

} // namespace platform::ui
