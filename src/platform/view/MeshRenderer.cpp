/*
 * Builds one draw item per renderer, for a textured quad or a mesh, and sends it down one of two
 * paths. Outside a canvas, Submit adds it to the world list. Under a canvas, a helper graphic on
 * the same node calls SubmitToCanvas with the canvas's transform, alpha and layer. FindCanvas
 * picks the path on Awake and after each parent change, and both paths end in Emit.
 */
#include "platform/view/MeshRenderer.h"

#include "platform/render/DrawList.h"
#include "platform/render/MaterialInstance.h"
#include "platform/render/MaterialProperty.h"
#include "platform/render/Mesh.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/view/SortingLayers.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace platform::view {
namespace {

// What a canvas walks: it hands the renderer on its node the canvas's space and alpha.
class CanvasMeshGraphic final : public ui::Graphic {
public:
    CanvasMeshGraphic() { raycastTarget = false; }

    void Populate(ui::GraphicDrawContext& context) override {
        MeshRenderer* renderer = node().GetComponent<MeshRenderer>();
        // The helper stays on the node after it leaves a canvas, so drawnByCanvas() is what keeps
        // it silent there.
        if (renderer && renderer->isActiveAndEnabled() && renderer->drawnByCanvas()) renderer->SubmitToCanvas(context);
    }
};

} // namespace

MeshRenderer::MeshRenderer() = default;
MeshRenderer::~MeshRenderer() = default;

MeshRenderer::MeshRenderer(scene::ComponentSettings& settings)
    : size_(settings.GetVector2("size", {1, 1})), color_(settings.GetColor("color", Color::White())) {
    ReadSorting(settings);
    instance_ = ReadMaterial(settings);
    // A material read from the template counts as this renderer's own, unlike one set through
    // setSharedMaterialInstance.
    ownsInstance_ = instance_ != nullptr;
    if (const nlohmann::json* grid = settings.GetRaw("grid")) {
        const bool valid = grid->is_array() && grid->size() == 2 && (*grid)[0].is_number_integer() &&
                           (*grid)[1].is_number_integer() && (*grid)[0].get<int>() >= 1 && (*grid)[1].get<int>() >= 1 &&
                           (*grid)[0].get<int>() <= 256 && (*grid)[1].get<int>() <= 256;
        if (valid)
            mesh_ = std::make_shared<render::Mesh>(render::Mesh::Grid((*grid)[0].get<int>(), (*grid)[1].get<int>(), size_));
        else
            settings.AddProblem("grid", "expected [columns, rows], each 1..256");
    }
}

void MeshRenderer::setSharedMaterialInstance(std::shared_ptr<render::MaterialInstance> material) {
    instance_ = std::move(material);
    ownsInstance_ = false;
}

render::MaterialInstance& MeshRenderer::materialInstance() {
    return render::MaterialInstance::OwnCopy(instance_, ownsInstance_);
}

void MeshRenderer::Awake() { FindCanvas(); }

void MeshRenderer::OnTransformParentChanged() { FindCanvas(); }

void MeshRenderer::FindCanvas() {
    inCanvas_ = node().GetComponentInParent<ui::Canvas>(true) != nullptr;
    // The check for an existing helper keeps repeated parent changes from adding a second one,
    // which would draw the mesh twice.
    if (inCanvas_ && !node().GetComponent<CanvasMeshGraphic>()) node().AddComponent<CanvasMeshGraphic>();
}

void MeshRenderer::OnDestroy() {
    if (auto* graphic = node().GetComponent<CanvasMeshGraphic>()) Destroy(graphic);
}

Rect MeshRenderer::LocalBounds() const {
    // Centred on the node: a size of 2 by 1 gives x -1, y -0.5, width 2, height 1.
    if (!mesh_ || mesh_->vertexCount() == 0) return {-size_.x * 0.5f, -size_.y * 0.5f, size_.x, size_.y};
    // As the mesh holds its vertices now: views rewrite them without recalculating bounds.
    const auto& v = mesh_->vertices();
    Vector2 lo = v[0].xy(), hi = lo;
    for (const Vector3& p : v) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return Rect::MinMax(lo, hi);
}

Bounds MeshRenderer::bounds() const {
    // Must come before LocalBounds, which would answer with the quad's box for a mesh without
    // vertices.
    if (mesh_ && mesh_->vertexCount() == 0) return Bounds(node().position(), {});
    const Rect world = BoundsThrough(node().worldMatrix(), LocalBounds());
    return Bounds::MinMax({world.x, world.y, node().position().z}, {world.x + world.width, world.y + world.height, node().position().z});
}

void MeshRenderer::Submit(render::DrawList& list) {
    // The canvas path draws it instead; without this return it would appear in both.
    if (inCanvas_) return;
    // Clamped to the 32 layers a culling mask has bits for, so layer 40 is drawn as 31.
    Emit(list, node().worldMatrix(), color_, static_cast<uint8_t>(std::clamp(node().layer(), 0, 31)));
}

void MeshRenderer::SubmitToCanvas(const ui::GraphicDrawContext& context) {
    Color tint = color_;
    // Only alpha is scaled: a colour alpha of 0.5 under a group alpha of 0.5 draws at 0.25.
    tint.a *= context.alpha;
    Emit(context.list, context.transform, tint, context.layer);
}

void MeshRenderer::Emit(render::DrawList& list, const Affine2D& transform, Color tint, uint8_t layer) {
    static const uint16_t mainTex = render::MaterialProperty::Id("_MainTex");
    const render::Texture* texture = instance_ ? instance_->GetTexture(mainTex) : nullptr;
    // A mesh passes without a texture and draws in its tint; a quad needs one.
    if (tint.a <= 0 || (!texture && !mesh_)) return;
    render::DrawItem item;
    item.texture = texture;
    const Rect local = LocalBounds();
    if (mesh_) {
        if (mesh_->vertexCount() == 0) return;
        item.kind = render::DrawKind::Mesh;
        // The item borrows raw pointers to the mesh, and below to the material instance, so both
        // must stay alive until the list has been drawn.
        item.mesh = mesh_.get();
        item.meshTransform = transform;
    }
    // Corners run round the box from its minimum, and are filled for meshes too, from the current
    // vertices.
    item.corners[0] = transform.TransformPoint(local.min());
    item.corners[1] = transform.TransformPoint({local.x + local.width, local.y});
    item.corners[2] = transform.TransformPoint(local.max());
    item.corners[3] = transform.TransformPoint({local.x, local.y + local.height});
    if (instance_) item.uv = instance_->GetTextureRect(mainTex);
    item.tint = tint;
    item.sortingLayer = sortingLayer();
    item.order = sortingOrder();
    item.layer = layer;
    item.instance = instance_.get();
    list.Add(item);
}

} // namespace platform::view
