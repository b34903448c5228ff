/*
 * Runs a reward tooltip from placement to self-destruction. Awake resolves the template's parts,
 * and Setup fills them, places the bubble and starts ShowTooltip. The auto-hide and the close
 * button both lead to HideTooltip, whose guards let only one closing run. Both tasks share
 * _currentTween and the opening and closing flags, so a close can interrupt the pop-in.
 */
#include "ui/reward_tooltips/RewardTooltipView.h"

#include "core/extensions/TweenExtensions.h"
#include "core/extensions/utils/ReactiveUtils.h"
#include "ui/common_windows/RewardSlot.h"
#include "core/reporting/DebugExtension.h"
#include "ui/reward_tooltips/TooltipPlacement.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/Waits.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace Orchardy::Scripts::Core {

namespace {

constexpr float kPopDuration = 0.15f;

// An empty path means the root itself for a required part and no part at all for an optional one.
// Only a missing required part is logged; either way the caller gets null and has to check for it.
template <typename T>
T* Find(platform::scene::Node& root, const std::string& path, bool required, const char* what) {
    platform::scene::Node* node = path.empty() ? (required ? &root : nullptr) : root.Find(path);
    T* component = node ? node->GetComponent<T>() : nullptr;
    if (!component && required)
        platform::Log::Error("[RewardTooltipView] {}: no {} at \"{}\"", root.path(), what, path);
    return component;
}

// The target's box in the area's space: its centre and half height.
void TargetBounds(const platform::ui::RectTransform& target, const platform::scene::Node& area,
                  platform::Vector2& center, float& halfHeight) {
    platform::Vector3 corners[4];
    target.GetWorldCorners(corners);
    // Starting from the infinities lets the first corner set all four limits. Taking minima and
    // maxima keeps the box right for a rotated target too: x from 10 to 30 and y from 40 to 60
    // give centre (20, 50) and half height 10.
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (const platform::Vector3& corner : corners) {
        const platform::Vector2 p = area.InverseTransformPoint({corner.x, corner.y});
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    center = {(minX + maxX) * 0.5f, (minY + maxY) * 0.5f};
    halfHeight = (maxY - minY) * 0.5f;
}

} // namespace

RewardTooltipView::RewardTooltipView(platform::scene::ComponentSettings& settings)
    : _contentPath(settings.GetString("content", "")),
      _topArrowPath(settings.GetString("topArrow", "")),
      _bottomArrowPath(settings.GetString("bottomArrow", "")),
      _closeButtonPath(settings.GetString("closeButton", "")),
      _canvasGroupPath(settings.GetString("canvasGroup", "")),
      _descriptionTextPath(settings.GetString("descriptionText", "")),
      _rewardPath(settings.GetString("reward", "")),
      _openDuration(settings.GetFloat("openDuration", 4)) {}

void RewardTooltipView::Awake() {
    InnerView<RewardTooltipData>::Awake();
    platform::scene::Node& root = node();
    _content = Find<platform::ui::RectTransform>(root, _contentPath, true, "bubble rect");
    _topArrow = Find<platform::ui::RectTransform>(root, _topArrowPath, true, "top arrow");
    _bottomArrow = Find<platform::ui::RectTransform>(root, _bottomArrowPath, true, "bottom arrow");
    _closeButton = Find<platform::ui::Button>(root, _closeButtonPath, true, "close button");
    _canvasGroup = Find<platform::ui::CanvasGroup>(root, _canvasGroupPath, true, "canvas group");
    _descriptionText = Find<platform::ui::Text>(root, _descriptionTextPath, false, "description");
    _reward = _rewardPath.empty() ? nullptr : root.Find(_rewardPath);
}

void RewardTooltipView::Setup(const RewardTooltipData& data) {
    InnerView<RewardTooltipData>::Setup(data);
    // Hidden before the check below, so a tooltip without an area or target never appears.
    node().SetActive(false);
    if (platform::ui::RectTransform* content = _content.get()) content->node().setLocalScale({1, 1, 1});
    if (!data.parentTransform || !data.targetTransform) return;  // nothing to point at: stays hidden

    // With an empty description the label keeps the text it already has.
    if (platform::ui::Text* text = _descriptionText.get(); text && !data.description.empty())
        text->setText(data.description);
    if (platform::scene::Node* slot = _reward.get()) RewardSlot::Show(*slot, data.rewardData);
    // Has to come before ShowTooltip, which makes the node visible.
    PlaceTooltip();
    if (platform::ui::Button* close = _closeButton.get())
        collector().Add(Utils::ReactiveUtils::BindClick(*close, [this] { DebugExtension::ForgetWithReport(HideTooltip(lifetimeToken())); }));
    DebugExtension::ForgetWithReport(ShowTooltip(lifetimeToken()));
}

// Needs a non-null area and target, which Setup has checked. The bubble's size and the target's
// box are gathered in or next to the area's space, handed to TooltipPlacement, and the result goes
// to ApplyPlacement.
void RewardTooltipView::PlaceTooltip() {
    platform::ui::RectTransform* content = _content.get();
    platform::ui::RectTransform* area = _data->parentTransform;
    if (!content) return;
    node().SetParent(&area->node(), false);
    // Anchors at the parent's centre are what ApplyPlacement counts on when it computes the
    // anchored position; the pivot set here is replaced there by the placement's own.
    content->setAnchorMin({0.5f, 0.5f});
    content->setAnchorMax({0.5f, 0.5f});
    content->setPivot({0.5f, 0.5f});

    TooltipPlacement::Input in;
    in.parent = area->rect();
    TargetBounds(*_data->targetTransform, area->node(), in.targetCenter, in.targetHalfHeight);
    in.contentSize = {content->rect().width, content->rect().height};
    ApplyPlacement(TooltipPlacement::Place(in));
}

// The placement is in the area's space; the bubble's anchored position is
// measured from the centre of its own parent's rect.
void RewardTooltipView::ApplyPlacement(const TooltipPlacement& placement) {
    _isBelowTarget = placement.below;
    platform::ui::RectTransform* content = _content.get();
    platform::scene::Node* holder = content->node().parent();
    // The point goes from the area's space through world space into that of the bubble's parent,
    // as the two nodes can differ. Subtracting the parent rect's centre then makes it an anchored
    // position: a local point (50, -30) with the centre at (10, 0) becomes (40, -30).
    const platform::Vector2 world = _data->parentTransform->node().TransformPoint(placement.position);
    platform::Vector2 local = holder ? holder->InverseTransformPoint(world) : world;
    if (auto* holderRect = holder ? holder->GetComponent<platform::ui::RectTransform>() : nullptr)
        local = local - holderRect->rect().center();

    // Exactly one arrow is active, on the bubble's side facing the target: the top one when the
    // bubble sits below. Only x follows the placement; y stays as the template has it.
    if (platform::ui::RectTransform* top = _topArrow.get()) {
        top->node().SetActive(placement.below);
        top->setAnchoredPosition({placement.arrowX, top->anchoredPosition().y});
    }
    if (platform::ui::RectTransform* bottom = _bottomArrow.get()) {
        bottom->node().SetActive(!placement.below);
        bottom->setAnchoredPosition({placement.arrowX, bottom->anchoredPosition().y});
    }
    content->setPivot(placement.pivot);
    content->setAnchoredPosition(local);
}

// Fades and scales together over the same time. Both the canvas group and the content must exist,
// which the two callers check before they get here.
platform::tween::Tween RewardTooltipView::Animate(float alpha, float scale) {
    platform::tween::Sequence sequence = platform::tween::Sequence::Create();
    sequence.Append(platform::tween::DOFade(_canvasGroup.get(), alpha, kPopDuration));
    sequence.Join(platform::tween::DOScale(&_content->node(), scale, kPopDuration));
    sequence.SetLink(&node());
    return sequence;
}

task::Task<void> RewardTooltipView::ShowTooltip(task::Lifetime life) {
    // If a required part is missing, the node stays inactive, as Setup left it.
    if (_isOpening || _isClosing || !_content.get() || !_canvasGroup.get()) co_return;
    _isOpening = true;
    _currentTween.Kill();
    // Alpha and scale go to zero before the node is activated, so the bubble is not seen at full
    // size before the pop-in.
    _canvasGroup->alpha = 0;
    _content->node().setLocalScale({0, 0, 0});
    node().SetActive(true);
    _currentTween = Animate(1, 1);
    // A close during the pop-in kills it, which ends this wait cancelled;
    // the auto-hide below then finds the tooltip closing or gone.
    try {
        auto opening = TweenExtensions::AsTask(_currentTween);
        co_await opening;
    } catch (const task::OperationCanceledException&) {
    }
    _isOpening = false;
    // The delay takes whole milliseconds: the default 4 becomes 4000. It starts after the pop-in,
    // so that time is not part of the open duration.
    auto open = task::Delay(static_cast<int>(std::lround(_openDuration * 1000)), life.token());
    co_await open;
    DebugExtension::ForgetWithReport(HideTooltip(lifetimeToken()));
}

task::Task<void> RewardTooltipView::HideTooltip(task::Lifetime) {
    // destroyed() is tested before the node is used. An inactive node means the tooltip is not
    // shown or has already been hidden, so there is nothing to close.
    if (_isClosing || destroyed() || node().destroyPending() || !node().activeSelf()) co_return;
    if (!_content.get() || !_canvasGroup.get()) co_return;
    // Set before the kill, so code that resumes because of the kill already sees the tooltip as
    // closing.
    _isClosing = true;
    _currentTween.Kill();
    // Starts from the current alpha and scale, so a close during the pop-in shrinks from the size
    // reached so far.
    _currentTween = Animate(0, 0);
    try {
        auto closing = TweenExtensions::AsTask(_currentTween);
        co_await closing;
    } catch (const task::OperationCanceledException&) {
    }
    // A cancelled tween wait is caught above and still gets here. Subscribers are told before the
    // node is deactivated and destroyed, so they can still read the view, with isClosing() true.
    _onTooltipDestroyed.OnNext(rx::Unit{});
    node().SetActive(false);
    _isClosing = false;
    platform::scene::Object::Destroy(&node());
}

} // namespace Orchardy::Scripts::Core
