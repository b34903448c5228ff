/*
 * Draws the endless step from the service's state and passes claim taps on to whoever listens.
 * UpdateState is the central refresh: it settles the lock once, then the bar, then the claim
 * button, and both Setup and PlayUnlock end in it. During a payout BeginEndlessGain fixes a
 * starting value and UpdateEndlessGain animates the bar from there, while UpdateState leaves the
 * bar alone as long as that tween is active. The service has to be supplied through Construct
 * before Setup, or the first refresh draws nothing.
 */
#include "events/season_pass/views/SeasonPassEndlessView.h"

#include "events/season_pass/views/SeasonPassClaimButtonAnimation.h"
#include "events/season_pass/views/SeasonPassLockSupport.h"
#include "events/season_pass/views/SeasonPassProgressCurrencyView.h"

#include "rewards/presentation/info/ContainerTooltipView.h"
#include "rewards/presentation/info/ContainerTooltipViewData.h"
#include "ui/windows/IWindowService.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <fmt/core.h>

#include <algorithm>

namespace Orchardy::Scripts::Events::SeasonPass {

namespace tw = platform::tween;
using platform::scene::FindComponentAt;

SeasonPassEndlessView::SeasonPassEndlessView(platform::scene::ComponentSettings& settings)
    : _claimButtonPath(settings.GetString("claimButton", "")),
      _progressBarWrapperPath(settings.GetString("progressBarWrapper", "")),
      _progressFillPath(settings.GetString("progressFill", "")),
      _progressTextPath(settings.GetString("progressText", "")),
      _lockPath(settings.GetString("lock", "")), _progressCounterPath(settings.GetString("progressCounter", "")),
      _chestButtonPath(settings.GetString("chestButton", "")), _tooltipTargetPath(settings.GetString("tooltipTarget", "")),
      _tooltipTemplate(settings.GetString("tooltipTemplate", "rewards/info/ContainerTooltip")) {}

void SeasonPassEndlessView::Awake() {
    InnerView::Awake();
    // An unset path gives null instead of a lookup; the code that uses these nodes treats them as
    // optional.
    auto nodeAt = [this](const std::string& path) { return path.empty() ? nullptr : node().Find(path); };
    _claimButton = FindComponentAt<platform::ui::Button>(node(), _claimButtonPath);
    _progressBarWrapper = nodeAt(_progressBarWrapperPath);
    _lock = nodeAt(_lockPath);
    _progressFill = FindComponentAt<platform::ui::Image>(node(), _progressFillPath);
    _progressText = FindComponentAt<platform::ui::Text>(node(), _progressTextPath);
    _progressCounter = FindComponentAt<SeasonPassProgressCurrencyView>(node(), _progressCounterPath);
    _chestButton = FindComponentAt<platform::ui::Button>(node(), _chestButtonPath);
    _tooltipTarget = FindComponentAt<platform::ui::RectTransform>(node(), _tooltipTargetPath);
    // Has to follow the chest lookup, since the chest's own rect is the fallback target.
    if (!_tooltipTarget && _chestButton) _tooltipTarget = _chestButton->node().GetComponent<platform::ui::RectTransform>();
}

void SeasonPassEndlessView::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    // Optional here: the window side (a container without window inputs).
    Construct(resolver.Resolve<ISeasonPassSpecialEvent>(), resolver.TryResolve<platform::scene::TemplateRegistry>());
}

void SeasonPassEndlessView::Setup() {
    InnerView::Setup();
    if (_claimButton)
        _claimButton->OnClickAsObservable()
            .Subscribe([this](const rx::Unit&) {
                PlaySound("ClickClip");
                // The tap only announces this view; the reward is requested separately through
                // Claim().
                _onClaim.OnNext(this);
            })
            .AddTo(collector());
    if (_chestButton)
        _chestButton->OnClickAsObservable()
            .Subscribe([this](const rx::Unit&) {
                PlaySound("ClickClip");
                ShowRewardsTooltip();
            })
            .AddTo(collector());
    UpdateState();
}

void SeasonPassEndlessView::ShowRewardsTooltip() {
    // The check for an empty level list comes before currentEndlessLevel(), so no current step is
    // asked for when none is configured. An open tooltip makes a further tap do nothing except
    // play its click.
    if (_tooltipOpen.isOpen() || !_service || _service->config().endlessLevels().empty()) return;
    const SeasonPassEndlessLevelConfig& step = _service->currentEndlessLevel();
    if (step.rewards.empty()) return;
    platform::scene::Node* canvas = windowService() ? windowService()->windowCanvas() : nullptr;
    auto* parent = canvas ? canvas->GetComponent<platform::ui::RectTransform>() : nullptr;
    if (!parent) {
        platform::Log::Error("[SeasonPassEndlessView] no window canvas to show the endless rewards in");
        return;
    }
    Rewards::ContainerTooltipViewData data;
    // The tooltip gets its own copy of the rewards, so it does not depend on the step staying
    // current while it is open.
    data.rewards.assign(step.rewards.begin(), step.rewards.end());
    _tooltip = _tooltipOpen.Open<Rewards::ContainerTooltipView>(
        {.templates = _templates.get(), .fallbackTemplate = _tooltipTemplate, .rewardId = "endless", .kindName = "ContainerTooltipView"},
        std::move(data), parent, _tooltipTarget.get(), nullptr);
}

