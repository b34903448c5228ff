/*
 * Gathers the renderers of a style's direct children, then fades them, swaps their materials and
 * merges their sprites into one mesh. Setup has to run first, because the bounds, the material
 * swaps and the mesh all work from the lists it fills. The material swap is a pair: the switch to
 * the effect material remembers what each renderer wore, and the switch back restores it by index.
 */
#include "tower/clusters/ClusterStyleView.h"

#include "platform/render/MaterialInstance.h"
#include "platform/render/MaterialProperty.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Node.h"
#include "platform/view/SpriteRenderer.h"

namespace Orchardy::Scripts::Tower {

using platform::Bounds;
using platform::view::Drawable;
using platform::view::SpriteRenderer;

Bounds BoundsOf(const SpriteRenderer& renderer) {
    const platform::Rect r = renderer.WorldBounds();
    return Bounds::MinMax({r.x, r.y, 0}, {r.x + r.width, r.y + r.height, 0});
}

// Can be run again, since both lists are rebuilt from the children. The bounds are world
// coordinates taken at this moment and do not follow the node if it moves later.
void ClusterStyleView::Setup() {
    _renderers.clear();
    _nonColliderRenderers.clear();
    bool any = false;
    Bounds combined;
    for (size_t i = 0; i < node().childCount(); ++i) {
        platform::scene::Node* child = node().GetChild(i);
        auto* drawable = child->GetComponent<Drawable>();
        if (!drawable) continue;
        // The tag is tested before the sprite cast, so a light decoration stays out of the bounds,
        // the material swap and the mesh even when it is a sprite.
        if (child->CompareTag(kLightDecorTag)) {
            _nonColliderRenderers.push_back(drawable);
            continue;
        }
        auto* sprite = dynamic_cast<SpriteRenderer*>(drawable);
        if (!sprite) continue;
        _renderers.push_back(sprite);
        const Bounds b = BoundsOf(*sprite);
        // The first sprite seeds the box, so the initial value of `combined` never takes part.
        // Sprites spanning x 2 to 4 and 3 to 7 give 2 to 7.
        if (any) {
            combined.Encapsulate(b);
        } else {
            combined = b;
            any = true;
        }
    }
    _bounds = any ? combined : Bounds{};
}

void ClusterStyleView::SetRendererAlpha(Drawable& renderer, float alpha) {
    static const uint16_t colorId = platform::render::MaterialProperty::Id("_Color");
    auto* sprite = dynamic_cast<SpriteRenderer*>(&renderer);
    // A sprite without a shared material instance counts as having the colour.
    const bool hasColor = sprite && (!sprite->sharedMaterialInstance() || sprite->sharedMaterialInstance()->HasProperty(colorId));
    if (!hasColor) {
        // Without a colour there is no partial fade: at exactly 0.8 the renderer is still off.
        renderer.setEnabled(alpha > 0.8f);
        return;
    }
    platform::render::MaterialInstance& material = sprite->materialInstance();
    platform::Color c = material.GetColor(colorId);
    c.a = alpha;
    material.SetColor(colorId, c);
}

void ClusterStyleView::SetExtraRenderersAlpha(float alpha) {
    for (Drawable* r : _extraRenderers) {
        if (r) SetRendererAlpha(*r, alpha);
    }
}

void ClusterStyleView::SetNonColliderRenderersAlpha(float alpha) {
    for (Drawable* r : _nonColliderRenderers) {
        if (r) SetRendererAlpha(*r, alpha);
    }
}

void ClusterStyleView::SwitchMaterialsToFx(const std::shared_ptr<platform::render::MaterialInstance>& fxMaterial) {
    // Slot i holds the material of renderer i, so the order of _renderers must not change until
    // the switch back.
    if (_defaultMaterials.empty()) _defaultMaterials.resize(_renderers.size());
    for (size_t i = 0; i < _renderers.size(); ++i) {
        _defaultMaterials[i] = _renderers[i]->sharedMaterialInstance();
        _renderers[i]->setSharedMaterialInstance(fxMaterial);
    }
}

void ClusterStyleView::SwitchMaterialsToDefault() {
    // Does nothing before the first switch to the effect material, as no materials are saved yet.
    for (size_t i = 0; i < _renderers.size() && i < _defaultMaterials.size(); ++i)
        _renderers[i]->setSharedMaterialInstance(_defaultMaterials[i]);
}

std::shared_ptr<platform::render::Mesh> ClusterStyleView::GetCombinedSpriteMesh() const {
    return CombineSpriteRenderers(_renderers, nullptr, true);
}

// With applyLocalTransform the vertices go through the node's world matrix; without it they stay
// in each sprite's own space. A given reuseMesh is cleared and refilled, but left untouched when
// the result is null.
std::shared_ptr<platform::render::Mesh> ClusterStyleView::CombineSpriteRenderers(
    const std::vector<SpriteRenderer*>& renderers, std::shared_ptr<platform::render::Mesh> reuseMesh,
    bool applyLocalTransform) {
    if (renderers.empty()) return nullptr;
    size_t vertexCount = 0, indexCount = 0;
    for (const SpriteRenderer* r : renderers) {
        // Both passes skip the same renderers, so the reserved sizes match what is appended.
        if (!r || !r->sprite().IsValid()) continue;
        vertexCount += r->sprite().MeshVertices().size();
        indexCount += platform::render::Sprite::MeshTriangles().size();
    }
    if (vertexCount == 0 || indexCount == 0) return nullptr;
    std::vector<platform::Vector3> vertices;
    std::vector<platform::Vector2> uv;
    std::vector<int> triangles;
    vertices.reserve(vertexCount);
    uv.reserve(vertexCount);
    triangles.reserve(indexCount);
    for (const SpriteRenderer* r : renderers) {
        if (!r || !r->sprite().IsValid()) continue;
        // Each sprite's triangle indices start at 0, so they are shifted by the vertices already
        // present, counted before its own are added. After a first sprite with 4 vertices, index 2
        // of the second becomes 6.
        const int offset = static_cast<int>(vertices.size());
        const auto& m = r->node().worldMatrix();
        for (const platform::Vector2& v : r->sprite().MeshVertices())
            vertices.emplace_back(applyLocalTransform ? m.TransformPoint(v) : v);
        for (const platform::Vector2& t : r->sprite().MeshUv()) uv.push_back(t);
        for (uint16_t index : platform::render::Sprite::MeshTriangles()) triangles.push_back(offset + index);
    }
    auto mesh = reuseMesh ? std::move(reuseMesh) : std::make_shared<platform::render::Mesh>();
    mesh->Clear();
    mesh->SetVertices(std::move(vertices));
    mesh->SetUv(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateBounds();
    mesh->RecalculateNormals();
    return mesh;
}

} // namespace Orchardy::Scripts::Tower
