/*
 * Drives the hat stack from the state the service reports: the intro, the tiers, the move from a
 * delivered stage to the next, and the grand prize. Awake resolves the parts and Construct
 * supplies the service; Setup needs both before it picks the intro or the stack pose. From the
 * intro, the go button leads to RunActivation. From the stack, OnSetupDone launches RunTransition,
 * which goes on to PlayGrandPrize when the run is no longer running. The animations are
 * coroutines, and parts left null are skipped.
 */
#include "events/hat_trick/views/HatTrickMainWindow.h"

#include "events/hat_trick/IHatTrickSpecialEvent.h"
#include "events/hat_trick/views/HatTrickTemplatePaths.h"
#include "events/hat_trick/views/HatTrickStageTierView.h"

#include "core/time/ITimer.h"
#include "core/time/TimeConverter.h"
#include "rewards/presentation/RewardViewHolder.h"
#include "core/reporting/DebugExtension.h"
#include "core/reporting/ReactiveEx.h"
#include "ui/widgets/TimerView.h"

#include "platform/di/Resolver.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/task/Waits.h"
#include "platform/task/WhenAll.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenTask.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"


namespace Orchardy::Scripts::Events::HatTrick {

namespace tw = platform::tween;
using platform::scene::FindComponentAt;
using platform::Vector2;
using platform::Vector3;

namespace {

Vector3 Times(Vector3 v, float k) { return {v.x * k, v.y * k, v.z * k}; }

} // namespace

HatTrickMainWindow::HatTrickMainWindow(platform::scene::ComponentSettings& settings)
    : WindowWithCloseButton(settings), _activationOverlayPath(settings.GetString("activationOverlay", "")),
      _goButtonPath(settings.GetString("goButton", "")), _hatsPath(settings.GetString("hats", "")),
      _hatsOverlayPath(settings.GetString("hatsOverlay", "")), _grandPrizeLabelPath(settings.GetString("grandPrizeLabel", "")),
      _grandPrizeGroupPath(settings.GetString("grandPrizeGroup", "")), _grandPrizePath(settings.GetString("grandPrize", "")),
      _confettiPath(settings.GetString("confetti", "")), _timerRootPath(settings.GetString("timerRoot", "")),
      _timerPath(settings.GetString("timer", "")), _tierPaths(TemplatePaths(settings, "tiers")) {}

void HatTrickMainWindow::Awake() {
    WindowWithCloseButton::Awake();
    _activationOverlay = FindComponentAt<platform::ui::CanvasGroup>(node(), _activationOverlayPath);
    _goButton = FindComponentAt<platform::ui::Button>(node(), _goButtonPath);
    _hats = FindComponentAt<platform::ui::RectTransform>(node(), _hatsPath);
    _hatsOverlay = FindComponentAt<platform::ui::CanvasGroup>(node(), _hatsOverlayPath);
    // The order of the paths must be the order of the stages, because a tier's position in _tiers
    // is later compared with the service's stage index.
    for (const auto& path : _tierPaths)
        if (auto* tier = FindComponentAt<HatTrickStageTierView>(node(), path)) _tiers.emplace_back(tier);
    _grandPrizeLabel = FindComponentAt<platform::ui::CanvasGroup>(node(), _grandPrizeLabelPath);
    _grandPrizeGroup = FindComponentAt<platform::ui::RectTransform>(node(), _grandPrizeGroupPath);
    _grandPrize = FindComponentAt<Rewards::RewardViewHolder>(node(), _grandPrizePath);
    _confetti = FindComponentAt<platform::particles::ParticleSystem>(node(), _confettiPath);
    _timerRoot = FindComponentAt<platform::ui::CanvasGroup>(node(), _timerRootPath);
    _timer = FindComponentAt<Core::TimerView>(node(), _timerPath);
}

void HatTrickMainWindow::Construct(di::Resolver& resolver) {
    WindowWithCloseButton::Construct(resolver);
    Construct(resolver.Resolve<IHatTrickSpecialEvent>());
}

// Null past the end lets callers ask for the next tier without checking the count: with five
// tiers, tier(5) is null and its unlock is skipped.
HatTrickStageTierView* HatTrickMainWindow::tier(size_t index) const {
    return index < _tiers.size() ? _tiers[index].get() : nullptr;
}

void HatTrickMainWindow::Setup(const HatTrickMainWindowData& data) {
    WindowWithCloseButton::Setup(data);
    if (!_service) throw std::logic_error("HatTrickMainWindow: no hat trick");
    // Without a config, or with an empty reward list, the prize view is left untouched. Of several
    // rewards just the first is shown.
    if (const auto* config = _service->config(); config && _grandPrize) {
        const auto rewards = HatTrickBalanceRewards::ToRewards(config->grandPrize);
        if (!rewards.empty()) _grandPrize->Setup(rewards.front());
    }
    if (_timer) {
        _timer->Setup(_service->stageTimer());
        _timer->SetConvertor([](Core::TimeSpan left) { return Core::TimeConverter::ToCountdown(left); });
    }
    // Both places are read before anything moves: SetupActivationState lowers the hats,
    // RunActivation shifts the label, and the animations return to these stored values.
    if (_hats) _hatsRestPosition = _hats->anchoredPosition();
    if (auto* label = _grandPrizeLabel ? _grandPrizeLabel->node().GetComponent<platform::ui::RectTransform>() : nullptr)
        _grandPrizeLabelPlace = label->anchoredPosition();
    // Every intro can be left by its close: the stages run from the moment the
    // window opened, so closing it before the start counts as having seen it.
    ShowCloseButton(true);
    if (IsIntroOver()) SetupStackState();
    else SetupActivationState();
    // One click is taken, so a second tap cannot run two activations over the same nodes.
    if (_goButton)
        Core::ReactiveEx::OnClickOnceRx(_goButton->OnClickAsObservable())
            .Subscribe([this](const rx::Unit&) { HandleStart(); })
            .AddTo(collector());
    // A stage that runs out while the window is open closes it.
    _service->stateRx()
        .AsObservable()
        .Where([](const EHatTrickRunState& state) { return state == EHatTrickRunState::Failed; })
        .Subscribe([this](const EHatTrickRunState&) { Core::DebugExtension::ForgetWithReport(CloseWindow()); })
        .AddTo(collector());
}

// Setup asks this to choose the pose and OnSetupDone to decide whether a transition may play. The
// two must agree, or a transition would animate tiers that the intro has switched off.
bool HatTrickMainWindow::IsIntroOver() const {
    // A run no longer running has nothing to start: its end flow shows the stack
    // and the prize, even when its intro was never answered.
    return _service->isActivationShown() || _service->stateRx().Value() != EHatTrickRunState::Running;
}

void HatTrickMainWindow::OnWindowClose() {
    // Left from the intro: the next opening shows the stack instead of asking to start again.
    if (_service && !_service->isActivationShown()) _service->MarkActivationShown();
    WindowWithCloseButton::OnWindowClose();
}

void HatTrickMainWindow::ShowCloseButton(bool shown) {
    if (auto* button = closeButton()) button->node().SetActive(shown);
}

// The starting pose for RunActivation. The hats sit 380 below rest at 0.92 scale: with a rest y of
// 100 they start at -280.
void HatTrickMainWindow::SetupActivationState() {
    if (_activationOverlay) {
        _activationOverlay->node().SetActive(true);
        _activationOverlay->alpha = 1;
    }
    if (_hats) {
        _hats->setAnchoredPosition({_hatsRestPosition.x, _hatsRestPosition.y + _HATS_LOWERED_OFFSET});
        _hats->node().setLocalScale({_HATS_LOWERED_SCALE, _HATS_LOWERED_SCALE, _HATS_LOWERED_SCALE});
    }
    if (_hatsOverlay) {
        _hatsOverlay->node().SetActive(true);
        _hatsOverlay->alpha = 1;
    }
    for (auto& tier : _tiers)
        if (tier) tier->node().SetActive(false);
    for (platform::ui::CanvasGroup* group : {_grandPrizeLabel.get(), _timerRoot.get()})
        if (group) {
            group->node().SetActive(false);
            group->alpha = 0;
        }
}

void HatTrickMainWindow::SetupStackState() {
    if (_activationOverlay) _activationOverlay->node().SetActive(false);
    if (_hats) {
        _hats->setAnchoredPosition(_hatsRestPosition);
        _hats->node().setLocalScale(Vector3::One());
    }
    if (_hatsOverlay) {
        _hatsOverlay->node().SetActive(true);
        _hatsOverlay->alpha = _HATS_OVERLAY_REST_ALPHA;
    }
    // With a transition pending the index has already moved on, so one is taken off to show the
    // stack as it was before the delivery. Index 2 then gives current 1: tier 0 is Done, tier 1
    // Current and the rest Locked, and RunTransition plays the change. With nothing pending, tier
    // 2 is Current at once.
    const int current = _service->stageIndexRx().Value() - (_service->isStageTransitionPending() ? 1 : 0);
    for (size_t i = 0; i < _tiers.size(); ++i) {
        HatTrickStageTierView* tier = _tiers[i].get();
        if (!tier) continue;
        tier->node().SetActive(true);
        const int index = static_cast<int>(i);
        tier->SetState(index < current    ? EHatTrickTierState::Done
                       : index == current ? EHatTrickTierState::Current
                                          : EHatTrickTierState::Locked);
    }
    for (platform::ui::CanvasGroup* group : {_grandPrizeLabel.get(), _timerRoot.get()})
        if (group) {
            group->node().SetActive(true);
            group->alpha = 1;
        }
}

void HatTrickMainWindow::HandleStart() {
    PlaySound("ClickClip");
    // Marked before the animation begins, so the service hears of the start even if the window
    // goes away halfway through.
    _service->MarkActivationShown();
    Core::DebugExtension::ForgetWithReport(RunActivation());
}

// The tier is held through a Ref because it may be destroyed during the delay. A zero delay skips
// the wait.
task::Task<void> HatTrickMainWindow::AppearAfter(HatTrickStageTierView* tier, int delayMilliseconds) {
    platform::scene::Ref<HatTrickStageTierView> held(tier);
    if (delayMilliseconds > 0) co_await task::Delay(delayMilliseconds, destroyCancellationToken());
    if (!held || destroyed()) co_return;
    co_await held->PlayAppear();
}

// Plays the intro into the stack pose, ending with the first tier unlocked and the timer fading
// in. In the first sequence the numbers given to Insert are start times: the hats dip until 0.15,
// rise until 0.75 and settle their scale at 0.79.
task::Task<void> HatTrickMainWindow::RunActivation() {
    const auto token = destroyCancellationToken();
    auto sequence = tw::Sequence::Create();
    if (_activationOverlay) sequence.Insert(0, tw::DOFade(_activationOverlay.get(), 0.0f, 0.15f));
    if (platform::ui::RectTransform* hats = _hats.get()) {
        platform::scene::Node* hatsNode = &hats->node();
        const Vector2 now = hats->anchoredPosition();
        sequence.Insert(0, tw::DOAnchorPosY(hats, now.y - 40, 0.15f).SetEase(tw::Ease::InQuad));
        // Squash(0.88) is about (1.14, 0.88, 1); times 0.92 it is about (1.05, 0.81, 0.92), so the
        // hats flatten relative to their lowered size.
        sequence.Insert(0, tw::DOScale(hatsNode, Times(Squash(0.88f), _HATS_LOWERED_SCALE), 0.15f).SetEase(tw::Ease::InQuad));
        sequence.Insert(0.15f, tw::DOAnchorPos(hats, _hatsRestPosition, 0.6f).SetEase(tw::Ease::OutCubic));
        // The scale tweens run back to back, 0.15 to 0.45, 0.45 to 0.59 and 0.59 to 0.79, so no
        // two write the scale at once. Changing a duration means moving the starts after it.
        sequence.Insert(0.15f, tw::DOScale(hatsNode, Squash(1.12f), 0.3f).SetEase(tw::Ease::OutQuad));
        sequence.Insert(0.45f, tw::DOScale(hatsNode, Squash(0.96f), 0.14f).SetEase(tw::Ease::InOutSine));
        sequence.Insert(0.59f, tw::DOScale(hatsNode, 1.0f, 0.2f).SetEase(tw::Ease::OutSine));
    }
    if (_hatsOverlay) sequence.Insert(0.15f, tw::DOFade(_hatsOverlay.get(), _HATS_OVERLAY_REST_ALPHA, 0.6f));
    sequence.SetLink(&node());
    co_await tw::AsTask(sequence, token);
    if (destroyed()) co_return;

    if (_activationOverlay) _activationOverlay->node().SetActive(false);
    std::vector<task::Task<void>> appearing;
    for (size_t i = 0; i < _tiers.size(); ++i) {
        HatTrickStageTierView* tier = _tiers[i].get();
        if (!tier) continue;
        tier->SetState(EHatTrickTierState::Locked);
        tier->node().SetActive(true);
        // Not there until its turn comes.
        tier->node().setLocalScale(Vector3::Zero());
        // The delays stagger the tiers: the first has none, the fourth waits 300 ms. WhenAll waits
        // for the slowest, so the label comes in after every tier has appeared.
        appearing.push_back(AppearAfter(tier, static_cast<int>(i) * 100));
    }
    co_await task::WhenAll(std::move(appearing));
    if (destroyed()) co_return;

    if (platform::ui::CanvasGroup* label = _grandPrizeLabel.get()) {
        label->node().SetActive(true);
        label->alpha = 0;
        label->node().setLocalScale(Vector3::One());
        label->node().setLocalRotation(0);
        auto* rect = label->node().GetComponent<platform::ui::RectTransform>();
        auto comeIn = tw::Sequence::Create();
        if (rect) {
            rect->setAnchoredPosition({_grandPrizeLabelPlace.x, _grandPrizeLabelPlace.y - 60});
            comeIn.Join(tw::DOAnchorPos(rect, _grandPrizeLabelPlace, 0.35f).SetEase(tw::Ease::OutCubic));
        }
        comeIn.Join(tw::DOFade(label, 1.0f, 0.35f).SetEase(tw::Ease::OutSine));
        comeIn.SetLink(&node());
        co_await tw::AsTask(comeIn, token);
        if (destroyed()) co_return;
    }

    if (HatTrickStageTierView* first = tier(0)) {
        co_await first->PlayUnlock();
        if (destroyed()) co_return;
    }
    if (platform::ui::CanvasGroup* timerRoot = _timerRoot.get()) {
        timerRoot->node().SetActive(true);
        timerRoot->alpha = 0;
        // Not awaited, since no step follows the fade.
        tw::DOFade(timerRoot, 1.0f, 0.25f).SetLink(&node());
    }
}

// The Ref is taken before the await because the window may be gone when the base is done. The
// transition itself is not awaited, so setup can finish while it plays.
task::Task<void> HatTrickMainWindow::OnSetupDone() {
    platform::scene::Ref<HatTrickMainWindow> self(this);
    co_await WindowWithCloseButton::OnSetupDone();
    if (!self || !_service || !IsIntroOver()) co_return;
    Core::DebugExtension::ForgetWithReport(RunTransition());
}

task::Task<void> HatTrickMainWindow::RunTransition() {
    // The flag keeps a second flow from starting over one in progress. With nothing pending the
    // close button is never touched.
    if (_isFlowRunning || (!_service->isGrandPrizePending() && !_service->isStageTransitionPending())) co_return;
    _isFlowRunning = true;
    if (auto* button = closeButton()) button->setInteractable(false);
    platform::scene::Ref<HatTrickMainWindow> self(this);
    // Whatever ends the flow, a window still standing takes its close button back.
    struct Release {
        platform::scene::Ref<HatTrickMainWindow> window;
        ~Release() {
            if (HatTrickMainWindow* still = window.get(); still && !still->destroyed()) {
                still->_isFlowRunning = false;
                if (auto* button = still->closeButton()) button->setInteractable(true);
            }
        }
    } release{self};

    const auto token = destroyCancellationToken();
    // The delivered stage lies one behind the index: index 3 ticks off tier 2 and unlocks tier 3.
    // Index 0 gives -1, which the range test turns away before the cast to size_t.
    const int done = _service->stageIndexRx().Value() - 1;
    if (_service->isStageTransitionPending() && done >= 0 && done < static_cast<int>(_tiers.size())) {
        co_await task::Delay(300, token);
        if (!self || destroyed()) co_return;
        if (HatTrickStageTierView* doneTier = tier(static_cast<size_t>(done))) {
            co_await doneTier->PlayDone();
            if (!self || destroyed()) co_return;
        }
    }
    if (_service->stateRx().Value() == EHatTrickRunState::Running) {
        if (HatTrickStageTierView* next = tier(static_cast<size_t>(done + 1))) {
            co_await next->PlayUnlock();
            if (!self || destroyed()) co_return;
        }
        // Reported only after the unlock has played, so a window destroyed midway leaves the
        // transition unmarked.
        _service->MarkStageTransitionShown();
        co_return;
    }
    co_await PlayGrandPrize();
    if (!self || destroyed()) co_return;
    // The service pays the prize once the window has gone.
    release.window = nullptr;
    // Cleared by hand because emptying the Ref above disarmed Release. The close button thus stays
    // disabled while the window closes.
    _isFlowRunning = false;
    co_await CloseWindow();
}

// The hats take 0.55 to grow and sink, then come a 0.3 punch, a 0.18 shrink and a 0.9 hold, about
// 1.9 in all. Nothing is put back afterwards, as RunTransition closes the window next.
task::Task<void> HatTrickMainWindow::PlayGrandPrize() {
    const auto token = destroyCancellationToken();
    if (platform::ui::RectTransform* hats = _hats.get()) {
        auto lower = tw::Sequence::Create();
        lower.Join(tw::DOScale(&hats->node(), 1.18f, 0.55f).SetEase(tw::Ease::OutCubic));
        lower.Join(tw::DOAnchorPos(hats, {_hatsRestPosition.x, _hatsRestPosition.y - 360}, 0.55f).SetEase(tw::Ease::OutCubic));
        lower.SetLink(&node());
        co_await tw::AsTask(lower, token);
        if (destroyed()) co_return;
    }
    if (_confetti) _confetti->Play();
    PlaySound("StickerSetCompletedClip");
    auto celebrate = tw::Sequence::Create();
    if (_grandPrizeGroup) {
        platform::scene::Node* group = &_grandPrizeGroup->node();
        celebrate.Append(tw::DOPunchScale(group, {0.3f, 0.3f, 0.3f}, 0.3f, 1, 1));
        celebrate.Append(tw::DOScale(group, 0.0f, 0.18f).SetEase(tw::Ease::InBack));
        // Join pairs the label's fade with the shrink just appended, not with the punch before it.
        if (_grandPrizeLabel) celebrate.Join(tw::DOFade(_grandPrizeLabel.get(), 0.0f, 0.18f));
    }
    // Added even without a prize group, so the confetti and sound, which are not awaited, still
    // get this time before the close.
    celebrate.AppendInterval(0.9f);
    celebrate.SetLink(&node());
    co_await tw::AsTask(celebrate, token);
}

} // namespace Orchardy::Scripts::Events::HatTrick