// Only the first call counts. It also seeds _unlockAnimated with the opposite value: a view first
// drawn as Deluxe with no payout pending starts unlocked, and PlayUnlock then has nothing to do.
// One first drawn locked stays so until PlayUnlock, even if later refreshes see Deluxe.
void SeasonPassEndlessView::SetLockVisibleOnce(bool locked) {
    if (_lockInitialized) return;
    _lockInitialized = true;
    if (_lock) _lock->SetActive(locked);
    _unlockAnimated = !locked;
}

void SeasonPassEndlessView::UpdateState() {
    if (!_service) return;
    // A Deluxe whose payout is still pending counts as locked, which leaves the opening for
    // PlayUnlock to show.
    SetLockVisibleOnce(_service->stateRx().Value() != ESeasonPassState::Deluxe || _service->isStatePayoutPending());
    if (_progressBarWrapper) _progressBarWrapper->SetActive(_service->isEndlessProgression());
    if (!_service->isEndlessUnlocked()) {
        if (_claimButton) _claimButton->node().SetActive(false);
        return;
    }
    // At least 1, so the bar never divides by zero. Progress is capped at the step: 70 points on a
    // step of 50 show as 50/50.
    const int step = std::max(_service->currentEndlessLevel().points, 1);
    // A running gain owns the bar until the payout is applied.
    if (!_gainFill.IsActive()) ShowProgress(std::min(_service->endlessCycleProgress(), step), step);
    // A claimable reward keeps its button hidden until the lock has been opened on screen.
    const bool claimable = _service->isEndlessClaimable() && _unlockAnimated;
    if (!_claimButton) return;
    // Read before SetActive changes it: the pop-in belongs to the change from hidden to shown, and
    // later refreshes must not replay it.
    const bool wasActive = _claimButton->node().activeSelf();
    _claimButton->node().SetActive(claimable);
    if (claimable) SeasonPassClaimButtonAnimation::Play(*_claimButton, &node(), !wasActive);
}

// Does nothing unless the view is still locked and the service already reports Deluxe, so repeated
// calls open the lock once.
void SeasonPassEndlessView::PlayUnlock() {
    if (_unlockAnimated || !_service || _service->stateRx().Value() != ESeasonPassState::Deluxe) return;
    // Set before UpdateState, which would otherwise keep the claim button hidden.
    _unlockAnimated = true;
    OpenLock(_lock.get());
    UpdateState();
}

void SeasonPassEndlessView::ShowProgress(int progress, int step) {
    // Progress 30 on a step of 50 gives a fill of 0.6 and the text 30/50.
    if (_progressFill) _progressFill->setFillAmount(static_cast<float>(progress) / static_cast<float>(std::max(step, 1)));
    if (_progressText) _progressText->setText(fmt::format("{}/{}", progress, step));
}

// Call this before the points start landing: it stores the base that the later UpdateEndlessGain
// calls add to. Without an unlocked endless part it changes nothing.
void SeasonPassEndlessView::BeginEndlessGain() {
    if (!_service || !_service->isEndlessUnlocked()) return;
    if (_progressBarWrapper) _progressBarWrapper->SetActive(true);
    const int step = std::max(_service->currentEndlessLevel().points, 1);
    // Stops the previous gain's tween, which would otherwise overwrite the starting fill set
    // below.
    _gainFill.Kill();
    _gainBase = _service->endlessCycleProgress();
    _shownGain = std::min(_gainBase, step);
    ShowProgress(_shownGain, step);
}

// `landed` is the total since BeginEndlessGain, not the latest portion, because the base stays
// fixed between calls. With a base of 30 and a step of 50, a total of 10 aims at 40/50 and a fill
// of 0.8; a total of 35 is capped at 50/50.
void SeasonPassEndlessView::UpdateEndlessGain(int landed, float duration) {
    if (!_service || !_service->isEndlessUnlocked()) return;
    const int step = std::max(_service->currentEndlessLevel().points, 1);
    const int target = std::min(_gainBase + landed, step);
    _shownGain = target;
    // The text jumps to the new value at once; only the fill is animated.
    if (_progressText) _progressText->setText(fmt::format("{}/{}", target, step));
    if (!_progressFill) return;
    // The new tween starts from the fill currently on screen, so replacing one midway causes no
    // jump.
    _gainFill.Kill();
    const float to = static_cast<float>(target) / static_cast<float>(step);
    _gainFill = platform::tween::To<float>(
        this, [this] { return _progressFill ? _progressFill->fillAmount() : 0.0f; },
        [this](float fill) {
            if (_progressFill) _progressFill->setFillAmount(fill);
        },
        to, duration);
}

UI::ICurrencyView* SeasonPassEndlessView::progressCurrencyTarget() const { return _progressCounter.get(); }

// Without a service the result is an empty set of promises.
RewardPromises SeasonPassEndlessView::Claim() { return _service ? _service->ClaimEndlessReward() : RewardPromises{}; }

// The endless reward has no claimed look of its own, so this finishes without waiting for
// anything.
task::Task<void> SeasonPassEndlessView::PlayClaimed() { co_return; }

platform::Vector2 SeasonPassEndlessView::rewardAnimationSource() {
    auto* rect = node().GetComponent<platform::ui::RectTransform>();
    if (!rect) return {node().position().x, node().position().y};
    // The middle of two opposite corners is the centre wherever the pivot lies: corners at (100,
    // 200) and (300, 260) give (200, 230).
    platform::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

} // namespace Orchardy::Scripts::Events::SeasonPass
