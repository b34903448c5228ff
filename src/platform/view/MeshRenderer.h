#pragma once
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/view/Drawable.h"

#include <memory>

namespace platform::render {
class MaterialInstance;
}
namespace platform::scene {
class ComponentSettings;
}

namespace platform::view {

// Draws a quad of `size` world units centred on its node with its material's
// picture: the texture property "_MainTex" (with its region), drawn by the
// material's shader. Nothing shows while the material has no picture.
//
// Template settings: "size" [w, h], "color", "sortingLayer" (name or value),
// "sortingOrder", "material" (an inline material asset, docs/rendering.md).
class MeshRenderer final : public Drawable {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(scene::ComponentSettings& settings);

    Vector2 size() const { return size_; }
    void setSize(Vector2 size) { size_ = size; }
    Color color() const { return color_; }
    void setColor(Color color) { color_ = color; }
    const std::shared_ptr<render::MaterialInstance>& sharedMaterialInstance() const { return instance_; }
    void setSharedMaterialInstance(std::shared_ptr<render::MaterialInstance> material);
    // This renderer's own instance, copied from the shared one on first use,
    // so per-renderer values stay on this renderer.
    render::MaterialInstance& materialInstance();

    void Submit(render::DrawList& list) override;

private:
    Vector2 size_{1, 1};
    Color color_ = Color::White();
    std::shared_ptr<render::MaterialInstance> instance_;
    bool ownsInstance_ = false;
};

} // namespace platform::view
