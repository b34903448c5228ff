#pragma once
#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/view/Drawable.h"

#include <memory>

namespace platform::render {
class MaterialInstance;
class Mesh;
} // namespace platform::render
namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
struct GraphicDrawContext;
}

namespace platform::view {

// Draws its material's picture (the texture property "_MainTex", with its
// region) with the material's shader: over a quad of `size` world units
// centred on its node, or over the triangles of its mesh when it has one.
// A quad shows nothing while the material has no picture; a mesh without one
// draws in its colour.
//
// A mesh is drawn where its vertices are each frame: a view may rewrite them
// (and its uv channels) every frame with Mesh::CopyVertices/CopyUv, which
// reuse the mesh's storage.
//
// In the world it sorts with the other drawables (and its SortingGroup). Under
// a canvas it is drawn by that canvas instead, in the canvas's pass and space,
// sorted there by its own sorting layer and order among the canvas's
// graphics (so between two canvases of a window) and faded with the groups above it.
//
// Template settings: "size" [w, h], "color", "sortingLayer" (name or value),
// "sortingOrder", "material" (an inline material asset, docs/rendering.md),
// "grid" [columns, rows] (a generated grid mesh of `size`).
class MeshRenderer final : public Drawable {
public:
    MeshRenderer();
    explicit MeshRenderer(scene::ComponentSettings& settings);
    ~MeshRenderer() override;

    Vector2 size() const { return size_; }
    void setSize(Vector2 size) { size_ = size; }
    Color color() const { return color_; }
    void setColor(Color color) { color_ = color; }
    const std::shared_ptr<render::MaterialInstance>& sharedMaterialInstance() const { return instance_; }
    void setSharedMaterialInstance(std::shared_ptr<render::MaterialInstance> material);
    // This renderer's own instance, copied from the shared one on first use,
    // so per-renderer values stay on this renderer.
    render::MaterialInstance& materialInstance();

    // Null draws the quad.
    const std::shared_ptr<render::Mesh>& mesh() const { return mesh_; }
    void setMesh(std::shared_ptr<render::Mesh> mesh) { mesh_ = std::move(mesh); }

    // World-space box of what it draws (its mesh's vertices as they are now, or
    // the quad) through its node; an empty box at the node for a mesh without vertices.
    Bounds bounds() const;
    // Whether a canvas above draws it (instead of the world pass).
    bool drawnByCanvas() const { return inCanvas_; }

    void Submit(render::DrawList& list) override;
    // Into a canvas's list: `context` maps the node into the list and carries the groups' alpha.
    void SubmitToCanvas(const ui::GraphicDrawContext& context);

protected:
    void Awake() override;
    void OnTransformParentChanged() override;
    void OnDestroy() override;

private:
    void FindCanvas();
    Rect LocalBounds() const;
    void Emit(render::DrawList& list, const Affine2D& transform, Color tint, uint8_t layer);

    Vector2 size_{1, 1};
    Color color_ = Color::White();
    std::shared_ptr<render::MaterialInstance> instance_;
    std::shared_ptr<render::Mesh> mesh_;
    bool ownsInstance_ = false;
    bool inCanvas_ = false;
};

} // namespace platform::view
