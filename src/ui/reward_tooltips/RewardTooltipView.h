#pragma once
#include "ui/reward_tooltips/RewardTooltipData.h"
#include "ui/views/InnerView.h"

#include "platform/rx/Subject.h"
#include "platform/rx/Unit.h"
#include "platform/scene/Ref.h"
#include "platform/task/Task.h"
#include "platform/tween/Tween.h"

#include <string>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Button;
class CanvasGroup;
class Text;
} // namespace platform::ui

namespace Orchardy::Scripts::Core {

struct TooltipPlacement;

// A bubble that explains one reward: placed beside its target inside the
// given area (below a target in the area's upper half, else above), it pops
// in over 0.15 s, stays `openDuration` seconds of game time or until its
// close button, shrinks away over 0.15 s, tells OnTooltipDestroyed and
// destroys itself. Never reused.
//
// Template settings (paths below the component's node): "content" (the
// bubble's rect), "topArrow", "bottomArrow", "closeButton", "canvasGroup"
// (empty: own node), "descriptionText" and "reward" (a reward slot with
// "Icon" and "Count", see RewardSlot) optional; "openDuration" 4.
class RewardTooltipView : public InnerView<RewardTooltipData> {
public:
    explicit RewardTooltipView(platform::scene::ComponentSettings& settings);

    void Setup(const RewardTooltipData& data) override;

    rx::Observable<rx::Unit> OnTooltipDestroyed() const { return _onTooltipDestroyed; }
    // Where the last placement put the bubble; for screens that line up with it.
    bool isBelowTarget() const { return _isBelowTarget; }
    bool isOpening() const { return _isOpening; }
    bool isClosing() const { return _isClosing; }
    // The bubble itself, as placed.
    const platform::ui::RectTransform* content() const { return _content.get(); }

protected:
    void Awake() override;

private:
    void PlaceTooltip();
    void ApplyPlacement(const TooltipPlacement& placement);
    // Owned by the view: a popup destroyed meanwhile ends them at their next wait.
    task::Task<void> ShowTooltip(task::Lifetime life);
    task::Task<void> HideTooltip(task::Lifetime life);
    platform::tween::Tween Animate(float alpha, float scale);

    std::string _contentPath, _topArrowPath, _bottomArrowPath, _closeButtonPath, _canvasGroupPath,
        _descriptionTextPath, _rewardPath;
    float _openDuration = 4;
    platform::scene::Ref<platform::ui::RectTransform> _content, _topArrow, _bottomArrow;
    platform::scene::Ref<platform::ui::Button> _closeButton;
    platform::scene::Ref<platform::ui::CanvasGroup> _canvasGroup;
    platform::scene::Ref<platform::ui::Text> _descriptionText;
    platform::scene::Ref<platform::scene::Node> _reward;
    rx::Subject<rx::Unit> _onTooltipDestroyed;
    platform::tween::Tween _currentTween;
    bool _isOpening = false;
    bool _isClosing = false;
    bool _isBelowTarget = false;
};

} // namespace Orchardy::Scripts::Core
