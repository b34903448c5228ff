#pragma once
#include <cstdint>

namespace platform::input {

// Keys the game and its debug tools bind; anything else the device reports is
// dropped by the backend.
enum class Key : uint8_t {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Escape, Enter, Space, Tab, Backspace, Delete,
    LeftArrow, RightArrow, UpArrow, DownArrow,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

// Held modifier keys as bits; left and right count the same.
enum KeyModifier : uint8_t { ModNone = 0, ModShift = 1, ModCtrl = 2, ModAlt = 4 };

enum class MouseButton : uint8_t { Left, Right, Middle };

// The modifier a key is, or ModNone.
constexpr KeyModifier ModifierOf(Key key) {
    switch (key) {
    case Key::LeftShift: case Key::RightShift: return ModShift;
    case Key::LeftCtrl: case Key::RightCtrl: return ModCtrl;
    case Key::LeftAlt: case Key::RightAlt: return ModAlt;
    default: return ModNone;
    }
}

} // namespace platform::input
