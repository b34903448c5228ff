#pragma once
#include "rewards/presentation/info/IRewardInfoView.h"
#include "ui/views/InnerView.h"

#include "platform/math/Rect.h"
#include "platform/math/Vector.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Unit.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

#include <string>

namespace platform::scene {
class ComponentSettings;
class Object;
} // namespace platform::scene
namespace platform::ui {
class Button;
class CanvasGroup;
class RectTransform;
} // namespace platform::ui

namespace Orchardy::Scripts::Rewards {

// A bubble that explains rewards: placed beside its target inside the
// parent rect (below a target in the upper half, above otherwise, the arrow
// on the side facing it), it fades and scales in over 0.15 s from the
// arrow's tip, stays `openDuration` seconds of game time or until its close
// button, fades and scales out, tells onTooltipDestroyed and destroys
// itself. Never reused. A tooltip opened from a cell inside this one takes
// over its auto-close (RescheduleAutoClose), so both close together.
//
// The root must cover its parent with the same centre. Template settings
// (paths below the root): "content" (the bubble), "topArrow", "bottomArrow"
// (inside the bubble), "closeButton", "canvasGroup" (empty: the root),
// "openDuration" (4).
//
// Instantiated in TooltipBaseView.cpp for ContainerTooltipViewData and
// DefaultTooltipViewData; the views' headers declare them extern.
template <class T>
class TooltipBaseView : public Core::InnerView<T>, public IRewardInfoView {
public:
    static constexpr float kFadeDuration = 0.15f;

    explicit TooltipBaseView(platform::scene::ComponentSettings& settings);
    ~TooltipBaseView() override;

    void Setup(const T& data) override;

    rx::Observable<rx::Unit> onTooltipDestroyed() const { return _onTooltipDestroyed.AsObservable(); }
    void ShowTooltip();
    void HideTooltip();
    void RescheduleAutoClose(const rx::Observable<rx::Unit>* closeTrigger) override;

    float openDuration() const { return _openDuration; }
    bool isOpening() const { return _isOpening; }
    bool isClosing() const { return _isClosing; }
    bool isBelowTarget() const { return _isBelowTarget; }
    platform::ui::RectTransform* content() const { return _content.get(); }
    platform::ui::CanvasGroup* canvasGroup() const { return _canvasGroup.get(); }

    // The box around `target`'s world corners, in `parent`'s local space.
    static platform::Rect OwnBounds(const platform::ui::RectTransform& parent, const platform::ui::RectTransform& target);
    // Moves the pivot and shifts the anchored position so the rect stays put.
    static void SetPivotKeepingPosition(platform::ui::RectTransform& rt, platform::Vector2 newPivot);

protected:
    void Awake() override;
    void OnDestroy() override;

    void SetupCloseButton();
    void PlaceTooltip();
    void StartAutoClose();
    void ShowTooltipInternal();
    IRewardInfoView* liveInfoParent() const;

private:
    platform::tween::Tween Fade(float alpha, float scale);

    std::string _contentPath, _topArrowPath, _bottomArrowPath, _closeButtonPath, _canvasGroupPath;
    float _openDuration = 4;
    platform::scene::Ref<platform::ui::CanvasGroup> _canvasGroup;
    platform::scene::Ref<platform::ui::Button> _closeButton;
    platform::scene::Ref<platform::ui::RectTransform> _content, _topArrow, _bottomArrow;
    rx::Subject<rx::Unit> _onTooltipDestroyed;
    platform::tween::Tween _currentTween;
    bool _isOpening = false;
    bool _isClosing = false;
    bool _isBelowTarget = false;
    rx::Disposable _autoCloseDisposable;
    // The data's rects and parent tooltip, read as gone once destroyed.
    platform::scene::Ref<platform::ui::RectTransform> _parentRef, _targetRef;
    platform::scene::Ref<platform::scene::Object> _infoParentObject;
};

} // namespace Orchardy::Scripts::Rewards
