#pragma once
#include "core/behaviour/ReactiveBehavior.h"
#include "orders/hints/IHint.h"

#include "platform/math/Vector.h"

#include <string>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class RectTransform;
}

namespace Orchardy::Scripts::Orders {

class ClickHintEffect;

// What the merge screen's hints share: the object's lifetime (its collector
// and cancellation), the click pointer of the template and the ways to aim
// it at a UI element or at a point of the field.
//
// Template settings: "clickHintVfx" (path of the ClickHintEffect; empty:
// none) and "extraOffset" ([x, y], canvas units).
class HintView : public Core::ReactiveBehavior, public IHint {
public:
    explicit HintView(platform::scene::ComponentSettings& settings);

    ClickHintEffect* clickHintVfx() const { return _clickHintVfx; }

protected:
    void Awake() override;

    // The screen point of a rectangle's centre.
    static platform::Vector2 ScreenCentreOf(const platform::ui::RectTransform& rect);
    // The screen point of a world point seen through the field's camera.
    platform::Vector2 WorldToScreen(platform::Vector3 world) const;
    // The unit vector from one point to another; zero when they nearly meet.
    static platform::Vector3 UnitFromTo(platform::Vector3 from, platform::Vector3 to);
    // The pointer over the target's centre, moved by the template's extra offset.
    platform::Vector2 PlacementOver(const platform::ui::RectTransform& target);

    ClickHintEffect* _clickHintVfx = nullptr;
    platform::Vector2 _extraOffset{};
    platform::Vector2 _offset{};

private:
    std::string _clickHintVfxPath;
};

} // namespace Orchardy::Scripts::Orders
