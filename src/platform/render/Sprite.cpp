/*
 * Derives a sprite's geometry and texture coordinates on demand from its rect, pivot and scale,
 * storing none of the results. MeshVertices builds on LocalBounds and MeshUv on Uv, in matching
 * corner order.
 */
#include "platform/render/Sprite.h"

#include "platform/render/Texture.h"

namespace platform::render {

// A 200x100 rect at 100 pixels per unit with a centred pivot gives {-1, -0.5, 2, 1}.
Rect Sprite::LocalBounds() const {
    const Vector2 size = Size();
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect Sprite::Uv() const {
    // Without a usable texture size the whole unit square is returned, which also avoids dividing
    // by zero.
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return {0, 0, 1, 1};
    const float w = static_cast<float>(texture->Width());
    const float h = static_cast<float>(texture->Height());
    return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

std::array<Vector2, 4> Sprite::MeshVertices() const {
    const Rect b = LocalBounds();
    return {Vector2{b.x, b.y + b.height}, Vector2{b.x + b.width, b.y + b.height}, Vector2{b.x, b.y},
            Vector2{b.x + b.width, b.y}};
}

std::array<Vector2, 4> Sprite::MeshUv() const {
    const Rect r = Uv();
    // Flips v: a region with y 0.1 and height 0.2 gets top 0.9 and bottom 0.7.
    const float top = 1 - r.y, bottom = 1 - (r.y + r.height);
    return {Vector2{r.x, top}, Vector2{r.x + r.width, top}, Vector2{r.x, bottom}, Vector2{r.x + r.width, bottom}};
}

const std::array<uint16_t, 6>& Sprite::MeshTriangles() {
    // Counter-clockwise seen from the camera: top-left, top-right, bottom-right; top-left, bottom-right, bottom-left.
    static constexpr std::array<uint16_t, 6> triangles = {0, 3, 1, 0, 2, 3};
    return triangles;
}

Sprite Sprite::FromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit) {
    Sprite sprite;
    if (!texture) return sprite;
    sprite.name = texture->Name();
    sprite.rect = {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    sprite.pixelsPerUnit = pixelsPerUnit;
    // Moved last, since the name and size above are read through this pointer.
    sprite.texture = std::move(texture);
    return sprite;
}

} // namespace platform::render
