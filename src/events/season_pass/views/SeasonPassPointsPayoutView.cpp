/*
 * Plays the overlay that presents earned points and then waits for the player to continue. Show
 * resets the widgets, pops them in, optionally flies the multiplier tag into the counter and
 * counts up, and enables the continue button last. The steps are coroutines awaited one after
 * another, with tweens linked to this node and waits tied to its destroy token. WaitForContinue is
 * a separate step for the caller after Show, and hiding the overlay is also left to the caller.
 * Widgets missing from the template are skipped, so a reduced layout still runs through.
 */
#include "events/season_pass/views/SeasonPassPointsPayoutView.h"

#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/task/Waits.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenTask.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <fmt/core.h>

#include <cmath>
#include <memory>

namespace Orchardy::Scripts::Events::SeasonPass {

namespace tw = platform::tween;
using platform::scene::FindComponentAt;

// Durations are in seconds, except that multiplierCollapseStart is a fraction of the flight
// duration and appearOvershoot is an easing strength.
SeasonPassPointsPayoutView::SeasonPassPointsPayoutView(platform::scene::ComponentSettings& settings)
    : _rootPath(settings.GetString("root", "")),
      _dimmerPath(settings.GetString("dimmer", "")),
      _titlePath(settings.GetString("title", "")),
      _currencyIconPath(settings.GetString("currencyIcon", "")),
      _countPath(settings.GetString("count", "")),
      _countTextPath(settings.GetString("countText", "")),
      _continueButtonPath(settings.GetString("continueButton", "")),
      _continueGroupPath(settings.GetString("continueGroup", "")),
      _multiplierLabelPath(settings.GetString("multiplierLabel", "")),
      _multiplierTextPath(settings.GetString("multiplierText", "")),
      _dimmerFadeDuration(settings.GetFloat("dimmerFadeDuration", 0.2f)),
      _appearDuration(settings.GetFloat("appearDuration", 0.35f)),
      _appearOvershoot(settings.GetFloat("appearOvershoot", 1.7f)),
      _multiplierHold(settings.GetFloat("multiplierHold", 0.5f)),
      _multiplierFlyDuration(settings.GetFloat("multiplierFlyDuration", 0.3f)),
      _multiplierCollapseDuration(settings.GetFloat("multiplierCollapseDuration", 0.15f)),
      _multiplierCollapseStart(settings.GetFloat("multiplierCollapseStart", 0.5f)),
      _countUpDuration(settings.GetFloat("countUpDuration", 0.6f)) {}

void SeasonPassPointsPayoutView::Awake() {
    InnerView::Awake();
    auto nodeAt = [this](const std::string& path) { return path.empty() ? nullptr : node().Find(path); };
    _root = nodeAt(_rootPath);
    _title = nodeAt(_titlePath);
    _count = nodeAt(_countPath);
    _multiplierLabel = nodeAt(_multiplierLabelPath);
    // Remembers the tag's resting place before any flight moves it; ResetState puts it back there
    // for the next show.
    if (_multiplierLabel) _multiplierHome = _multiplierLabel->localPosition();
    _dimmerGroup = FindComponentAt<platform::ui::CanvasGroup>(node(), _dimmerPath);
    _continueGroup = FindComponentAt<platform::ui::CanvasGroup>(node(), _continueGroupPath);
    _currencyIcon = FindComponentAt<platform::ui::Image>(node(), _currencyIconPath);
    _countText = FindComponentAt<platform::ui::Text>(node(), _countTextPath);
    _multiplierText = FindComponentAt<platform::ui::Text>(node(), _multiplierTextPath);
    _continueButton = FindComponentAt<platform::ui::Button>(node(), _continueButtonPath);
    // Subscribed once for the life of the view. Taps are counted rather than kept as a flag, so a
    // waiter can tell new taps from old ones without resetting anything.
    if (_continueButton)
        _continueButton->OnClickAsObservable()
            .Subscribe([this](const rx::Unit&) {
                PlaySound("ClickClip");
                ++_continueTaps;
            })
            .AddTo(_subscriptions);
}

void SeasonPassPointsPayoutView::Prepare() { HideOverlay(); }

// Only deactivates the root; scales, texts and alphas keep their last values until the next Show
// resets them.
void SeasonPassPointsPayoutView::HideOverlay() {
    if (_root) _root->SetActive(false);
}

void SeasonPassPointsPayoutView::SetMultiplier(double multiplier) {
    if (!_multiplierText) return;
    // Two decimals, then trailing zeros and a bare point are removed: 1.5 goes "1.50", "1.5"; 2
    // goes "2.00", "2.", "2". The point stops the loop, so 10 ends as "10" and not "1".
    std::string value = fmt::format("{:.2f}", multiplier);
    while (!value.empty() && value.back() == '0') value.pop_back();
    if (!value.empty() && value.back() == '.') value.pop_back();
    _multiplierText->setText("x" + value);
}

// Also false while a parent of the root is inactive.
bool SeasonPassPointsPayoutView::isShown() const { return _root && _root->activeInHierarchy(); }

void SeasonPassPointsPayoutView::SetCount(int value) {
    // Stored even without a text widget, so shownPoints stays correct for any template.
    _shownPoints = value;
    if (_countText) _countText->setText(std::to_string(value));
}

// Puts every animated part at its starting point, so a replay does not begin from the end of the
// last one. The button is disabled here and stays so until Show finishes.
void SeasonPassPointsPayoutView::ResetState(int basePoints) {
    if (_dimmerGroup) _dimmerGroup->alpha = 0;
    for (auto* popped : {_title.get(), _count.get(), _currencyIcon ? &_currencyIcon->node() : nullptr})
        if (popped) popped->setLocalScale(platform::Vector3::Zero());
    SetCount(basePoints);
    if (_continueGroup) _continueGroup->alpha = 0;
    if (_continueButton) _continueButton->setInteractable(false);
    if (_multiplierLabel) {
        _multiplierLabel->setLocalScale(platform::Vector3::Zero());
        _multiplierLabel->setLocalPosition(_multiplierHome);
    }
}

task::Task<void> SeasonPassPointsPayoutView::Show(int basePoints, int grantedPoints, bool isMultiplierActive) {
    if (_root) _root->SetActive(true);
    // Runs before the first await, so the values left from an earlier show are already replaced
    // when the animation starts.
    ResetState(basePoints);
    PlaySound("RoomUpdateClip_2");
    co_await PlayAppear();
    // Without a multiplier the counter changes to the granted points at once, with no count-up.
    if (isMultiplierActive) co_await PlayMultiplier(basePoints, grantedPoints);
    else SetCount(grantedPoints);
    if (_continueButton) _continueButton->setInteractable(true);
}

// The two fades are started but not awaited; only the pop-in sequence holds Show back. The
// continue group thus fades in while its button is still disabled.
task::Task<void> SeasonPassPointsPayoutView::PlayAppear() {
    if (_dimmerGroup) tw::DOFade(_dimmerGroup.get(), 1.0f, _dimmerFadeDuration).SetLink(&node());
    if (_continueGroup) tw::DOFade(_continueGroup.get(), 1.0f, _appearDuration).SetLink(&node());
    auto popIn = [this](platform::scene::Node* target) {
        target->setLocalScale(platform::Vector3::Zero());
        // OutBack grows past full size and settles back to 1; the overshoot setting controls how
        // far.
        return tw::DOScale(target, 1.0f, _appearDuration).SetEase(tw::Ease::OutBack, _appearOvershoot);
    };
    auto sequence = tw::Sequence::Create();
    bool first = true;
    for (auto* popped : {_title.get(), _currencyIcon ? &_currencyIcon->node() : nullptr, _count.get()}) {
        if (!popped) continue;
        // The first part is appended and the others join it, so all pop together: three parts take
        // 0.35 seconds with the default, not 1.05.
        if (first) sequence.Append(popIn(popped));
        else sequence.Join(popIn(popped));
        first = false;
    }
    // With no part to pop there is nothing to await, and Show moves on at once.
    if (first) co_return;
    sequence.SetLink(&node());
    co_await tw::AsTask(sequence, destroyCancellationToken());
}

task::Task<void> SeasonPassPointsPayoutView::PlayMultiplier(int basePoints, int grantedPoints) {
    if (_multiplierLabel) {
        co_await tw::AsTask(tw::DOScale(_multiplierLabel.get(), 1.0f, _appearDuration)
                                .SetEase(tw::Ease::OutBack, _appearOvershoot)
                                .SetLink(&node()),
                            destroyCancellationToken());
        // Delay takes milliseconds: a hold of 0.5 becomes 500.
        co_await task::Delay(static_cast<int>(std::lround(_multiplierHold * 1000)), destroyCancellationToken());
        // Read just before the flight, so it is the counter's current position. Without a counter
        // the tag's target is its own place, and it merely shrinks there.
        const platform::Vector3 end = _count ? _count->position() : _multiplierLabel->position();
        auto flight = tw::Sequence::Create();
        flight.Append(tw::DOMove(_multiplierLabel.get(), end, _multiplierFlyDuration).SetEase(tw::Ease::InBack));
        // With the defaults the shrink starts at 0.3 * 0.5 = 0.15 seconds and lasts 0.15, so it
        // ends together with the flight at 0.3.
        flight.Insert(_multiplierFlyDuration * _multiplierCollapseStart,
                      tw::DOScale(_multiplierLabel.get(), 0.0f, _multiplierCollapseDuration).SetEase(tw::Ease::InBack));
        flight.SetLink(&node());
        co_await tw::AsTask(flight, destroyCancellationToken());
    }
    // Outside the label check: a template without the tag still gets the sound and the count-up.
    PlaySound("PopCauldronClip");
    co_await PlayCountUp(basePoints, grantedPoints);
}

task::Task<void> SeasonPassPointsPayoutView::PlayCountUp(int from, int to) {
    // The punch is not awaited; it runs beside the counting for the same duration.
    if (_count) tw::DOPunchScale(_count.get(), {0.3f, 0.3f, 0.3f}, _countUpDuration, 1, 0.5f).SetLink(&node());
    SetCount(from);
    // Both lambdas share ownership of the running value, so it lives as long as the tween holds
    // them. It is a float for smooth steps and is rounded for display: 12.6 shows as 13.
    auto value = std::make_shared<float>(static_cast<float>(from));
    auto read = [value] { return *value; };
    auto write = [this, value](float next) {
        *value = next;
        SetCount(static_cast<int>(std::lround(next)));
    };
    tw::Tween counting = tw::To<float>(this, read, write, static_cast<float>(to), _countUpDuration);
    counting.SetEase(tw::Ease::OutQuad).SetLink(&node());
    co_await tw::AsTask(counting, destroyCancellationToken());
    // Ends on the exact integer, since a float cannot hold every whole number above 16,777,216.
    SetCount(to);
}

// Only taps made after this call count: with 2 taps so far, it finishes at the third.
task::Task<void> SeasonPassPointsPayoutView::WaitForContinue() {
    const int before = _continueTaps;
    auto tapped = [this, before] { return _continueTaps > before; };
    co_await task::WaitUntil(tapped, destroyCancellationToken());
}

} // namespace Orchardy::Scripts::Events::SeasonPass
