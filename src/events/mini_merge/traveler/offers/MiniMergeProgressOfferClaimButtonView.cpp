/*
 * Drives a reward button through its padlock, its appearing punch and an endless breathing pulse.
 * Setup resets the look, PlayAppear plays the punch and can go on to breathe, and PlayBreath first
 * waits for a shared grid point and then lets StartBreathLoop swap the wait for the loop. The
 * tween handles _punch and _breath are the shared state: while either is active, PlayBreath does
 * nothing. Disabling or destroying the view kills both.
 */
#include "events/mini_merge/traveler/offers/MiniMergeProgressOfferClaimButtonView.h"

#include "rewards/presentation/RewardViewHolder.h"
#include "ui/layout/RectTransformUtils.h"
#include "ui/rewards/AnimatedLockView.h"

#include "platform/core/FrameLoop.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

using platform::tween::Ease;

namespace {

double UnscaledNow() {
    const platform::FrameLoop* loop = platform::FrameLoop::Current();
    // Without a running frame loop the time counts as 0, which is itself a grid point, so a breath
    // with no minimum delay starts with no wait.
    return loop ? loop->unscaledTime() : 0.0;
}

} // namespace

MiniMergeProgressOfferClaimButtonView::MiniMergeProgressOfferClaimButtonView(platform::scene::ComponentSettings& settings)
    : _buttonPath(settings.GetString("button", "")),
      _rewardHolderPath(settings.GetString("rewardHolder", "")),
      _overlayPath(settings.GetString("overlay", "")),
      _padlockPath(settings.GetString("padlock", "")) {}

void MiniMergeProgressOfferClaimButtonView::Awake() {
    InnerView::Awake();
    Resolve();
}

// The row sets a button up before it first wakes.
void MiniMergeProgressOfferClaimButtonView::Resolve() {
    using platform::scene::FindComponentAt;
    // An empty path means the button sits on this very node; the other parts are looked up by
    // their paths.
    if (!_button)
        _button = _buttonPath.empty() ? node().GetComponent<platform::ui::Button>() : FindComponentAt<platform::ui::Button>(node(), _buttonPath);
    if (!_rewardHolder) _rewardHolder = FindComponentAt<Rewards::RewardViewHolder>(node(), _rewardHolderPath);
    if (!_overlay) _overlay = FindComponentAt<platform::ui::Graphic>(node(), _overlayPath);
    if (!_padlock) _padlock = FindComponentAt<UI::AnimatedLockView>(node(), _padlockPath);
}

// A disabled button stops pulsing; the row starts it again when it shows it.
void MiniMergeProgressOfferClaimButtonView::OnDisable() {
    StopTweens();
    InnerView::OnDisable();
}

void MiniMergeProgressOfferClaimButtonView::OnDestroy() {
    StopTweens();
    InnerView::OnDestroy();
}

void MiniMergeProgressOfferClaimButtonView::Setup(const Rewards::RewardData& reward) {
    Resolve();
    InnerView::Setup(reward);
    if (auto* holder = _rewardHolder.get()) holder->Setup(reward);
    SetOverlayAlpha(0);
    if (auto* lock = _padlock.get()) lock->node().SetActive(false);
    _isPadlockShown = false;
}

void MiniMergeProgressOfferClaimButtonView::ShowPadlock() {
    auto* lock = _padlock.get();
    // The flag makes repeated calls harmless: the row calls this on each render of a padlocked
    // reward, and Show should play just once.
    if (!lock || _isPadlockShown) return;
    _isPadlockShown = true;
    lock->Show();
}

void MiniMergeProgressOfferClaimButtonView::PlayPadlockUnlock() {
    auto* lock = _padlock.get();
    if (!lock || !_isPadlockShown) return;
    // Cleared at once, without waiting for the lock to finish hiding, so the row's next render
    // already sees the padlock as gone and may start the breath.
    _isPadlockShown = false;
    lock->Hide();
}

void MiniMergeProgressOfferClaimButtonView::StopTweens() {
    _punch.Kill();
    _breath.Kill();
    _isLooping = false;
}

void MiniMergeProgressOfferClaimButtonView::SetOverlayAlpha(float alpha) {
    auto* overlay = _overlay.get();
    if (!overlay) return;
    platform::Color color = overlay->color();
    color.a = alpha;
    overlay->setColor(color);
}

