#pragma once
#include "platform/math/Affine2D.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/scene/Component.h"
#include "platform/ui/InterfaceChanges.h"

#include <cstdint>
#include <memory>

namespace platform::render {
class DrawList;
class MaterialInstance;
struct DrawItem;
} // namespace platform::render
namespace platform::scene {
class ComponentSettings;
}

namespace platform::ui {

class Canvas;
class RectTransform;

// What a canvas hands each graphic when it submits: the list, the node's
// transform into the list's space, and the sort keys and alpha that the
// canvas and its groups give everything below them.
struct GraphicDrawContext {
    render::DrawList& list;
    Affine2D transform;
    float alpha = 1;
    int32_t sortingLayer = 0;
    int32_t sortingOrder = 0;
    uint8_t layer = 0;
};

// Base of everything a canvas draws and the event system hits. A graphic
// fills its node's rect transform; without one it draws nothing.
class Graphic : public scene::Component {
public:
    Color color() const { return color_; }
    virtual void setColor(Color color) { color_ = color; }
    // Whether the event system may hit it.
    InterfaceFlag raycastTarget = true;

    // Multiplies the colour; selectables tint their target graphic with it
    // so the authored colour is never lost.
    Color tint() const { return tint_; }
    void setTint(Color tint) { tint_ = tint; }

    RectTransform* rectTransform() const;
    Canvas* canvas() const;

    // Adds the graphic's draw items to `context.list`.
    virtual void Populate(GraphicDrawContext& context) = 0;
    // Refines a hit inside the rect (a point in the rect's local space).
    virtual bool IsRaycastLocationValid(Vector2 /*localPoint*/) const { return true; }

    // The material it draws with (shared as given; null draws plainly).
    // Graphics that draw pictures (Image, RawImage) honour it.
    const std::shared_ptr<render::MaterialInstance>& material() const { return material_; }
    void setMaterial(std::shared_ptr<render::MaterialInstance> material);
    // Its own copy of the material, made on first use (a plain "Sprites/Default"
    // without one), so values written here stay on this graphic.
    render::MaterialInstance& materialInstance();

    // Template setting "material": an inline material asset (docs/rendering.md),
    // null without one; a wrong kind is a template problem.
    static std::shared_ptr<render::MaterialInstance> ReadMaterial(scene::ComponentSettings& settings);

protected:
    Graphic() = default;
    // Reads "color" and "raycastTarget".
    explicit Graphic(scene::ComponentSettings& settings);

    // Colour times tint times the groups' alpha.
    Color DrawColor(const GraphicDrawContext& context) const;
    // Sort keys and layer from the context, and the material.
    void Stamp(render::DrawItem& item, const GraphicDrawContext& context) const;

private:
    std::shared_ptr<render::MaterialInstance> material_;
    bool ownsMaterial_ = false;
    Color color_ = Color::White();
    Color tint_ = Color::White();
};

} // namespace platform::ui
