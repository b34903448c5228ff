/*
 * Runs a tooltip from placement to destruction. Awake finds the parts, Setup keeps refs to the
 * data's objects, and ShowTooltip places the bubble, binds the close button and fades it in. When
 * that fade completes, the auto-close timer starts; the timer, a handed-over trigger or the button
 * leads to HideTooltip, which fades out, signals and destroys the node. The opening and closing
 * flags guard these steps, while _currentTween and _autoCloseDisposable each hold the one fade and
 * the one pending close.
 */
#pragma once
// The member definitions of TooltipBaseView, for the translation units that
// instantiate it with their own tooltip data.
#include "rewards/presentation/info/TooltipBaseView.h"

#include "core/extensions/utils/ReactiveUtils.h"
#include "ui/reward_tooltips/TooltipPlacement.h"

#include "platform/core/Log.h"
#include "platform/rx/Timers.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Orchardy::Scripts::Rewards {

namespace tooltip_detail {

// An empty path means the root itself, so a part with no path set is looked for there. A missing
// part is logged and returned as null.
template <typename C>
C* FindPart(platform::scene::Node& root, const std::string& path, const char* what) {
    platform::scene::Node* node = path.empty() ? &root : root.Find(path);
    C* component = node ? node->GetComponent<C>() : nullptr;
    if (!component) platform::Log::Error("[TooltipView] {}: no {} at \"{}\"", root.path(), what, path);
    return component;
}

} // namespace tooltip_detail

using tooltip_detail::FindPart;

template <class T>
TooltipBaseView<T>::TooltipBaseView(platform::scene::ComponentSettings& settings)
    : _contentPath(settings.GetString("content", "")),
      _topArrowPath(settings.GetString("topArrow", "")),
      _bottomArrowPath(settings.GetString("bottomArrow", "")),
      _closeButtonPath(settings.GetString("closeButton", "")),
      _canvasGroupPath(settings.GetString("canvasGroup", "")),
      _openDuration(settings.GetFloat("openDuration", 4)) {}

template <class T>
TooltipBaseView<T>::~TooltipBaseView() = default;

template <class T>
void TooltipBaseView<T>::Awake() {
    Core::InnerView<T>::Awake();
    platform::scene::Node& root = this->node();
    // Parts that were not found stay null, and the methods below check for that: a missing arrow
    // or close button is skipped, while without the bubble or canvas group nothing is shown.
    _content = FindPart<platform::ui::RectTransform>(root, _contentPath, "bubble rect");
    _topArrow = FindPart<platform::ui::RectTransform>(root, _topArrowPath, "top arrow");
    _bottomArrow = FindPart<platform::ui::RectTransform>(root, _bottomArrowPath, "bottom arrow");
    _closeButton = FindPart<platform::ui::Button>(root, _closeButtonPath, "close button");
    _canvasGroup = FindPart<platform::ui::CanvasGroup>(root, _canvasGroupPath, "canvas group");
}

template <class T>
void TooltipBaseView<T>::OnDestroy() {
    // Stops the pending close and the fade first, since both act on this view.
    _autoCloseDisposable.Dispose();
    _currentTween.Kill();
    Core::InnerView<T>::OnDestroy();
}

template <class T>
void TooltipBaseView<T>::Setup(const T& data) {
    Core::InnerView<T>::Setup(data);
    // The data carries raw pointers; these refs let later steps see that a rect or the parent
    // tooltip has gone.
    _parentRef = data.parentTransform;
    _targetRef = data.targetTransform;
    _infoParentObject = dynamic_cast<platform::scene::Object*>(data.infoParent);
}

template <class T>
IRewardInfoView* TooltipBaseView<T>::liveInfoParent() const {
    // The ref answers whether the parent is alive, and only then is the raw interface pointer
    // handed out.
    return this->_data && _infoParentObject.get() ? this->_data->infoParent : nullptr;
}

template <class T>
void TooltipBaseView<T>::ShowTooltip() {
    // Placement comes first because it moves the node under the parent and sets the pivot that the
    // fade-in scales from.
    PlaceTooltip();
    SetupCloseButton();
    ShowTooltipInternal();
}

