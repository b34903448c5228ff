#include "platform/view/MeshRenderer.h"

#include "platform/render/DrawList.h"
#include "platform/render/MaterialInstance.h"
#include "platform/render/MaterialProperty.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/view/SortingLayers.h"

#include <algorithm>

namespace platform::view {

MeshRenderer::MeshRenderer(scene::ComponentSettings& settings)
    : size_(settings.GetVector2("size", {1, 1})), color_(settings.GetColor("color", Color::White())) {
    ReadSorting(settings);
    instance_ = ReadMaterial(settings);
    ownsInstance_ = instance_ != nullptr;
}

void MeshRenderer::setSharedMaterialInstance(std::shared_ptr<render::MaterialInstance> material) {
    instance_ = std::move(material);
    ownsInstance_ = false;
}

render::MaterialInstance& MeshRenderer::materialInstance() {
    if (!ownsInstance_ || !instance_) {
        instance_ = instance_ ? instance_->Clone() : render::MaterialInstance::Create("Sprites/Default");
        ownsInstance_ = true;
    }
    return *instance_;
}

void MeshRenderer::Submit(render::DrawList& list) {
    static const uint16_t mainTex = render::MaterialProperty::Id("_MainTex");
    const render::Texture* texture = instance_ ? instance_->GetTexture(mainTex) : nullptr;
    if (!texture || color_.a <= 0) return;
    const Affine2D& m = node().worldMatrix();
    const float w = size_.x * 0.5f, h = size_.y * 0.5f;
    render::DrawItem item;
    item.texture = texture;
    item.corners[0] = m.TransformPoint({-w, -h});
    item.corners[1] = m.TransformPoint({w, -h});
    item.corners[2] = m.TransformPoint({w, h});
    item.corners[3] = m.TransformPoint({-w, h});
    item.uv = instance_->GetTextureRect(mainTex);
    item.tint = color_;
    item.sortingLayer = sortingLayer();
    item.order = sortingOrder();
    item.layer = static_cast<uint8_t>(std::clamp(node().layer(), 0, 31));
    item.instance = instance_.get();
    list.Add(item);
}

} // namespace platform::view
