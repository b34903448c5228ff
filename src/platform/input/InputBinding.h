#pragma once
#include "platform/input/Key.h"
#include "platform/math/Vector.h"

#include <cstdint>

namespace platform::input {

// The device controls an action can read.
enum class Control : uint8_t {
    MousePosition,
    MouseLeft,
    MouseRight,
    MouseMiddle,
    Scroll,
    PrimaryTouchPress,     // first touch down, mouse included
    PrimaryTouchPosition,
    SecondaryTouchPress,   // second touch down (a real finger or the pinch one)
    SecondaryTouchPosition,
    AnyTouchPress,
    Key,
    Count
};

// One control bound to an action. A key binding with modifiers reacts only to
// presses made while all of them are held; one without reacts to any press.
struct InputBinding {
    Control control = Control::MouseLeft;
    Key key = Key::None;
    uint8_t modifiers = ModNone;
    // Multiplies vector values (scroll notches to pixels, say).
    Vector2 scale{1, 1};

    static InputBinding Mouse(MouseButton button) {
        return {button == MouseButton::Left ? Control::MouseLeft
                : button == MouseButton::Right ? Control::MouseRight
                                               : Control::MouseMiddle};
    }
    static InputBinding MousePosition() { return {Control::MousePosition}; }
    static InputBinding ScrollWheel(Vector2 scale = {1, 1}) { return {Control::Scroll, Key::None, ModNone, scale}; }
    static InputBinding KeyPress(Key key, uint8_t modifiers = ModNone) { return {Control::Key, key, modifiers}; }
    static InputBinding PrimaryTouch() { return {Control::PrimaryTouchPress}; }
    static InputBinding PrimaryTouchPosition() { return {Control::PrimaryTouchPosition}; }
    static InputBinding SecondaryTouch() { return {Control::SecondaryTouchPress}; }
    static InputBinding SecondaryTouchPosition() { return {Control::SecondaryTouchPosition}; }
    static InputBinding AnyTouch() { return {Control::AnyTouchPress}; }

    bool isButton() const {
        return control != Control::MousePosition && control != Control::Scroll &&
               control != Control::PrimaryTouchPosition && control != Control::SecondaryTouchPosition;
    }
};

} // namespace platform::input
