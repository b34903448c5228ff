/*
 * Builds a sprite renderer from template settings and turns its state into one draw item per
 * Submit. Bad settings are reported as problems while the remaining ones are still read. Submit
 * and WorldBounds share DrawMatrix, so the reported bounds follow the same flips as the drawn
 * quad.
 */
#include "platform/view/SpriteRenderer.h"

#include "platform/render/DrawList.h"
#include "platform/render/MaterialInstance.h"
#include "platform/render/MaterialProperty.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/view/SortingLayers.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

namespace platform::view {
namespace {

void ReadMaterialParams(scene::ComponentSettings& settings, render::MaterialParams& params) {
    const nlohmann::json* raw = settings.GetRaw("materialParams");
    if (!raw) return;
    if (!raw->is_object()) {
        settings.AddProblem("materialParams", "expected an object of parameter names to numbers");
        return;
    }
    for (const auto& [name, value] : raw->items()) {
        if (!value.is_number()) {
            settings.AddProblem("materialParams", "\"" + name + "\" must be a number");
            continue;
        }
        // Set refuses a value once the block is full; parameters stored earlier stay in place.
        if (!params.Set(render::MaterialProperty::Id(name), value.get<float>()))
            settings.AddProblem("materialParams", "more than " + std::to_string(render::MaterialParams::kCapacity) +
                                                      " parameters");
    }
}

} // namespace

SpriteRenderer::SpriteRenderer(scene::ComponentSettings& settings, const render::ISpriteSource* sprites)
    : color_(settings.GetColor("color", Color::White())),
      flipX_(settings.GetBool("flipX", false)),
      flipY_(settings.GetBool("flipY", false)) {
    const std::string spriteName = settings.GetString("sprite", "");
    // An empty name is accepted without a problem, unlike in SpriteMask.
    if (!spriteName.empty()) {
        const render::Sprite* found = sprites ? sprites->FindSprite(spriteName) : nullptr;
        if (found)
            sprite_ = *found;
        else
            settings.AddProblem("sprite", "no sprite named \"" + spriteName + "\"");
    }
    ReadSorting(settings);
    const std::string mask = settings.GetString("maskInteraction", "None");
    if (mask == "VisibleInsideMask")
        maskInteraction_ = render::MaskInteraction::VisibleInsideMask;
    else if (mask == "VisibleOutsideMask")
        maskInteraction_ = render::MaskInteraction::VisibleOutsideMask;
    else if (mask != "None")
        settings.AddProblem("maskInteraction", "expected \"None\", \"VisibleInsideMask\" or \"VisibleOutsideMask\"");
    ReadMaterialParams(settings, params_);
    instance_ = ReadMaterial(settings);
    // An instance read from the settings counts as this renderer's own; with none, the flag stays
    // false.
    ownsInstance_ = instance_ != nullptr;
}

void SpriteRenderer::setSharedMaterialInstance(std::shared_ptr<render::MaterialInstance> material) {
    instance_ = std::move(material);
    // Clearing the flag marks the instance as shared, so the next materialInstance() call copies
    // it instead of changing it for the other holders.
    ownsInstance_ = false;
}

render::MaterialInstance& SpriteRenderer::materialInstance() {
    return render::MaterialInstance::OwnCopy(instance_, ownsInstance_);
}

bool SpriteRenderer::SetMaterialParam(std::string_view property, float value) {
    return params_.Set(render::MaterialProperty::Id(property), value);
}

Affine2D SpriteRenderer::DrawMatrix() const {
    const Affine2D& world = node().worldMatrix();
    if (!flipX_ && !flipY_) return world;
    // Mirrors about the node's origin, which the pivot sits on.
    Affine2D mirror;
    mirror.a = flipX_ ? -1.0f : 1.0f;
    mirror.d = flipY_ ? -1.0f : 1.0f;
    // The mirror applies to local points first, then the node's transform: with flipX, local (2,
    // 1) becomes (-2, 1) before it is rotated or moved.
    return world * mirror;
}

Rect SpriteRenderer::WorldBounds() const {
    if (!sprite_.IsValid()) return {};
    return BoundsThrough(DrawMatrix(), sprite_.LocalBounds());
}

void SpriteRenderer::Submit(render::DrawList& list) {
    if (!sprite_.IsValid() || color_.a <= 0) return;
    render::DrawItem& item = list.AddSprite(sprite_, DrawMatrix(), sprite_.LocalBounds(), color_);
    // Layer and order are the renderer's own here; under an enabled group SubmitWorld replaces
    // them afterwards. Order 5 in a group of order 2 ends as groupOrder 5, order 2.
    item.sortingLayer = sortingLayer();
    item.order = sortingOrder();
    // Clamped before narrowing to eight bits, so layer 300 gives 31 rather than wrapping to 44.
    item.layer = static_cast<uint8_t>(std::clamp(node().layer(), 0, 31));
    item.material = material_;
    item.params = params_;
    // A raw pointer that shares no ownership: the instance has to outlive the use of the list.
    item.instance = instance_.get();
    item.maskInteraction = maskInteraction_;
}

} // namespace platform::view
