/*
 * Draws one milestone and plays its two animations. Setup stores the data and renders the
 * milestone at rest; the coroutines then play over that picture under the component's lifetime
 * token, and PlayClaimed ends by rendering the resting state again. Setup has to come first, since
 * RenderState reads the state from the stored data.
 */
#include "quests/weekly_goals/views/WeeklyGoalsMilestoneView.h"

#include "rewards/presentation/RewardViewHolder.h"

#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/Waits.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/TweenTask.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

namespace Orchardy::Scripts::Quests {

namespace tw = platform::tween;

WeeklyGoalsMilestoneView::WeeklyGoalsMilestoneView(platform::scene::ComponentSettings& s)
    : _rewardPath(s.GetString("reward", "")), _milestoneTextPath(s.GetString("milestoneText", "")),
      _rewardGroupPath(s.GetString("rewardGroup", "")), _checkMarkPath(s.GetString("checkMark", "")) {}

void WeeklyGoalsMilestoneView::Awake() {
    InnerView::Awake();
    using platform::scene::FindComponentAt;
    _reward = FindComponentAt<Rewards::RewardViewHolder>(node(), _rewardPath);
    _milestoneText = FindComponentAt<platform::ui::Text>(node(), _milestoneTextPath);
    _rewardGroup = FindComponentAt<platform::ui::CanvasGroup>(node(), _rewardGroupPath);
    _checkMark = _checkMarkPath.empty() ? nullptr : node().Find(_checkMarkPath);
}

void WeeklyGoalsMilestoneView::Setup(const WeeklyGoalsMilestoneViewData& data) {
    InnerView::Setup(data);
    _data = data;
    if (Rewards::RewardViewHolder* reward = _reward.get()) {
        // A final milestone keeps its container whole; for the others, a container holding a
        // single reward may be unwrapped.
        reward->setUnwrapSingleRewardContainer(!data.config.isFinal);
        if (data.config.reward) reward->Setup(*data.config.reward);
    }
    if (_milestoneText) _milestoneText->setText(fmt::format("{}", data.config.milestone));
    RenderState();
}

void WeeklyGoalsMilestoneView::RenderState() {
    // Claimed is the one state drawn differently: InProgress and Completed look the same here.
    const bool claimed = _data.milState() == EWeeklyGoalsTaskState::Claimed;
    if (_rewardGroup) {
        _rewardGroup->alpha = claimed ? 0.5f : 1.f;
        _rewardGroup->interactable = !claimed;
    }
    if (_checkMark) _checkMark->SetActive(claimed);
}

task::Task<void> WeeklyGoalsMilestoneView::PlayAcquisition() {
    platform::scene::Ref<WeeklyGoalsMilestoneView> self(this);
    const auto token = lifetimeToken();
    platform::scene::Node* target = _reward ? &_reward->node() : &node();
    try {
        co_await tw::AsTask(tw::DOShakePosition(target, 0.4f, {8, 0, 0}, 30, 0, true), token);
        // The view may be destroyed while the shake is awaited, so the reference is tested before
        // going on. Shake, punch and delay take 0.4 + 0.5 + 1.0 = 1.9 seconds in all.
        if (!self) co_return;
        co_await tw::AsTask(tw::DOPunchScale(target, {0.25f, 0.25f, 0.25f}, 0.5f, 6, 0.5f), token);
        co_await task::Delay(1000, token);
    } catch (const task::OperationCanceledException&) {
    }
}

task::Task<void> WeeklyGoalsMilestoneView::PlayClaimed() {
    platform::scene::Ref<WeeklyGoalsMilestoneView> self(this);
    const auto token = lifetimeToken();
    try {
        if (_checkMark) {
            // Active but at zero scale, the mark stays unseen while the reward fades, and grows in
            // only after that.
            _checkMark->setLocalScale({0, 0, 1});
            _checkMark->SetActive(true);
        }
        if (_rewardGroup) co_await tw::AsTask(tw::DOFade(_rewardGroup.get(), 0.5f, 0.35f).SetEase(tw::Ease::OutQuad), token);
        if (!self) co_return;
        if (_checkMark) co_await tw::AsTask(tw::DOScale(_checkMark, 1.f, 0.4f).SetEase(tw::Ease::OutBack), token);
    } catch (const task::OperationCanceledException&) {
    }
    // Runs after a cancellation too, if the view still exists. The result follows the stored data:
    // unless that reads Claimed by now, the check mark is hidden again and the alpha returns to 1.
    if (self) RenderState();
}

} // namespace Orchardy::Scripts::Quests
