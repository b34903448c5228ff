#pragma once
#include "platform/math/Affine2D.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector.h"

#include <cstdint>
#include <optional>

namespace platform::render {

class OutputSize;

// A 2D camera looking down the z axis.
// Spaces: world (units, y up); viewport (0..1 across the camera's own
// rectangle, origin bottom-left); screen (pixels of the whole output, origin
// bottom-left, y up). The renderer flips to SDL's top-left rows itself.
class OrthographicCamera {
public:
    // Half the visible height in world units.
    float orthographicSize = 5;
    Vector2 position;
    // Normalised rectangle of the output this camera draws into.
    Rect viewport{0, 0, 1, 1};
    // Bit n set = draw items on culling layer n.
    uint32_t cullingMask = 0xFFFFFFFFu;
    // Cameras draw in ascending depth; equal depths keep their given order.
    int depth = 0;
    // Cleared to this before drawing; nothing means draw over what is there.
    std::optional<Color> clearColor;

    // A camera that follows an output size (a scene camera follows its
    // game's) always converts for that size; SetScreenSize then only sets
    // what it falls back to once it stops following.
    void FollowOutput(const OutputSize* output) { output_ = output; }
    const OutputSize* followedOutput() const { return output_; }
    void SetScreenSize(Vector2 pixels) { screenSize_ = pixels; }
    Vector2 ScreenSize() const;

    // The viewport in screen pixels.
    Rect PixelRect() const;
    float Aspect() const;
    // Visible world rectangle.
    Rect WorldBounds() const;
    bool Sees(uint8_t layer) const { return layer < 32 && (cullingMask >> layer) & 1u; }

    Vector2 WorldToViewportPoint(Vector2 world) const;
    Vector2 ViewportToWorldPoint(Vector2 viewportPoint) const;
    Vector2 WorldToScreenPoint(Vector2 world) const;
    Vector2 ScreenToWorldPoint(Vector2 screen) const;
    Vector2 ViewportToScreenPoint(Vector2 viewportPoint) const;
    Vector2 ScreenToViewportPoint(Vector2 screen) const;
    // World to screen pixels as one transform, for building draw geometry.
    Affine2D WorldToScreenMatrix() const;

private:
    Vector2 screenSize_{1, 1};
    const OutputSize* output_ = nullptr;
};

} // namespace platform::render
