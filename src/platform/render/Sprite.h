#pragma once
#include "platform/math/Rect.h"
#include "platform/math/Vector.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace platform::render {

class Texture;

// Border widths in texture pixels, for 9-slice scaling.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    constexpr bool IsZero() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
    constexpr bool operator==(const SpriteBorder&) const = default;
};

// A region of a texture drawn as one image.
// `rect` is in texture pixels with the origin at the image's top-left (as the
// image file stores it); `pivot` is normalised from the bottom-left, so
// (0.5, 0.5) centres the sprite on its transform.
struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
    SpriteBorder border;
    // Texture pixels per pixel of the drawing as authored: a vector picture
    // drawn at the screen's scale has more or fewer pixels than its design, and
    // sizes given in design pixels are measured against rect / pixelScale.
    float pixelScale = 1;
    // Cut from an atlas page (with other sprites), not a whole texture of its own.
    bool packed = false;

    bool IsValid() const { return texture != nullptr && rect.width > 0 && rect.height > 0; }
    // Size in world units at scale 1.
    Vector2 Size() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
    // The rect in local units around the pivot.
    Rect LocalBounds() const;
    // Normalised texture coordinates of `rect`, v downwards like the image.
    Rect Uv() const;

    // The sprite's mesh: its rectangle as four vertices in local units around
    // the pivot, in the order top-left, top-right, bottom-left, bottom-right,
    // with texture coordinates in the same order (v up from the texture's
    // bottom, so MeshUv()[2] is the region's minimum corner and MeshUv()[1]
    // its maximum) and two triangles over them.
    std::array<Vector2, 4> MeshVertices() const;
    std::array<Vector2, 4> MeshUv() const;
    static const std::array<uint16_t, 6>& MeshTriangles();

    // A sprite covering a whole texture.
    static Sprite FromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100);
};

// Anything that hands out sprites by name (atlases; text looks up inline icons through it).
class ISpriteSource {
public:
    virtual ~ISpriteSource() = default;
    virtual const Sprite* FindSprite(std::string_view name) const = 0;
};

} // namespace platform::render
