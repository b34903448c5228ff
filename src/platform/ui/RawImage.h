#pragma once
#include "platform/math/Rect.h"
#include "platform/ui/Graphic.h"

#include <memory>

namespace platform::render {
class Texture;
}

namespace platform::ui {

// A whole texture (or a uv part of it) over the rect: render targets,
// downloaded pictures. Without a texture it draws a solid rectangle.
class RawImage : public Graphic {
public:
    RawImage() = default;
    // Template settings: "color", "raycastTarget", "uvRect" ([x, y, w, h], normalised),
    // "material" (an inline material asset). The texture stays the picture; the
    // material's own texture properties ("_DissolveTex") sit beside it.
    explicit RawImage(scene::ComponentSettings& settings);

    std::shared_ptr<render::Texture> texture;
    // Normalised texture coordinates, origin top-left of the image.
    Rect uvRect{0, 0, 1, 1};

    void Populate(GraphicDrawContext& context) override;
};

} // namespace platform::ui
