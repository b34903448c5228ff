#pragma once
#include "platform/input/IInputBackend.h"

#include <vector>

union SDL_Event;
struct SDL_Window;

namespace platform::input {

// Turns SDL events into input events. The app's event pump hands every event
// to HandleEvent; the input system drains them once a frame. Positions are
// converted to the window's pixels with the origin at the bottom left.
// Mouse events that SDL makes up from fingers are dropped: the fingers
// themselves arrive as touches.
class SdlInputBackend final : public IInputBackend {
public:
    // `window` gives the size that finger positions (0..1) are scaled to and
    // the ratio of pixels to window points; null uses `fallbackSize` for both.
    explicit SdlInputBackend(SDL_Window* window, Vector2 fallbackSize = {1, 1});

    // True when the event was input (and was queued).
    bool HandleEvent(const SDL_Event& event);
    void Poll(std::vector<InputEvent>& out) override;

    // The size in pixels the converted positions refer to.
    Vector2 pixelSize() const;

private:
    Vector2 FromWindow(int x, int y) const;
    Vector2 FromNormalised(float x, float y) const;
    Vector2 PointScale() const;

    SDL_Window* window_;
    Vector2 fallbackSize_;
    std::vector<InputEvent> queue_;
};

} // namespace platform::input
