/*
 * Translates SDL events into the platform's input events and queues them until the next Poll.
 * HandleEvent returns true only for an event it queued. Mouse positions go through FromWindow and
 * finger positions through FromNormalised; both give pixels counted from the bottom left, while
 * SDL counts y down from the top. Sizes are asked of the window at each conversion, so no cached
 * size can go stale after a resize.
 */
#include "platform/input/SdlInputBackend.h"

#include <SDL.h>

namespace platform::input {
namespace {

using Type = InputEvent::Type;

Key KeyFrom(SDL_Keycode code) {
    // SDL's codes run in sequence within each of these ranges, as do the Key values, so an offset
    // is enough: SDLK_c is 2 past SDLK_a and gives Key::C. Reordering letters, digits or function
    // keys in Key would break this.
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Digit0) + (code - SDLK_0));
    if (code >= SDLK_F1 && code <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
    switch (code) {
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_RETURN: case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_SPACE: return Key::Space;
    case SDLK_TAB: return Key::Tab;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_LEFT: return Key::LeftArrow;
    case SDLK_RIGHT: return Key::RightArrow;
    case SDLK_UP: return Key::UpArrow;
    case SDLK_DOWN: return Key::DownArrow;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_LCTRL: return Key::LeftCtrl;
    case SDLK_RCTRL: return Key::RightCtrl;
    case SDLK_LALT: return Key::LeftAlt;
    case SDLK_RALT: return Key::RightAlt;
    default: return Key::None;
    }
}

bool ButtonFrom(Uint8 sdl, MouseButton& out) {
    switch (sdl) {
    case SDL_BUTTON_LEFT: out = MouseButton::Left; return true;
    case SDL_BUTTON_RIGHT: out = MouseButton::Right; return true;
    case SDL_BUTTON_MIDDLE: out = MouseButton::Middle; return true;
    default: return false;
    }
}

} // namespace

SdlInputBackend::SdlInputBackend(SDL_Window* window, Vector2 fallbackSize) : window_(window), fallbackSize_(fallbackSize) {}

Vector2 SdlInputBackend::pixelSize() const {
    if (!window_) return fallbackSize_;
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    return {float(w), float(h)};
}

// Pixels per window unit, which differ on high-density displays: a window 800 units and 1600
// pixels wide gives 2. A zero size gives 1 instead of dividing by zero.
Vector2 SdlInputBackend::PointScale() const {
    if (!window_) return {1, 1};
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const Vector2 pixels = pixelSize();
    return {w > 0 ? pixels.x / float(w) : 1.0f, h > 0 ? pixels.y / float(h) : 1.0f};
}

// Scales first, then flips y in pixels: at scale 2 and a height of 1200 pixels, y = 100 becomes
// 1200 - 200 = 1000.
Vector2 SdlInputBackend::FromWindow(int x, int y) const {
    const Vector2 scale = PointScale();
    return {float(x) * scale.x, pixelSize().y - float(y) * scale.y};
}

// SDL gives finger positions as fractions of the window, so no point scale is needed; y = 0.25 at
// a height of 1200 gives 900.
Vector2 SdlInputBackend::FromNormalised(float x, float y) const {
    const Vector2 size = pixelSize();
    return {x * size.x, (1.0f - y) * size.y};
}

bool SdlInputBackend::HandleEvent(const SDL_Event& e) {
    InputEvent out;
    switch (e.type) {
    case SDL_MOUSEMOTION:
        // SDL can make mouse events out of touches; the touch also arrives as a finger event, so
        // letting these through would report it twice.
        if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
        out.type = Type::MouseMove;
        out.position = FromWindow(e.motion.x, e.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || !ButtonFrom(e.button.button, out.button)) return false;
        out.type = e.type == SDL_MOUSEBUTTONDOWN ? Type::MouseDown : Type::MouseUp;
        out.position = FromWindow(e.button.x, e.button.y);
        break;
    case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
        // A flipped wheel reports its values with the opposite sign, so they are negated to give
        // one convention.
        const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        out.type = Type::Scroll;
        out.delta = Vector2{e.wheel.preciseX, e.wheel.preciseY} * flip;
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Auto-repeated key downs are not told apart here and are queued like the first press.
        out.key = KeyFrom(e.key.keysym.sym);
        if (out.key == Key::None) return false;
        out.type = e.type == SDL_KEYDOWN ? Type::KeyDown : Type::KeyUp;
        break;
    case SDL_TEXTINPUT:
        out.type = Type::TextInput;
        out.text = e.text.text;
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        out.type = e.type == SDL_FINGERDOWN ? Type::FingerDown : e.type == SDL_FINGERUP ? Type::FingerUp : Type::FingerMove;
        out.position = FromNormalised(e.tfinger.x, e.tfinger.y);
        out.finger = static_cast<int64_t>(e.tfinger.fingerId);
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            out.type = Type::Resize;
            // For a resize, position carries the new size in pixels, not a place on the screen.
            out.position = pixelSize();
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            out.type = Type::FocusLost;
        } else {
            return false;
        }
        break;
    default: return false;
    }
    queue_.push_back(out);
    return true;
}

void SdlInputBackend::Poll(std::vector<InputEvent>& out) {
    out.insert(out.end(), queue_.begin(), queue_.end());
    queue_.clear();
}

} // namespace platform::input
