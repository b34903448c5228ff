/*
 * Draws a sprite, or a flat colour without one, as at most one draw item. The sprite comes from a
 * name looked up in Awake or from setSprite, and is kept as a copy. UnitsPerPixel turns its pixels
 * into canvas units for the native size, the border minimums and the slicing, so layout and
 * drawing agree. Populate takes its area from DrawRect.
 */
#include "platform/ui/Image.h"

#include "platform/core/Log.h"
#include "platform/render/DrawList.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/ui/EnumSetting.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>

namespace platform::ui {
namespace {

// Canvas units are pixels at 100 sprite pixels per unit, so art keeps its
// on-screen size when an atlas is rasterised at another scale.
constexpr float kReferencePixelsPerUnit = 100;

} // namespace

Image::Image(scene::ComponentSettings& settings)
    : Graphic(settings), spriteName_(settings.GetString("sprite", "")) {
    // The names stand in the order of the Type enumerators; keep the two in step.
    static const char* const kTypes[] = {"Simple", "Sliced", "Filled"};
    static const char* const kMethods[] = {"Horizontal", "Vertical", "Radial360"};
    static const char* const kOrigins[] = {"Left", "Right", "Bottom", "Top"};
    type = ReadEnumSetting(settings, "imageType", kTypes, Type::Simple);
    fillMethod = ReadEnumSetting(settings, "fillMethod", kMethods, render::FillMethod::Horizontal);
    fillOrigin = ReadEnumSetting(settings, "fillOrigin", kOrigins, render::FillOrigin::Left);
    fillClockwise = settings.GetBool("fillClockwise", true);
    fillAmount_ = std::clamp(settings.GetFloat("fillAmount", 1), 0.0f, 1.0f);
    preserveAspect = settings.GetBool("preserveAspect", false);
    pixelsPerUnitMultiplier = settings.GetFloat("pixelsPerUnitMultiplier", 1);
    setMaterial(ReadMaterial(settings));
    // UnitsPerPixel divides by this value, hence the report for zero or less.
    if (pixelsPerUnitMultiplier <= 0) settings.AddProblem("pixelsPerUnitMultiplier", "must be positive");
}

void Image::Awake() {
    // A sprite set before Awake wins over the name from the template.
    if (spriteName_.empty() || sprite_) return;
    const UiSystem* ui = UiSystem::Of(node());
    const render::Sprite* found = ui && ui->sprites() ? ui->sprites()->FindSprite(spriteName_) : nullptr;
    if (!found) {
        Log::Warning("[Ui] Image {} finds no sprite \"{}\"", node().path(), spriteName_);
        return;
    }
    setSprite(found);
}

// The native size is also the preferred size, so a new or cleared sprite asks for a layout
// rebuild.
void Image::setSprite(const render::Sprite* sprite) {
    if (sprite)
        sprite_ = *sprite;
    else
        sprite_.reset();
    if (auto* rect = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void Image::setFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

// A sprite at 200 pixels per unit gives 0.5, so 64 pixels cover 32 canvas units; a multiplier of 2
// halves that again.
float Image::UnitsPerPixel() const {
    const float ppu = sprite_ ? sprite_->pixelsPerUnit : kReferencePixelsPerUnit;
    return kReferencePixelsPerUnit / (ppu * pixelsPerUnitMultiplier);
}

Vector2 Image::nativeSize() const {
    if (!sprite_) return {0, 0};
    return sprite_->rect.size() * UnitsPerPixel();
}

void Image::SetNativeSize() {
    auto* rect = rectTransform();
    // Without a sprite the native size is zero, so returning here keeps the rect from collapsing.
    if (!rect || !sprite_) return;
    const Vector2 size = nativeSize();
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x);
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y);
}

float Image::minWidth() const {
    // Only a sliced image has a minimum: the room its two fixed borders need. Borders of 10 and 10
    // pixels at 100 pixels per unit ask for 20 units.
    if (type != Type::Sliced || !sprite_) return 0;
    return (sprite_->border.left + sprite_->border.right) * UnitsPerPixel();
}

float Image::minHeight() const {
    if (type != Type::Sliced || !sprite_) return 0;
    return (sprite_->border.bottom + sprite_->border.top) * UnitsPerPixel();
}

Rect Image::DrawRect() const {
    const auto* rt = rectTransform();
    if (!rt) return {};
    Rect r = rt->rect();
    // Slicing stretches the middle and keeps the borders, so it ignores preserveAspect. An empty
    // rect leaves before the divisions below.
    if (!preserveAspect || !sprite_ || type == Type::Sliced || r.width <= 0 || r.height <= 0) return r;
    const float spriteAspect = sprite_->rect.width / sprite_->rect.height;
    const float rectAspect = r.width / r.height;
    // Shrink the long side and keep the pivot where it was.
    const Vector2 pivot = rt->pivot();
    // A 400x100 sprite in a 200x100 rect has aspect 4 against 2, so the height shrinks to 50; a
    // pivot of 0.5 moves y by 25 and the sprite stays centred.
    if (spriteAspect > rectAspect) {
        const float h = r.width / spriteAspect;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        const float w = r.height * spriteAspect;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

void Image::Populate(GraphicDrawContext& context) {
    const Rect r = DrawRect();
    if (r.width <= 0 || r.height <= 0) return;
    const Color c = DrawColor(context);
    if (c.a <= 0) return;
    render::DrawItem* item = nullptr;
    const render::FillSpec fill{fillMethod, fillOrigin, fillClockwise, fillAmount_};
    if (type == Type::Filled && fillAmount_ <= 0) return;
    // Without a usable sprite a filled image starts as a plain rectangle and is then switched to
    // the filled kind, so a progress bar works without art.
    if (!sprite_ || !sprite_->IsValid()) {
        item = &context.list.AddRect(context.transform, r, c);
        if (type == Type::Filled) {
            item->kind = render::DrawKind::Filled;
            item->fill = fill;
        }
    } else if (type == Type::Sliced) {
        item = &context.list.AddSliced(*sprite_, context.transform, r, UnitsPerPixel(), c);
    } else if (type == Type::Filled) {
        item = &context.list.AddFilled(*sprite_, context.transform, r, fill, c);
    } else {
        item = &context.list.AddSprite(*sprite_, context.transform, r, c);
    }
    // Each branch above has set the item, so it is not null here.
    Stamp(*item, context);
}

} // namespace platform::ui
