/*
 * Draws one stage of the quest window and plays its completion and reveal. Setup fills in the
 * pictures, rewards and tooltip but leaves the stage's parts hidden, so one of the SetupViewAs
 * methods has to follow and choose what is seen. The two Animate methods each build a tween
 * sequence and return a task that the window can await. A tap on the tooltip button runs a
 * separate chain of growing, waiting and shrinking. The tweens are kept in members so that a new
 * run or the view's end can stop them.
 */
#include "quests/familiar/views/FamiliarQuestStageView.h"

#include "quests/familiar/views/FamiliarQuestViewParts.h"

#include "merge_field/model/MergeFieldConfig.h"
#include "ui/reward_views/RewardView.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/NodeLookup.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/tween/Ease.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenTask.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <exception>

namespace Orchardy::Scripts::Quests {

using platform::scene::FindComponentAt;
using platform::tween::Ease;
using namespace FamiliarQuestViewParts;

namespace {
template <class T>
void ShowPart(const platform::scene::Ref<T>& part, bool shown) {
    if (part) part->node().SetActive(shown);
}
// A part that was not found counts as hidden. The answer concerns the node's own switch, not
// whether its parents are active.
template <class T>
bool Shown(const platform::scene::Ref<T>& part) {
    return part && part->node().activeSelf();
}
} // namespace

FamiliarQuestStageView::FamiliarQuestStageView(platform::scene::ComponentSettings& settings)
    : _rewardViewPaths(PathList(settings, "rewardViews")),
      _tooltipButtonPath(settings.GetString("tooltipButton", "")),
      _tooltipPath(settings.GetString("tooltip", "")),
      _tooltipGeneratorPath(settings.GetString("tooltipGeneratorImage", "")),
      _taskPath(settings.GetString("taskImage", "")),
      _questionPath(settings.GetString("taskQuestionMarkImage", "")),
      _checkPath(settings.GetString("doneCheckMarkImage", "")),
      _holderPath(settings.GetString("rewardHolder", "")) {}

void FamiliarQuestStageView::Awake() {
    InnerView::Awake();
    FindParts();
}

void FamiliarQuestStageView::FindParts() {
    // A window sets its stage views up before they wake.
    if (_found) return;
    _found = true;
    const platform::scene::Node& root = node();
    // A view that is not found still takes a place in the list, which keeps view and reward
    // indexes matched: if the second of three is missing, the third still shows the third reward.
    for (const std::string& path : _rewardViewPaths) _rewardViews.emplace_back(FindComponentAt<Core::RewardView>(root, path));
    _tooltipButton = FindComponentAt<platform::ui::Button>(root, _tooltipButtonPath);
    _tooltipRt = FindComponentAt<platform::ui::RectTransform>(root, _tooltipPath);
    _tooltipGeneratorImage = FindComponentAt<platform::ui::Image>(root, _tooltipGeneratorPath);
    _taskImage = FindComponentAt<platform::ui::Image>(root, _taskPath);
    _taskQuestionMarkImage = FindComponentAt<platform::ui::Image>(root, _questionPath);
    _doneCheckMarkImage = FindComponentAt<platform::ui::Image>(root, _checkPath);
    _rewardHolderCG = FindComponentAt<platform::ui::CanvasGroup>(root, _holderPath);
}

// A window sets its views up before their reward views wake; they are filled again once they have.
void FamiliarQuestStageView::Start() {
    InnerView::Start();
    SetupRewards();
}

// Rewards go to views by position and spare views are hidden. With three views and two rewards,
// the first two are filled and the last is hidden; rewards beyond the number of views are not
// shown.
void FamiliarQuestStageView::SetupRewards() {
    for (size_t i = 0; i < _rewardViews.size(); ++i) {
        Core::RewardView* view = _rewardViews[i].get();
        if (!view) continue;
        if (i < _rewards.size())
            view->Setup(_rewards[i]);
        else
            view->Hide();
    }
}

void FamiliarQuestStageView::OnDestroy() {
    _stageTooltipTween.Kill();
    _tooltipHideDelay.Kill();
    _stageSequence.Kill();
    InnerView::OnDestroy();
}

void FamiliarQuestStageView::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    // Optional here: the field's content (no content system).
    Construct(resolver.TryResolve<MergeField::MergeFieldConfig>());
}

platform::scene::Node* FamiliarQuestStageView::tooltip() const { return _tooltipRt ? &_tooltipRt->node() : nullptr; }

