#pragma once
#include "platform/render/DrawItem.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutInterfaces.h"

#include <cstdint>
#include <optional>
#include <string>

namespace platform::ui {

// A sprite (or, without one, a solid rectangle) stretched over the rect.
class Image : public Graphic, public ILayoutElement {
public:
    enum class Type : uint8_t {
        Simple,
        // 9-slice: the sprite's borders keep their size.
        Sliced,
        // Only `fillAmount` of it, as progress bars and radial timers show.
        Filled,
    };

    Image() = default;
    // Template settings: "sprite" (a name looked up in UiSystem::sprites() on
    // Awake), "color", "raycastTarget", "imageType" ("Simple" / "Sliced" / "Filled"),
    // "fillMethod" ("Horizontal" / "Vertical" / "Radial360"), "fillOrigin"
    // ("Left" / "Right" / "Bottom" / "Top"), "fillClockwise", "fillAmount",
    // "preserveAspect", "pixelsPerUnitMultiplier", "material" (an inline
    // material asset: the image draws with its shader, see docs/rendering.md).
    explicit Image(scene::ComponentSettings& settings);

    const render::Sprite* sprite() const { return sprite_ ? &*sprite_ : nullptr; }
    // Copies the sprite (it shares the texture); null clears it.
    void setSprite(const render::Sprite* sprite);
    const std::string& spriteName() const { return spriteName_; }

    Type type = Type::Simple;
    render::FillMethod fillMethod = render::FillMethod::Horizontal;
    render::FillOrigin fillOrigin = render::FillOrigin::Left;
    bool fillClockwise = true;
    bool preserveAspect = false;
    float pixelsPerUnitMultiplier = 1;

    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);

    // Canvas units of the sprite at its pixels per unit (100 per unit is 1:1).
    Vector2 nativeSize() const;
    // Resizes the rect to the sprite's native size.
    void SetNativeSize();

    void Populate(GraphicDrawContext& context) override;

    float minWidth() const override;
    float preferredWidth() const override { return nativeSize().x; }
    float flexibleWidth() const override { return -1; }
    float minHeight() const override;
    float preferredHeight() const override { return nativeSize().y; }
    float flexibleHeight() const override { return -1; }
    int layoutPriority() const override { return 0; }

    // The rect the sprite is drawn in (smaller than the rect with preserveAspect).
    Rect DrawRect() const;

protected:
    void Awake() override;

private:
    float UnitsPerPixel() const;

    std::optional<render::Sprite> sprite_;
    std::string spriteName_;
    float fillAmount_ = 1;
};

} // namespace platform::ui