template <class T>
void TooltipBaseView<T>::SetupCloseButton() {
    platform::ui::Button* close = _closeButton.get();
    if (!close) return;
    this->collector().Add(Core::Utils::ReactiveUtils::BindClick(*close, [this] { HideTooltip(); }));
}

template <class T>
platform::Rect TooltipBaseView<T>::OwnBounds(const platform::ui::RectTransform& parent,
                                             const platform::ui::RectTransform& target) {
    platform::Vector3 corners[4];
    target.GetWorldCorners(corners);
    // Starting from the infinities, the first corner sets all four limits. Local corners (10, 20)
    // and (50, 80) give {10, 20, 40, 60}; a rotated target gives the upright box around it.
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (const platform::Vector3& corner : corners) {
        const platform::Vector2 p = parent.node().InverseTransformPoint({corner.x, corner.y});
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

template <class T>
void TooltipBaseView<T>::SetPivotKeepingPosition(platform::ui::RectTransform& rt, platform::Vector2 newPivot) {
    const platform::Vector2 old = rt.pivot();
    const platform::Rect r = rt.rect();
    rt.setPivot(newPivot);
    const platform::Vector2 at = rt.anchoredPosition();
    // With width 200, x at 0 and the pivot going from 0.5 to 0.25, x becomes 0 - 200 * 0.25 = -50.
    // The left edge was at 0 - 100 and is now at -50 - 50, so it stays at -100.
    rt.setAnchoredPosition({at.x - r.width * (old.x - newPivot.x), at.y - r.height * (old.y - newPivot.y)});
}

// The placement maths is the single-reward tooltip's; this side only moves
// the result from the parent's space into the bubble's own parent.
template <class T>
void TooltipBaseView<T>::PlaceTooltip() {
    platform::ui::RectTransform* parent = _parentRef.get();
    platform::ui::RectTransform* target = _targetRef.get();
    platform::ui::RectTransform* content = _content.get();
    if (!parent || !target || !content) {
        platform::Log::Error("[TooltipView] {}: nothing to place (parent, target or bubble missing)", this->node().path());
        return;
    }
    this->node().SetParent(&parent->node(), false);
    // Centred anchors and pivot make the anchored position run from the holder's centre to the
    // bubble's centre, which is the point that the placement returns.
    content->setAnchorMin({0.5f, 0.5f});
    content->setAnchorMax({0.5f, 0.5f});
    content->setPivot({0.5f, 0.5f});

    const platform::Rect bounds = OwnBounds(*parent, *target);
    Core::TooltipPlacement::Input in;
    in.parent = parent->rect();
    // Bounds of {10, 20, 40, 60} give the centre (30, 50) and the half height 30.
    in.targetCenter = {bounds.x + bounds.width * 0.5f, bounds.y + bounds.height * 0.5f};
    in.targetHalfHeight = bounds.height * 0.5f;
    in.contentSize = {content->rect().width, content->rect().height};
    const Core::TooltipPlacement placement = Core::TooltipPlacement::Place(in);
    _isBelowTarget = placement.below;

    platform::scene::Node* holder = content->node().parent();
    const platform::Vector2 world = parent->node().TransformPoint(placement.center);
    platform::Vector2 local = holder ? holder->InverseTransformPoint(world) : world;
    // The local point counts from the holder's pivot, but the anchors sit at its centre. For a
    // holder 400 wide with its pivot at the left edge, a local x of 250 becomes 50.
    if (auto* holderRect = holder ? holder->GetComponent<platform::ui::RectTransform>() : nullptr)
        local = local - holderRect->rect().center();
    content->setAnchoredPosition(local);

    for (auto* arrow : {_topArrow.get(), _bottomArrow.get()}) {
        if (!arrow) continue;
        // Below the target the top arrow shows and the bottom one hides; above it, the reverse.
        // Just x is moved, so the arrow keeps its template height.
        arrow->node().SetActive((arrow == _topArrow.get()) == placement.below);
        arrow->setAnchoredPosition({placement.arrowX, arrow->anchoredPosition().y});
    }
    // Has to come last, as the position set above is that of a centred pivot.
    SetPivotKeepingPosition(*content, placement.pivot);
}

// Alpha and scale run side by side, so the whole takes kFadeDuration. The bubble is dereferenced
// here, so callers check the bubble and the canvas group first.
template <class T>
platform::tween::Tween TooltipBaseView<T>::Fade(float alpha, float scale) {
    platform::tween::Sequence sequence = platform::tween::Sequence::Create();
    sequence.Append(platform::tween::DOFade(_canvasGroup.get(), alpha, kFadeDuration));
    sequence.Join(platform::tween::DOScale(&_content->node(), scale, kFadeDuration));
    sequence.SetLink(&this->node());
    return sequence;
}

template <class T>
void TooltipBaseView<T>::ShowTooltipInternal() {
    if (_isOpening || _isClosing) return;
    if (!_content.get() || !_canvasGroup.get()) return;
    _isOpening = true;
    _currentTween.Kill();
    // The start values are set before the node is activated, so the bubble does not appear at full
    // size before the fade.
    _canvasGroup->alpha = 0;
    _content->node().setLocalScale({0, 0, 0});
    this->node().SetActive(true);
    _currentTween = Fade(1, 1);
    // Owned: a tooltip destroyed while it fades is never called back.
    _currentTween.SetOwner(this).OnComplete([this] {
        _isOpening = false;
        // The countdown starts after the fade-in, so with the default of 4 the close begins about
        // 4.15 s after showing.
        StartAutoClose();
    });
}

template <class T>
void TooltipBaseView<T>::StartAutoClose() {
    const rx::Observable<rx::Unit> trigger = rx::Timer(_openDuration).AsUnitObservable();
    // Passes the address of a local, so an implementation has to subscribe within the call and
    // must not keep the pointer.
    RescheduleAutoClose(&trigger);
}

template <class T>
void TooltipBaseView<T>::RescheduleAutoClose(const rx::Observable<rx::Unit>* closeTrigger) {
    if (!closeTrigger) return;
    // The old trigger is dropped before the new one is taken, so a tooltip waits for one trigger
    // at a time.
    _autoCloseDisposable.Dispose();
    // The callback holds a ref, not this, because the trigger may belong to another tooltip and
    // fire after this view has gone.
    platform::scene::Ref<TooltipBaseView<T>> self(this);
    _autoCloseDisposable = closeTrigger->Subscribe([self](const rx::Unit&) {
        if (TooltipBaseView<T>* view = self.get()) view->HideTooltip();
    });
    // The parent does the same with its own parent, so a trigger climbs the whole chain: set on
    // the innermost of three nested tooltips, it replaces the auto-close of all three.
    if (IRewardInfoView* parent = liveInfoParent()) parent->RescheduleAutoClose(closeTrigger);
}

template <class T>
void TooltipBaseView<T>::HideTooltip() {
    // Repeated calls are ignored, as is a node that is gone, going or inactive. _isOpening is not
    // checked, so a tooltip can be closed during its fade-in, and the fade-out then takes over.
    if (_isClosing || this->destroyed() || this->node().destroyPending() || !this->node().activeSelf()) return;
    if (!_content.get() || !_canvasGroup.get()) return;
    _isClosing = true;
    _autoCloseDisposable.Dispose();
    _currentTween.Kill();
    _currentTween = Fade(0, 0);
    _currentTween.SetOwner(this).OnComplete([this] {
        // Signalled while the view still exists, just before its node is switched off and
        // destroyed. SingleOpenTooltip clears its open flag on this signal, so the next tap can
        // open a tooltip.
        _onTooltipDestroyed.OnNext(rx::Unit{});
        this->node().SetActive(false);
        _isClosing = false;
        platform::scene::Object::Destroy(&this->node());
    });
}

} // namespace Orchardy::Scripts::Rewards
