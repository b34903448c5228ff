/*
 * Drives one mission's look by setting fills, alphas, widths and node visibility on parts found by
 * path in the template. Awake resolves those parts, Setup then fills the reward slots and clears
 * the looks, and the owner afterwards picks a look through SetInProgressState, SetCompleteState or
 * AnimateMissionComplete. Alongside that, a delayed subscription to the event's bonus timer slides
 * the bonus rewards in and out and changes the width. The two strands meet in the complete image's
 * fill, which isComplete reads so that a bonus change keeps the completed width. Parts that were
 * not found are skipped.
 */
#include "events/vitrage/views/VitrageMissionView.h"

#include "events/hat_trick/views/HatTrickTemplatePaths.h"
#include "events/vitrage/IVitrageSpecialEvent.h"
#include "events/vitrage/views/VitrageMainWindow.h"

#include "core/time/ITimer.h"
#include "core/reporting/DebugExtension.h"
#include "ui/reward_views/RewardWithTooltipView.h"
#include "ui/widgets/TimerView.h"

#include "platform/di/Resolver.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/Waits.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenTask.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"

namespace Orchardy::Scripts::Events::Vitrage {

namespace tw = platform::tween;
using platform::scene::FindComponentAt;

namespace {

// A complete view is told by its fill, so a view completed in the window reads the same as one set up complete.
constexpr float kCompleteFill = 0.9f;

template <class T>
std::vector<platform::scene::Ref<T>> FindAll(const platform::scene::Node& root, const std::vector<std::string>& paths) {
    // One entry is kept per path, in the order of the paths, so slot k in the result belongs to
    // path k.
    std::vector<platform::scene::Ref<T>> found;
    for (const auto& path : paths) found.emplace_back(FindComponentAt<T>(root, path));
    return found;
}

// Pairs slot k with reward k. With three slots and two rewards the first two slots are set up and
// shown and the third is hidden; with four rewards the fourth has no slot and is not shown.
void Fill(std::vector<platform::scene::Ref<Core::RewardWithTooltipView>>& slots, const std::vector<Rewards::PendingRewardData>& rewards) {
    for (size_t k = 0; k < slots.size(); ++k) {
        Core::RewardWithTooltipView* slot = slots[k].get();
        // An empty slot still uses up its index, so the rewards after it stay in their own slots
        // instead of shifting by one.
        if (!slot) continue;
        if (k < rewards.size()) {
            slot->Setup(rewards[k]);
            slot->node().SetActive(true);
        } else {
            // Hiding matters when a view is set up again with fewer rewards, since the slot would
            // otherwise go on showing the previous one.
            slot->node().SetActive(false);
        }
    }
}

size_t CountShown(const std::vector<platform::scene::Ref<Core::RewardWithTooltipView>>& slots) {
    size_t shown = 0;
    // The conditional binds last, so the whole "slot is present and active" test picks 1 or 0.
    for (const auto& slot : slots) shown += slot && slot->node().activeSelf() ? 1 : 0;
    return shown;
}

} // namespace

VitrageMissionView::VitrageMissionView(platform::scene::ComponentSettings& settings)
    : _missionRewardPaths(HatTrick::TemplatePaths(settings, "missionRewards")),
      _missionBonusRewardPaths(HatTrick::TemplatePaths(settings, "missionBonusRewards")),
      _inProgressImagePath(settings.GetString("inProgressImage", "")), _completeImagePath(settings.GetString("completeImage", "")),
      _inProgressMaskPath(settings.GetString("inProgressMask", "")), _completeStatePath(settings.GetString("completeStateHolder", "")),
      _rewardsStatePath(settings.GetString("rewardsStateHolder", "")), _bonusRewardsPath(settings.GetString("bonusRewardsHolder", "")),
      _viewHolderPath(settings.GetString("viewHolder", "")), _bonusTimerPath(settings.GetString("bonusTimer", "")) {}

// Has to run before Setup and SetTooltipParent have any effect on rewards: until then both slot
// lists are empty and their loops do nothing.
void VitrageMissionView::Awake() {
    InnerView::Awake();
    _missionRewardViews = FindAll<Core::RewardWithTooltipView>(node(), _missionRewardPaths);
    _missionBonusRewardViews = FindAll<Core::RewardWithTooltipView>(node(), _missionBonusRewardPaths);
    _inProgressImage = FindComponentAt<platform::ui::Image>(node(), _inProgressImagePath);
    _completeImage = FindComponentAt<platform::ui::Image>(node(), _completeImagePath);
    // The mask is a plain node, not a component, so it is looked up directly, and an empty path
    // leaves it null.
    _inProgressMask = _inProgressMaskPath.empty() ? nullptr : node().Find(_inProgressMaskPath);
    _completeStateHolder = FindComponentAt<platform::ui::RectTransform>(node(), _completeStatePath);
    // The same path is read twice because the box and its canvas group sit on one node; one is
    // used for activity and scale, the other for alpha.
    _completeStateHolderCG = FindComponentAt<platform::ui::CanvasGroup>(node(), _completeStatePath);
    _rewardsStateHolder = FindComponentAt<platform::ui::RectTransform>(node(), _rewardsStatePath);
    _rewardsStateHolderCG = FindComponentAt<platform::ui::CanvasGroup>(node(), _rewardsStatePath);
    _bonusRewardsHolder = FindComponentAt<platform::ui::RectTransform>(node(), _bonusRewardsPath);
    _bonusRewardsHolderCG = FindComponentAt<platform::ui::CanvasGroup>(node(), _bonusRewardsPath);
    // Without a configured holder, the view's own rectangle is the one whose width changes.
    _viewHolder = _viewHolderPath.empty() ? node().GetComponent<platform::ui::RectTransform>()
                                          : FindComponentAt<platform::ui::RectTransform>(node(), _viewHolderPath);
    _bonusTimerView = FindComponentAt<Core::TimerView>(node(), _bonusTimerPath);
}

// The event handed on here is read only once the delay in BonusTimerSubscription has passed; if it
// is still null by then, the bonus strand ends without subscribing.
void VitrageMissionView::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    Construct(resolver.Resolve<IVitrageSpecialEvent>());
}

