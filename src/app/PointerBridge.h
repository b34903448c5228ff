#pragma once
#include "platform/core/FrameStages.h"

namespace platform::input {
class InputSystem;
}

namespace app {

// Hands the input system's pointer events (mouse and fingers) to the
// interface's event system each frame, after input has been read and
// before components update, so buttons and scroll views answer taps; typed
// text and editing keys go along to the field that holds the keyboard.
class PointerBridge {
public:
    PointerBridge(platform::FrameLoop& loop, platform::input::InputSystem& input);

    // Forwards this frame's events now (the frame-loop hook calls it).
    void Forward();

private:
    platform::input::InputSystem& input_;
    const platform::WorldContext& world_;
    platform::FrameLoop::Handle handle_;
};

} // namespace app
