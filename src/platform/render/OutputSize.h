#pragma once
#include "platform/math/Vector.h"

namespace platform {
class WorldContext;
}

namespace platform::render {

// The pixels of the output a game draws to: the one size every camera and
// canvas of that game reads. The app sets it at start and again whenever the
// window changes, so a headless run sees the same cameras and hit tests as a
// window of that size, from the first frame on and before anything is drawn.
class OutputSize {
public:
    // The owner in `world`, made with the default size on first use.
    static OutputSize& Of(WorldContext& world);

    Vector2 pixels() const { return pixels_; }
    // Sizes that are not positive on both axes are ignored with a warning
    // (a minimised window reports 0x0); returns whether the size changed.
    bool Set(Vector2 pixels);

private:
    Vector2 pixels_{1280, 720};
};

} // namespace platform::render