void MiniMergeProgressOfferClaimButtonView::PlayAppear(bool isBreathing) {
    StopTweens();
    // A breath killed midway can leave the node scaled between 1 and 1.04 and the overlay half
    // faded, so both are reset before the punch starts.
    node().setLocalScale({1, 1, 1});
    SetOverlayAlpha(0);
    const float p = _APPEAR_PUNCH;
    _punch = platform::tween::DOPunchScale(&node(), {p, p, p}, _APPEAR_DURATION, 1, 0.5f).SetLink(&node()).SetOwner(this);
    if (isBreathing)
        _punch.OnComplete([this] {
            // The punch still counts as running inside its own completion.
            _punch = {};
            // PlayBreath returns early while isAnimating() is true, so the punch handle has to be
            // emptied before this call.
            PlayBreath(0);
        });
}

double MiniMergeProgressOfferClaimButtonView::BreathWait(double now, double minDelay) {
    // Grid points are multiples of the 1.8 s cycle. At now = 4.0 with no delay, 4.0 / 1.8 = 2.22
    // rounds up to 3, so the point is 5.4 and the wait 1.4 s. With a delay of 2, 6.0 / 1.8 = 3.33
    // rounds up to 4, giving 7.2 and a wait of 3.2 s.
    return std::ceil((now + minDelay) / _BREATH_CYCLE) * _BREATH_CYCLE - now;
}

void MiniMergeProgressOfferClaimButtonView::PlayBreath(float minDelay) {
    // A running punch, wait or loop is left alone, so repeated renders can call this without
    // restarting the pulse.
    if (isAnimating()) return;
    _isLooping = false;
    const double wait = BreathWait(UnscaledNow(), minDelay);
    _breath = platform::tween::Sequence::Create();
    _breath.AppendInterval(static_cast<float>(wait)).AppendCallback([this] { StartBreathLoop(); });
    // The wait was computed from unscaled time, so the sequence also runs independently of the
    // time scale; otherwise it would miss the grid point.
    _breath.SetUpdate(true).SetLink(&node()).SetOwner(this);
}

void MiniMergeProgressOfferClaimButtonView::StartBreathLoop() {
    // The wait's sequence ends with this callback; the loop takes its place.
    _breath = platform::tween::Sequence::Create();
    // One pass takes 0.6 s up, 0.6 s down and a 0.6 s pause, 1.8 s in total. That has to equal
    // _BREATH_CYCLE, or buttons that started at different grid points would drift out of step.
    _breath.Append(platform::tween::DOScale(&node(), _BREATH_SCALE, _BREATH_HALF).SetEase(Ease::InOutSine).SetLoops(2, platform::tween::LoopType::Yoyo));
    if (auto* overlay = _overlay.get())
        _breath.Join(platform::tween::DOFade(overlay, 1, _BREATH_HALF).SetEase(Ease::InOutSine).SetLoops(2, platform::tween::LoopType::Yoyo));
    _breath.AppendInterval(_BREATH_PAUSE);
    _breath.SetLoops(-1).SetUpdate(true).SetLink(&node()).SetOwner(this);
    _isLooping = true;
}

platform::Vector2 MiniMergeProgressOfferClaimButtonView::center() const {
    const auto* rect = node().GetComponent<platform::ui::RectTransform>();
    if (!rect) return {node().position().x, node().position().y};
    // Uses the middle of the world rectangle, which does not depend on the pivot: x = 100 and
    // width = 60 give 130. Without a rectangle the node's position stands in.
    const platform::Rect world = Core::RectTransformUtils::GetWorldRect(*rect);
    return {world.x + world.width / 2, world.y + world.height / 2};
}

platform::Vector3 MiniMergeProgressOfferClaimButtonView::topCenter() const {
    const auto* rect = node().GetComponent<platform::ui::RectTransform>();
    const platform::Vector3 at = node().position();
    if (!rect) return at;
    const platform::Rect world = Core::RectTransformUtils::GetWorldRect(*rect);
    // Adding the full height gives the upper edge, where the row anchors its padlock tap callback;
    // the depth is the node's own.
    return {world.x + world.width / 2, world.y + world.height, at.z};
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
