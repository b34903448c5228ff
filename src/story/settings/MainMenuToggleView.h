#pragma once
#include "ui/views/InnerView.h"

#include "platform/rx/ReactiveProperty.h"
#include "platform/tween/Tween.h"

#include <string>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Button;
class Image;
class RectTransform;
} // namespace platform::ui

namespace Orchardy::Scripts::Story::Settings {

// An on/off switch over one setting: the indicator slides to the right half
// when on, the fill shows, and the icon follows the state.
// Template settings: "toggleButton", "toggleFillImage", "toggleBackground",
// "toggleIndicator", "iconImage" (paths below the node) and the sprite names
// "iconSpriteEnabled", "iconSpriteDisabled".
class MainMenuToggleView final : public Core::InnerView<> {
public:
    static constexpr float kSlideSeconds = 0.1f;

    explicit MainMenuToggleView(platform::scene::ComponentSettings& settings);

    using InnerView::Setup;
    void Setup(rx::ReactiveProperty<bool>& value);

    platform::ui::Button* toggleButton() const { return _toggleButton; }
    platform::ui::Image* fillImage() const { return _toggleFillImage; }
    platform::ui::RectTransform* indicator() const { return _toggleIndicatorRt; }
    platform::ui::Image* iconImage() const { return _iconImage; }

protected:
    void Awake() override;

private:
    void HandleClick();
    void ShowIcon(bool on);
    float IndicatorX(bool on) const;

    std::string _buttonPath, _fillPath, _backgroundPath, _indicatorPath, _iconPath;
    platform::ui::Button* _toggleButton = nullptr;
    platform::ui::Image* _toggleFillImage = nullptr;
    platform::ui::RectTransform* _toggleBackgroundRt = nullptr;
    platform::ui::RectTransform* _toggleIndicatorRt = nullptr;
    platform::ui::Image* _iconImage = nullptr;
    std::string _iconSpriteEnabled, _iconSpriteDisabled;
    rx::ReactiveProperty<bool>* _toggleRx = nullptr;
    platform::tween::Tween _indicatorTweener;
    platform::tween::Tween _fillTweener;
};

} // namespace Orchardy::Scripts::Story::Settings