// The base call comes first because the reward steps read _data. ResetState clears the complete
// fill, so a mission that is already complete needs SetCompleteState after this call, not before
// it.
void VitrageMissionView::Setup(const VitrageMissionData& missionData) {
    InnerView::Setup(missionData);
    SetupRewards();
    SetupBonusRewards();
    ResetState();
}

void VitrageMissionView::SetupRewards() { Fill(_missionRewardViews, _data->rewards); }

void VitrageMissionView::SetupBonusRewards() {
    // The holder is put at its hidden place before the slots are filled, so the bonus rewards stay
    // out of view until the timer is seen running.
    PrepareBonusForAnim();
    Fill(_missionBonusRewardViews, _data->bonusRewards);
    Core::DebugExtension::ForgetWithReport(BonusTimerSubscription());
}

void VitrageMissionView::PrepareBonusForAnim() {
    platform::ui::RectTransform* holder = _bonusRewardsHolder.get();
    if (!holder) return;
    // The shown place is the template's; a second set-up keeps the first one's.
    if (!_bonusPrepared) {
        _bonusShownPosX = holder->anchoredPosition().x;
        // Hidden means one holder width to the left. With a shown x of 40 and a width of 100 the
        // hidden x is -60; measuring again from there would take -60 as shown and -160 as hidden,
        // which is why _bonusPrepared lets this run once.
        _bonusHiddenPosX = _bonusShownPosX - holder->sizeDelta().x;
        _bonusPrepared = true;
    }
    if (_bonusRewardsHolderCG) _bonusRewardsHolderCG->alpha = 0;
    // Only x moves; y is read back so the template's vertical place is kept.
    holder->setAnchoredPosition({_bonusHiddenPosX, holder->anchoredPosition().y});
}

// Waits a moment, then follows the bonus timer for as long as the collector holds the
// subscription. An event without a bonus timer leaves the view at its no-bonus width.
task::Task<void> VitrageMissionView::BonusTimerSubscription() {
    platform::scene::Ref<VitrageMissionView> self(this);
    try {
        co_await task::Delay(500, destroyCancellationToken());
    } catch (const task::OperationCanceledException&) {
        // Cancellation is the normal end when the view is destroyed during the wait, so it stops
        // here and does not travel on to ForgetWithReport.
        co_return;
    }
    // The view may have gone away while the coroutine was suspended, so members are touched only
    // after this check.
    if (!self || destroyed() || !_vitrageSpecialEvent) co_return;
    Core::ITimer* bonus = _vitrageSpecialEvent->bonusTimer();
    if (!bonus) co_return;
    // The handler keeps the raw timer pointer and this, so both must outlive the subscription.
    bonus->isRunningRx()
        .Subscribe([this, bonus](bool running) {
            if (running) {
                if (Core::TimerView* timer = _bonusTimerView.get()) {
                    timer->Setup(bonus);
                    timer->SetConvertor(&VitrageMainWindow::TimerToString);
                }
                AnimateShowBonusReward();
            } else {
                AnimateHideBonusReward();
            }
        })
        .AddTo(collector());
}

