/*
 * Prepares a reward preview and animates it in. Awake finds the nodes named in the settings, Setup
 * fills the reward view and makes the group transparent, and PlayAppear fades and scales the
 * tooltip in. Absent components are skipped, so without a canvas group the scale still plays.
 */
#include "progress/windows/ChoreSegmentRewardTooltipView.h"

#include "ui/reward_views/RewardView.h"

#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/CanvasGroup.h"

namespace Orchardy::Scripts::Progress {

ChoreSegmentRewardTooltipView::ChoreSegmentRewardTooltipView(platform::scene::ComponentSettings& settings)
    : _canvasGroupPath(settings.GetString("canvasGroup", "")), _rewardViewPath(settings.GetString("rewardView", "")) {}

void ChoreSegmentRewardTooltipView::Awake() {
    InnerView::Awake();
    // An empty path means the tooltip's own node here, whereas an empty reward view path means no
    // view.
    platform::scene::Node* group = _canvasGroupPath.empty() ? &node() : node().Find(_canvasGroupPath);
    _canvasGroup = group ? group->GetComponent<platform::ui::CanvasGroup>() : nullptr;
    platform::scene::Node* view = _rewardViewPath.empty() ? nullptr : node().Find(_rewardViewPath);
    _rewardView = view ? view->GetComponent<Core::RewardView>() : nullptr;
}

void ChoreSegmentRewardTooltipView::Setup(const Rewards::PendingRewardData& reward) {
    InnerView::Setup(reward);
    if (auto* view = _rewardView.get()) view->Setup(reward);
    if (auto* group = _canvasGroup.get()) group->alpha = 0;
}

void ChoreSegmentRewardTooltipView::PlayAppear() {
    node().setLocalScale({0.8f, 0.8f, 0.8f});
    platform::tween::DOScale(&node(), 1.0f, 0.5f).SetEase(platform::tween::Ease::OutBack).SetLink(&node());
    if (auto* group = _canvasGroup.get()) {
        group->alpha = 0;
        // Runs half as long as the scale, so the tooltip is opaque while it is still settling to
        // full size.
        platform::tween::DOFade(group, 1.0f, 0.25f).SetEase(platform::tween::Ease::Linear).SetLink(&node());
    }
}

} // namespace Orchardy::Scripts::Progress