void FamiliarQuestStageView::Setup(const FamiliarQuestStageData& stage) {
    FindParts();
    InnerView::Setup(stage);
    ResetView();
    // A copy is kept because Start fills the reward views again, when the caller's stage may no
    // longer exist.
    _rewards = stage.rewards;
    SetupRewards();
    // The tooltip is hidden by its scale and not by switching its node off, which lets the show
    // tween grow it straight from here.
    if (platform::scene::Node* tip = tooltip()) tip->setLocalScale(platform::Vector3{0, 0, 1});
    if (_mergeFieldConfig && !stage.targetItemId.empty()) {
        // A picture that cannot be set is logged and passed over, so the rewards and the tooltip
        // button still work for that stage.
        try {
            SetItemSprite(_taskImage.get(), *_mergeFieldConfig, stage.targetItemId);
        } catch (const std::exception& e) {
            platform::Log::Error("[FamiliarQuestStageView] no picture for the stage's item {}: {}", stage.targetItemId, e.what());
        }
    }
    if (!stage.generatorId.empty()) {
        try {
            // Thrown only to reach the handler below, so a missing configuration is logged
            // together with the generator's id. For the task picture above, the same case is
            // skipped without a message.
            if (!_mergeFieldConfig) throw std::logic_error("no field configuration");
            SetItemSprite(_tooltipGeneratorImage.get(), *_mergeFieldConfig, stage.generatorId);
        } catch (const std::exception& e) {
            platform::Log::Error("Exception for Familiar tooltip. GeneratorId: {} Exception:{}", stage.generatorId, e.what());
        }
    }
    if (_tooltipButton) {
        _tooltipButton->OnClickAsObservable()
            .Subscribe([this](const rx::Unit&) {
                PlaySound("ClickClip");
                ShowStageTooltip();
            })
            .AddTo(collector());
    }
    // Ends a running stage animation together with the subscriptions of this set-up.
    collector().Add(rx::Disposable::Create([this] { _stageSequence.Kill(); }));
}

// The common starting point of the four looks: everything is off, and each look switches on just
// what it needs. A part added to the view should be hidden here too, or it would carry over from
// one look to the next.
void FamiliarQuestStageView::ResetView() {
    SetTooltipInteractable(false);
    ShowPart(_rewardHolderCG, false);
    ShowPart(_taskQuestionMarkImage, false);
    ShowPart(_taskImage, false);
    ShowPart(_doneCheckMarkImage, false);
}

void FamiliarQuestStageView::SetTooltipInteractable(bool interactable) {
    if (_tooltipButton) _tooltipButton->setInteractable(interactable);
}

void FamiliarQuestStageView::SetupViewAsLocked() {
    ResetView();
    ShowPart(_rewardHolderCG, true);
    ShowPart(_taskQuestionMarkImage, true);
}

void FamiliarQuestStageView::SetupViewAsInProgress() {
    ResetView();
    ShowPart(_rewardHolderCG, true);
    ShowPart(_taskImage, true);
    SetTooltipInteractable(true);
}

// Shows the same parts as a stage in progress; the difference is that the tooltip button stays
// disabled.
void FamiliarQuestStageView::SetupViewAsCompleted() {
    ResetView();
    ShowPart(_rewardHolderCG, true);
    ShowPart(_taskImage, true);
}

// The check mark stands alone here, which matches what is left visible at the end of
// AnimateStageComplete.
void FamiliarQuestStageView::SetupViewAsCollected() {
    ResetView();
    ShowPart(_doneCheckMarkImage, true);
}

bool FamiliarQuestStageView::isRewardHolderShown() const { return Shown(_rewardHolderCG); }
bool FamiliarQuestStageView::isQuestionMarkShown() const { return Shown(_taskQuestionMarkImage); }
bool FamiliarQuestStageView::isTaskImageShown() const { return Shown(_taskImage); }
bool FamiliarQuestStageView::isCheckMarkShown() const { return Shown(_doneCheckMarkImage); }