// Starts from the hidden place and zero alpha each time, so a repeated start replays the full
// slide. The slide overshoots slightly through OutBack, while the fade ends 0.1 earlier.
void VitrageMissionView::AnimateShowBonusReward() {
    if (platform::ui::RectTransform* holder = _bonusRewardsHolder.get()) {
        if (_bonusRewardsHolderCG) _bonusRewardsHolderCG->alpha = 0;
        holder->setAnchoredPosition({_bonusHiddenPosX, holder->anchoredPosition().y});
        auto sequence = tw::Sequence::Create();
        sequence.Append(tw::DOAnchorPosX(holder, _bonusShownPosX, 0.4f).SetEase(tw::Ease::OutBack));
        if (_bonusRewardsHolderCG) sequence.Join(tw::DOFade(_bonusRewardsHolderCG.get(), 1.0f, 0.3f));
        sequence.SetLink(&node());
    }
    // The width jumps at once while the slide is still running. A completed mission stays at 181;
    // any other grows to 304 to make room for the bonus.
    SetWidth(isComplete() ? _WIDTH_COMPLETED : _WIDTH_BONUS);
}

// Unlike the show animation, this one sets no starting values, so it leaves from wherever the
// holder is.
void VitrageMissionView::AnimateHideBonusReward() {
    if (platform::ui::RectTransform* holder = _bonusRewardsHolder.get()) {
        auto sequence = tw::Sequence::Create();
        sequence.Append(tw::DOAnchorPosX(holder, _bonusHiddenPosX, 0.3f).SetEase(tw::Ease::InBack));
        if (_bonusRewardsHolderCG) sequence.Join(tw::DOFade(_bonusRewardsHolderCG.get(), 0.0f, 0.2f));
        sequence.SetLink(&node());
    }
    // Back to 201 for a mission still open, while a completed one keeps 181.
    SetWidth(isComplete() ? _WIDTH_COMPLETED : _WIDTH_NO_BONUS);
}

void VitrageMissionView::ResetState() {
    if (_inProgressImage) _inProgressImage->setFillAmount(0);
    // Zero here also makes isComplete false, so a bonus that starts later widens the view to 304.
    if (_completeImage) _completeImage->setFillAmount(0);
    if (_completeStateHolder) _completeStateHolder->node().SetActive(false);
    SetWidth(_WIDTH_NO_BONUS);
}

void VitrageMissionView::SetWidth(float width) {
    platform::ui::RectTransform* holder = _viewHolder.get();
    if (!holder) return;
    holder->SetSizeWithCurrentAnchors(platform::ui::RectTransform::Axis::Horizontal, width);
    // The parent's layout places this box among its neighbours, so it has to be marked or they
    // would keep positions computed for the old width.
    if (platform::scene::Node* parent = holder->node().parent())
        if (auto* parentRect = parent->GetComponent<platform::ui::RectTransform>()) platform::ui::LayoutRebuilder::MarkLayoutForRebuild(*parentRect);
}

// Fills the bar either at once or over 0.5 from its current fill, so a half-filled bar continues
// from 0.5 instead of restarting. Awaiting the animated form lets the caller order later steps
// after it; without an image there is nothing to wait for.
task::Task<void> VitrageMissionView::SetInProgressState(bool doAnim) {
    platform::ui::Image* fill = _inProgressImage.get();
    if (!fill) co_return;
    if (!doAnim) {
        fill->setFillAmount(1);
        co_return;
    }
    co_await tw::AsTask(tw::To<float>(this, [this] { return inProgressFill(); },
                                      [this](float value) {
                                          if (_inProgressImage) _inProgressImage->setFillAmount(value);
                                      },
                                      1.0f, 0.5f)
                            .SetLink(&node()),
                        destroyCancellationToken());
}

