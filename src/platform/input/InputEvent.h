#pragma once
#include "platform/input/Key.h"
#include "platform/math/Vector.h"

#include <cstdint>
#include <string>

namespace platform::input {

// One raw device event, already in screen pixels (origin bottom-left, y up,
// as cameras use them).
struct InputEvent {
    enum class Type : uint8_t {
        MouseMove, MouseDown, MouseUp, Scroll,
        KeyDown, KeyUp,
        FingerDown, FingerMove, FingerUp,
        Resize,      // position = new screen size in pixels
        FocusLost,   // cancels touches, releases buttons and keys
        TextInput,   // text = what the keyboard composed, UTF-8
    };
    Type type = Type::MouseMove;
    Vector2 position;
    // Scroll: wheel notches, y positive away from the user.
    Vector2 delta;
    MouseButton button = MouseButton::Left;
    Key key = Key::None;
    std::string text;
    // The device's own finger id.
    int64_t finger = 0;

    static InputEvent Of(Type type, Vector2 position = {}) {
        InputEvent e;
        e.type = type;
        e.position = position;
        return e;
    }
};

} // namespace platform::input