void FamiliarQuestStageView::ShowStageTooltip() {
    platform::scene::Node* tip = tooltip();
    if (!tip) return;
    // Both steps of an earlier tap are stopped. If the old delay went on, it would close the
    // tooltip too soon after a second tap.
    _stageTooltipTween.Kill();
    _tooltipHideDelay.Kill();
    _stageTooltipTween = platform::tween::DOScale(tip, 1.f, kTooltipShowSeconds).SetEase(Ease::OutBack).SetLink(tip);
    // The callbacks hold a checked reference in place of this, since the view may be gone when
    // they run. The wait is created only once the tooltip has fully grown, so the time it stays
    // does not include the growing.
    _stageTooltipTween.OnComplete([self = platform::scene::Ref<FamiliarQuestStageView>(this)] {
        if (!self) return;
        // The tooltip goes away on its own, whatever the game's time scale.
        platform::tween::Sequence wait = platform::tween::Sequence::Create();
        wait.AppendInterval(kTooltipStaySeconds).AppendCallback([self] {
            if (self) self->HideDayCompleteTooltip();
        });
        wait.SetUpdate(true).SetLink(&self->node());
        // Stored so that another tap or OnDestroy can cancel the pending hide.
        self->_tooltipHideDelay = wait;
    });
}

void FamiliarQuestStageView::HideDayCompleteTooltip() {
    platform::scene::Node* tip = tooltip();
    // A scale under 0.01 counts as already closed. A tooltip caught at 0.5 while still growing
    // does shrink, starting from that size.
    if (!tip || tip->localScale().x < 0.01f) return;
    _stageTooltipTween.Kill();
    _stageTooltipTween = platform::tween::DOScale(tip, 0.f, kTooltipHideSeconds).SetEase(Ease::InBack).SetLink(tip);
}

// Turns cancellation into a normal finish, so code awaiting the animation continues with its next
// step. Other exceptions still reach the caller.
task::Task<void> FamiliarQuestStageView::PlayToEnd(platform::tween::Tween tween) {
    try {
        co_await platform::tween::AsTask(tween, lifetimeToken());
    } catch (const task::OperationCanceledException&) {
        // A view that goes away ends its animation; the window's flow goes on.
    }
}

task::Task<void> FamiliarQuestStageView::AnimateStageComplete() {
    _stageSequence.Kill();
    platform::tween::Sequence sequence = platform::tween::Sequence::Create();
    if (_doneCheckMarkImage) {
        // The sequence only changes the scale, so the check mark has to be active beforehand; at
        // zero size it stays unseen until its turn.
        _doneCheckMarkImage->node().setLocalScale(platform::Vector3{0, 0, 1});
        _doneCheckMarkImage->node().SetActive(true);
    }
    if (platform::ui::Image* task = _taskImage.get()) {
        sequence.Append(platform::tween::DOScale(&task->node(), 2.8f, 0.5f).SetEase(Ease::OutBack));
        sequence.AppendInterval(0.2f);
        sequence.Append(platform::tween::DOFade(task, 0.f, 0.2f));
    }
    if (_doneCheckMarkImage)
        sequence.Append(platform::tween::DOScale(&_doneCheckMarkImage->node(), 1.f, 0.3f).SetEase(Ease::OutBack));
    if (platform::ui::CanvasGroup* holder = _rewardHolderCG.get()) {
        sequence.Append(platform::tween::DOFade(holder, 0.f, 0.2f));
        // Join runs this beside the fade just appended, so the rewards swell while they vanish and
        // no time is added.
        sequence.Join(platform::tween::DOScale(&holder->node(), 1.5f, 0.2f).SetEase(Ease::OutBack));
    }
    sequence.SetLink(&node());
    _stageSequence = sequence;
    SetTooltipInteractable(false);
    return PlayToEnd(sequence);
}

// Meant to run on a locked stage: the question mark shrinks for 0.3 seconds, then the task picture
// grows for another 0.3. The picture is activated at zero size first, since the tween would not
// switch it on.
task::Task<void> FamiliarQuestStageView::AnimateStageReveal() {
    _stageSequence.Kill();
    platform::tween::Sequence sequence = platform::tween::Sequence::Create();
    if (platform::ui::Image* task = _taskImage.get()) {
        task->node().setLocalScale(platform::Vector3{0, 0, 1});
        task->node().SetActive(true);
    }
    if (_taskQuestionMarkImage)
        sequence.Append(platform::tween::DOScale(&_taskQuestionMarkImage->node(), 0.f, 0.3f).SetEase(Ease::OutBack));
    if (_taskImage) sequence.Append(platform::tween::DOScale(&_taskImage->node(), 1.f, 0.3f).SetEase(Ease::OutBack));
    sequence.SetLink(&node());
    _stageSequence = sequence;
    // The tooltip remains disabled when the reveal ends; SetupViewAsInProgress is what enables it.
    SetTooltipInteractable(false);
    return PlayToEnd(sequence);
}

} // namespace Orchardy::Scripts::Quests
