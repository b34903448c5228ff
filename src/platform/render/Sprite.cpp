#include "platform/render/Sprite.h"

#include "platform/render/Texture.h"

namespace platform::render {

Rect Sprite::LocalBounds() const {
    const Vector2 size = Size();
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect Sprite::Uv() const {
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return {0, 0, 1, 1};
    const float w = static_cast<float>(texture->Width());
    const float h = static_cast<float>(texture->Height());
    return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

Sprite Sprite::FromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit) {
    Sprite sprite;
    if (!texture) return sprite;
    sprite.name = texture->Name();
    sprite.rect = {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    sprite.pixelsPerUnit = pixelsPerUnit;
    sprite.texture = std::move(texture);
    return sprite;
}

} // namespace platform::render