// The direct counterpart of AnimateMissionComplete, for a mission that is shown complete without
// playing the change. Setting the complete fill to 1 is what makes isComplete true.
void VitrageMissionView::SetCompleteState() {
    if (_completeStateHolder) _completeStateHolder->node().SetActive(true);
    if (_completeImage) _completeImage->setFillAmount(1);
    if (_completeStateHolderCG) _completeStateHolderCG->alpha = 1;
    if (_rewardsStateHolderCG) _rewardsStateHolderCG->alpha = 0;
    SetWidth(_WIDTH_COMPLETED);
}

// Plays three stages in order: the complete image fills (0.5), the rewards shrink and fade (0.2),
// and the complete holder pops in (0.25), 0.95 in all. isComplete turns true during the first
// stage, once the fill passes 0.9.
task::Task<void> VitrageMissionView::AnimateMissionComplete() {
    auto sequence = tw::Sequence::Create();
    // With no image the getter answers 1, so the tween has nothing to change but still holds its
    // 0.5 in the sequence.
    sequence.Append(tw::To<float>(this, [this] { return _completeImage ? _completeImage->fillAmount() : 1.0f; },
                                  [this](float value) {
                                      if (_completeImage) _completeImage->setFillAmount(value);
                                  },
                                  1.0f, 0.5f));
    if (platform::ui::RectTransform* rewards = _rewardsStateHolder.get()) {
        sequence.Append(tw::DOScale(&rewards->node(), 0.7f, 0.2f).SetEase(tw::Ease::InBack));
        if (_rewardsStateHolderCG) sequence.Join(tw::DOFade(_rewardsStateHolderCG.get(), 0.0f, 0.2f));
    } else {
        // The pause stands in for the missing shrink, so the later stages begin at the same moment
        // either way.
        sequence.AppendInterval(0.2f);
    }
    // The swap happens between the stages, at 0.7, when the rewards have faded out; narrowing the
    // box earlier would squeeze them while still visible.
    sequence.AppendCallback([this] {
        if (_rewardsStateHolder) _rewardsStateHolder->node().SetActive(false);
        if (_bonusRewardsHolder) _bonusRewardsHolder->node().SetActive(false);
        SetWidth(_WIDTH_COMPLETED);
        if (platform::ui::RectTransform* holder = _completeStateHolder.get()) {
            // Scale and alpha are set before the node is activated, so the holder does not appear
            // at full size for a moment before it pops in.
            holder->node().setLocalScale({0.7f, 0.7f, 0.7f});
            if (_completeStateHolderCG) _completeStateHolderCG->alpha = 0;
            holder->node().SetActive(true);
        }
    });
    if (platform::ui::RectTransform* holder = _completeStateHolder.get()) {
        sequence.Append(tw::DOScale(&holder->node(), 1.0f, 0.25f).SetEase(tw::Ease::OutBack));
        if (_completeStateHolderCG) sequence.Join(tw::DOFade(_completeStateHolderCG.get(), 1.0f, 0.25f));
    } else {
        sequence.AppendInterval(0.25f);
    }
    // The callbacks capture this, so the sequence is tied to the view's node and must not outlive
    // it.
    sequence.SetLink(&node());
    sequence.SetOwner(this);
    co_await tw::AsTask(sequence, destroyCancellationToken());
}

void VitrageMissionView::EnableGradient() {
    if (_inProgressMask) _inProgressMask->SetActive(true);
}

// Covers both the normal and the bonus slots, including hidden ones, so a slot shown later already
// has its parent.
void VitrageMissionView::SetTooltipParent(platform::ui::RectTransform* tooltipParent) {
    for (auto* slots : {&_missionRewardViews, &_missionBonusRewardViews})
        for (auto& slot : *slots)
            if (slot) slot->SetTooltipParent(tooltipParent);
}

float VitrageMissionView::width() const { return _viewHolder ? _viewHolder->sizeDelta().x : 0; }
// A fill of 0.95 counts as complete and 0.85 does not. Without a complete image the answer is
// false whatever state was set.
bool VitrageMissionView::isComplete() const { return _completeImage && _completeImage->fillAmount() >= kCompleteFill; }
float VitrageMissionView::inProgressFill() const { return _inProgressImage ? _inProgressImage->fillAmount() : 0; }
size_t VitrageMissionView::shownRewardSlots() const { return CountShown(_missionRewardViews); }
size_t VitrageMissionView::shownBonusRewardSlots() const { return CountShown(_missionBonusRewardViews); }
platform::scene::Node* VitrageMissionView::completeStateHolder() const {
    return _completeStateHolder ? &_completeStateHolder->node() : nullptr;
}

} // namespace Orchardy::Scripts::Events::Vitrage
