#pragma once
#include "ui/layout/TooltipViewData.h"
#include "ui/views/InnerView.h"

#include "platform/scene/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

#include <string>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class CanvasGroup;
class Text;
} // namespace platform::ui

namespace Orchardy::Scripts::Core {

class UiPassThroughClick;

// A bubble with a line of text standing on top of a target rectangle. A
// click-through layer over the screen closes it on the next tap without
// taking the tap away from what lies behind: a press shrinks the bubble
// (and hides the view when nothing was behind), a click that reached
// something behind hides the view at once.
//
//   view.Setup({"Merge three to upgrade", &buttonRect});
//   view.PlayShow();
//
// Template settings (paths below the component's node): "text" (Text),
// "tooltip" (the bubble, with a CanvasGroup), "passThroughClick" (a node with
// a UiPassThroughClick); "showDuration" 0.25, "showEase" "OutCirc",
// "hideDuration" 0.25, "hideEase" "InCirc".
class TooltipView : public InnerView<TooltipViewData> {
public:
    explicit TooltipView(platform::scene::ComponentSettings& settings);

    void Setup(const TooltipViewData& data) override;
    // Shows the view and grows the bubble from nothing.
    platform::tween::Tween PlayShow();
    // Shrinks the bubble away, then hides the view.
    platform::tween::Tween PlayHide();
    // Shrinks the bubble away; the view stays.
    platform::tween::Tween PlayHideAnimation();

    platform::ui::CanvasGroup* tooltip() const { return _tooltip.get(); }

protected:
    void Awake() override;

private:
    platform::tween::Tween Shrink();
    void OnPressed(bool pressedSomethingBehind);

    std::string _textPath, _tooltipPath, _passThroughClickPath;
    float _showDuration = 0.25f;
    platform::tween::Ease _showEase = platform::tween::Ease::OutCirc;
    float _hideDuration = 0.25f;
    platform::tween::Ease _hideEase = platform::tween::Ease::InCirc;
    platform::scene::Ref<platform::ui::Text> _text;
    platform::scene::Ref<platform::ui::CanvasGroup> _tooltip;
    platform::scene::Ref<UiPassThroughClick> _passThroughClick;
    platform::tween::Tween _tween;
};

} // namespace Orchardy::Scripts::Core
