/*
 * Draws one task card from the service's current state and turns taps into hint or claim requests.
 * Setup stores the data, subscribes to taps and progress changes, then calls Render, which reads
 * task, config and day state afresh, so the view keeps no copy of them. The animations wrap around
 * Render: they move or fade nodes, while Render decides what is visible. Breathing and the appear
 * animation scale the wrapper, or the view's own node if there is none, whereas the claim
 * animation scales the view's node. Awake has to find the nodes before Setup can wire or draw
 * them.
 */
#include "quests/weekly_goals/views/WeeklyGoalsTaskView.h"

#include "quests/weekly_goals/views/WeeklyGoalsRenderingConfig.h"

#include "rewards/presentation/RewardViewHolder.h"
#include "ui/widgets/ProgressBar.h"

#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/Waits.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/TweenTask.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include "platform/tween/Sequence.h"

#include "platform/ui/Graphic.h"

#include <fmt/format.h>

namespace Orchardy::Scripts::Quests {

namespace tw = platform::tween;

// A setting left out gives an empty path or sprite name, which later code treats as an absent
// part; the two text colours have built-in defaults instead.
WeeklyGoalsTaskView::WeeklyGoalsTaskView(platform::scene::ComponentSettings& s)
    : _wrapperPath(s.GetString("wrapper", "")), _backgroundPath(s.GetString("background", "")), _iconPath(s.GetString("icon", "")),
      _descriptionPath(s.GetString("description", "")), _progressBarPath(s.GetString("progressBar", "")),
      _tokensTextPath(s.GetString("tokensText", "")), _tokensIconPath(s.GetString("tokensIcon", "")),
      _rewardPath(s.GetString("reward", "")), _plusLabelPath(s.GetString("plusLabel", "")),
      _claimLabelPath(s.GetString("claimLabel", "")), _buttonPath(s.GetString("button", "")),
      _doneCheckPath(s.GetString("doneCheck", "")), _rewardsGroupPath(s.GetString("rewardsGroup", "")),
      _lockPath(s.GetString("lock", "")), _blockerPath(s.GetString("blocker", "")),
      _completedOverlayPath(s.GetString("completedOverlay", "")),
      _defaultSprite(s.GetString("defaultSprite", "")), _completedSprite(s.GetString("completedSprite", "")),
      _defaultColor(s.GetColor("defaultColor", platform::Color(0.35f, 0.25f, 0.16f, 1))),
      _completedColor(s.GetColor("completedColor", platform::Color(0.2f, 0.45f, 0.15f, 1))) {}

void WeeklyGoalsTaskView::Awake() {
    InnerView::Awake();
    using platform::scene::FindComponentAt;
    // An empty path gives null rather than a search, and users of these nodes test for null, so a
    // template may leave parts out.
    auto find = [this](const std::string& path) { return path.empty() ? nullptr : node().Find(path); };
    _wrapper = find(_wrapperPath);
    _background = FindComponentAt<platform::ui::Image>(node(), _backgroundPath);
    _icon = FindComponentAt<platform::ui::Image>(node(), _iconPath);
    _description = FindComponentAt<platform::ui::Text>(node(), _descriptionPath);
    _progressBar = FindComponentAt<Core::ProgressBar>(node(), _progressBarPath);
    _tokensText = FindComponentAt<platform::ui::Text>(node(), _tokensTextPath);
    _tokensIcon = find(_tokensIconPath);
    _reward = FindComponentAt<Rewards::RewardViewHolder>(node(), _rewardPath);
    _plusLabel = FindComponentAt<platform::ui::Text>(node(), _plusLabelPath);
    _claimLabel = find(_claimLabelPath);
    _button = FindComponentAt<platform::ui::Button>(node(), _buttonPath);
    _doneCheck = find(_doneCheckPath);
    _rewardsGroup = FindComponentAt<platform::ui::CanvasGroup>(node(), _rewardsGroupPath);
    _lock = find(_lockPath);
    _blocker = find(_blockerPath);
    _completedOverlay = find(_completedOverlayPath);
}

// May run again on the same view with another task. The data is stored before anything subscribes,
// because both the tap handler and Render read it from the member.
void WeeklyGoalsTaskView::Setup(const WeeklyGoalsTaskViewData& data) {
    InnerView::Setup(data);
    _data = data;
    if (_button) {
        // Listeners from an earlier Setup are dropped first; otherwise one tap would raise the
        // claim or the hint twice.
        _button->onClick().RemoveAllListeners();
        _button->OnClickAsObservable()
            .Subscribe([this](const rx::Unit&) {
                // Looked up at tap time, not at setup, so the choice follows the state the task
                // has now. A task that no longer exists makes the tap do nothing, without a sound.
                const auto* task = _data.task();
                if (!task) return;
                PlaySound("ClickClip");
                // A claimed task matches neither branch, so its tap raises no event. The day is
                // not checked here: Render hides the button for a completed task until its day is
                // open.
                if (task->state() == EWeeklyGoalsTaskState::InProgress) _onHint.OnNext(this);
                else if (task->state() == EWeeklyGoalsTaskState::Completed) _onClaim.OnNext(this);
            })
            .AddTo(collector());
    }
    // Progress can change while the card is on screen, and the signal carries no value, so the
    // whole card is redrawn from the service.
    if (_data.service)
        _data.service->onTaskProgressChangedRx().Subscribe([this](const rx::Unit&) { Render(); }).AddTo(collector());
    Render();
}

// Changes whether the button reacts, not whether it is shown; visibility belongs to Render.
void WeeklyGoalsTaskView::SetButtonEnabled(bool enabled) {
    if (_button) _button->setInteractable(enabled);
}

// Can be called at any time and as often as needed, since it derives the look from the current
// state. Without a task or config it leaves the card as it was.
void WeeklyGoalsTaskView::Render() {
    const auto* task = _data.task();
    const auto* config = _data.config();
    if (!task || !config) return;
    const EWeeklyGoalsTaskState state = task->state();
    const EWeeklyGoalsDayState day = _data.dayState();
    // A day that is ready to unlock still counts as locked here, so its cards stay covered until
    // the reveal has been played and the day is marked open.
    const bool locked = day != EWeeklyGoalsDayState::Open;
    WeeklyGoalsRenderingConfig::SetIcon(_icon.get(), config->type);
    if (_description) _description->setText(WeeklyGoalsRenderingConfig::Description(config->type, config->goal));

    // Both completed and claimed tasks count as done; the check mark below tells them apart.
    const bool done = state != EWeeklyGoalsTaskState::InProgress;
    // An empty default sprite means the template does not swap backgrounds, so the one it came
    // with is kept.
    if (!_defaultSprite.empty()) WeeklyGoalsRenderingConfig::SetSprite(_background.get(), done ? _completedSprite : _defaultSprite);
    if (_description) _description->setColor(done ? _completedColor : _defaultColor);
    if (_plusLabel) _plusLabel->setColor(done ? _completedColor : _defaultColor);

    if (_doneCheck) _doneCheck->SetActive(state == EWeeklyGoalsTaskState::Claimed);
    if (_lock) _lock->SetActive(locked);
    // Covered cards hide their rewards through the group's alpha and show the blocker. For
    // example, a completed task on an open day is uncovered, and the same task becomes covered
    // once claimed.
    const bool covered = state == EWeeklyGoalsTaskState::Claimed || locked;
    if (_rewardsGroup) _rewardsGroup->alpha = covered ? 0.f : 1.f;
    // A day ready to unlock gets its tokens and reward filled in although they are still
    // transparent, so that PlayUnlock fades in finished content.
    if (!covered || day == EWeeklyGoalsDayState::ReadyToUnlock) {
        if (_tokensText) _tokensText->setText(fmt::format("{}", config->tokens));
        if (Rewards::RewardViewHolder* reward = _reward.get()) {
            // A task may have no reward item, only tokens; the holder is then hidden and not set
            // up.
            reward->node().SetActive(config->reward.has_value());
            if (config->reward) reward->Setup(*config->reward);
        }
    }
    if (_blocker) _blocker->SetActive(covered);
    // While breathing runs, the overlay belongs to that animation, and switching it off here would
    // cut the glow at the next progress change.
    if (_completedOverlay && !isBreathing()) _completedOverlay->SetActive(false);
    // The label already shows on a day that is ready to unlock, while the button below waits for
    // the open day.
    if (_claimLabel) _claimLabel->SetActive(state == EWeeklyGoalsTaskState::Completed && day != EWeeklyGoalsDayState::Locked);
    if (_button)
        _button->node().SetActive(state == EWeeklyGoalsTaskState::InProgress ||
                                  (state == EWeeklyGoalsTaskState::Completed && day == EWeeklyGoalsDayState::Open));
    if (Core::ProgressBar* bar = _progressBar.get()) {
        bar->node().SetActive(state == EWeeklyGoalsTaskState::InProgress);
        if (state == EWeeklyGoalsTaskState::InProgress) {
            // Progress may run past the goal; 7 of 5 is shown as 5 of 5.
            bar->Setup(std::min(task->progress(), config->goal), config->goal);
            bar->UpdateProgress();
        }
    }
}

// Breathing is stopped first because it scales the same node as this pop-in, and two tweens would
// fight over it.
void WeeklyGoalsTaskView::PlayAppear(float duration, float delay) {
    StopBreathing();
    platform::scene::Node* target = _wrapper ? _wrapper : &node();
    target->setLocalScale({0.8f, 0.8f, 1});
    // Breathing starts on completion, and claimability is checked then rather than at the start,
    // since the state may change during the delay or the tween.
    tw::DOScale(target, 1.f, duration).SetEase(tw::Ease::OutBack).SetDelay(delay).SetLink(&node()).OnComplete([this] {
        if (IsClaimable()) StartBreathing();
    });
}

// Stricter than the claim label in Render: the day must be open, not just ready to unlock.
bool WeeklyGoalsTaskView::IsClaimable() const {
    const auto* task = _data.task();
    return task && task->state() == EWeeklyGoalsTaskState::Completed && _data.dayState() == EWeeklyGoalsDayState::Open;
}

// A second call during a running breath does nothing, so callers need not check first.
void WeeklyGoalsTaskView::StartBreathing() {
    if (isBreathing()) return;
    platform::scene::Node* target = _wrapper ? _wrapper : &node();
    target->setLocalScale({1, 1, 1});
    tw::Sequence breath = tw::Sequence::Create();
    // Append starts a new step and Join runs alongside the last one. With a half of 0.8 seconds,
    // the scale goes from 1 to 1.1 and back in 1.6 seconds, and the overlay fades in and out in
    // step.
    breath.Append(tw::DOScale(target, kBreathScale, kBreathHalf).SetEase(tw::Ease::InOutSine));
    if (auto* overlay = _completedOverlay ? _completedOverlay->GetComponent<platform::ui::Graphic>() : nullptr) {
        auto color = overlay->color();
        // The overlay starts transparent before it is switched on, so it does not flash at full
        // strength in the first frame.
        color.a = 0;
        overlay->setColor(color);
        _completedOverlay->SetActive(true);
        breath.Join(tw::DOFade(overlay, 1.f, kBreathHalf).SetEase(tw::Ease::InOutSine));
        breath.Append(tw::DOScale(target, 1.f, kBreathHalf).SetEase(tw::Ease::InOutSine));
        breath.Join(tw::DOFade(overlay, 0.f, kBreathHalf).SetEase(tw::Ease::InOutSine));
    } else {
        breath.Append(tw::DOScale(target, 1.f, kBreathHalf).SetEase(tw::Ease::InOutSine));
    }
    // Minus one loops without end; the link to the view's node and StopBreathing are what end it.
    breath.SetLoops(-1).SetLink(&node());
    _breathing = breath;
}

// Killing without completing leaves the scale wherever the breath was, so the wrapper is put back
// to 1 by hand. Calling it with no breath running is fine.
void WeeklyGoalsTaskView::StopBreathing() {
    _breathing.Kill(false);
    _breathing = {};
    if (_completedOverlay) _completedOverlay->SetActive(false);
    if (_wrapper) _wrapper->setLocalScale({1, 1, 1});
}

task::Task<void> WeeklyGoalsTaskView::PlayClaimAnimation() {
    // The view can be destroyed while the tween is awaited, so it is checked through this
    // reference before members are touched again.
    platform::scene::Ref<WeeklyGoalsTaskView> self(this);
    const auto token = lifetimeToken();
    StopBreathing();
    try {
        // Not awaited: its 0.2 seconds end well within the 0.4 seconds of the shrink.
        if (_rewardsGroup) tw::DOFade(_rewardsGroup.get(), 0.f, 0.2f);
        co_await tw::AsTask(tw::DOScale(&node(), 0.f, 0.4f).SetEase(tw::Ease::InBack), token);
        if (!self) co_return;
        // Redrawn while the card is at scale zero, so the switch to the claimed look is not seen.
        Render();
        // The last index is the child count less one: among five siblings the card moves to index
        // 4.
        node().SetSiblingIndex(node().parent() ? static_cast<int>(node().parent()->childCount()) - 1 : 0);
        co_await tw::AsTask(tw::DOScale(&node(), 1.f, 0.4f).SetEase(tw::Ease::OutBack), token);
    } catch (const task::OperationCanceledException&) {
    }
}

// The day is still ready to unlock while this plays, so the first Render fills the rewards but
// hides them. The ending tests just the task's state, not IsClaimable, because the day is marked
// open afterwards.
task::Task<void> WeeklyGoalsTaskView::PlayUnlock(float duration) {
    platform::scene::Ref<WeeklyGoalsTaskView> self(this);
    const auto token = lifetimeToken();
    Render();
    try {
        if (_rewardsGroup) {
            _rewardsGroup->alpha = 0;
            // Delay and fade add up to the whole duration: for one second, 0.2 of waiting and 0.8
            // of fading.
            tw::DOFade(_rewardsGroup.get(), 1.f, 0.8f * duration).SetDelay(0.2f * duration).SetEase(tw::Ease::OutQuad);
        }
        if (_lock) tw::DOLocalMoveY(_lock, _lock->localPosition().y - 80, 0.6f * duration).SetEase(tw::Ease::InBack);
        // The tweens above are not awaited; this wait, in milliseconds, stands for them, so 0.5
        // seconds becomes 500.
        co_await task::Delay(static_cast<int>(duration * 1000), token);
    } catch (const task::OperationCanceledException&) {
        co_return;
    }
    if (!self) co_return;
    Render();
    // The day is marked open right after its reveal, so a completed task breathes from here on.
    if (const auto* task = _data.task(); task && task->state() == EWeeklyGoalsTaskState::Completed) StartBreathing();
}

} // namespace Orchardy::Scripts::Quests
