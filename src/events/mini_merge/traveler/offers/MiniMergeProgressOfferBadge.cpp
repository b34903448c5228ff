/*
 * Keeps a badge in step with the progress offer service by subscribing to two reactive values and
 * to clicks. The active state shows or hides the node and decides whether a countdown subscription
 * exists; the claimable count drives the red dot. Construct has to supply the offer service before
 * SetupBadge runs, and every subscription made there ends with the badge's collector.
 */
#include "events/mini_merge/traveler/offers/MiniMergeProgressOfferBadge.h"

#include "events/mini_merge/traveler/IMiniMergeProgressOfferService.h"
#include "events/mini_merge/traveler/offers/MiniMergeProgressOfferWindowData.h"

#include "core/time/IReadOnlyTimer.h"
#include "core/time/TimeConverter.h"
#include "core/reporting/DebugExtension.h"
#include "core/reporting/ReactiveEx.h"
#include "ui/rewards/RedNotifier.h"
#include "ui/windows/IWindowService.h"

#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <stdexcept>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

using platform::scene::FindComponentAt;

MiniMergeProgressOfferBadge::MiniMergeProgressOfferBadge(platform::scene::ComponentSettings& settings)
    : _buttonPath(settings.GetString("button", "")),
      _timerTextPath(settings.GetString("timerText", "")),
      _redNotifierPath(settings.GetString("redNotifier", "")) {}

void MiniMergeProgressOfferBadge::Awake() {
    BadgeView::Awake();
    FindParts();
}

// A holder sets badges up in an inactive staging node, before they wake.
void MiniMergeProgressOfferBadge::FindParts() {
    // Each part is looked up only while its reference is empty, so Awake and SetupBadge may both
    // call this in either order. A part that is not found stays null and is checked before use.
    if (!_button) _button = FindComponentAt<platform::ui::Button>(node(), _buttonPath);
    if (!_timerText) _timerText = FindComponentAt<platform::ui::Text>(node(), _timerTextPath);
    if (!_redNotifier) _redNotifier = FindComponentAt<UI::RedNotifier>(node(), _redNotifierPath);
}

void MiniMergeProgressOfferBadge::Construct(di::Resolver& resolver) {
    BadgeView::Construct(resolver);
    Construct(resolver.Resolve<IMiniMergeProgressOfferService>(), resolver.Resolve<Core::IWindowService>());
}

void MiniMergeProgressOfferBadge::SetupBadge() {
    if (!_offerService) throw std::logic_error("MiniMergeProgressOfferBadge: no progress offer service");
    FindParts();
    // The lambda reads _timerSub when the collector is disposed, so it ends whichever countdown is
    // current then. Countdowns are replaced on state changes, and adding each one to the collector
    // would pile up dead entries.
    collector().Add(rx::Disposable::Create([this] { _timerSub.Dispose(); }));
    if (_button)
        Core::ReactiveEx::OnClickThrottleRx(_button->OnClickAsObservable(), CLICK_THROTTLE_SECONDS)
            .Subscribe(Guard<rx::Unit>(
                [this](const rx::Unit&) {
                    PlaySound("ClickClip");
                    if (_windows) Core::DebugExtension::ForgetWithReport(_windows->OpenFor(MiniMergeProgressOfferWindowData{}, OPEN_SOURCE));
                },
                "click"))
            .AddTo(collector());
    _offerService->isActiveRx()
        .AsObservable()
        .Subscribe(Guard<bool>(
            [this](bool active) {
                node().SetActive(active);
                // The old countdown goes before the early return: an inactive offer then has none,
                // and a second active value cannot leave two of them writing the same text.
                _timerSub.Dispose();
                const Core::IReadOnlyTimer* timer = _offerService->timer();
                if (!active || !timer) return;
                _timerSub = timer->leftTimeRx().AsObservable().Subscribe(Guard<Core::TimeSpan>(
                    [this](const Core::TimeSpan& left) {
                        if (_timerText) _timerText->setText(Core::TimeConverter::ToCountdown(left));
                    },
                    "timer"));
            },
            "state"))
        .AddTo(collector());
    _offerService->claimableCountRx()
        .AsObservable()
        .Subscribe(Guard<int>(
            [this](int count) {
                auto* dot = _redNotifier.get();
                if (!dot) return;
                // A count of 3 shows the dot and sets it up with 3; a count of 0 hides it and
                // skips Setup.
                dot->node().SetActive(count > 0);
                if (count > 0) dot->Setup(count);
            },
            "notifier"))
        .AddTo(collector());
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
