#include "events/mini_merge/traveler/offers/MiniMergeOfferBadge.h"

#include "core/time/TimeConverter.h"
#include "platform/di/Resolver.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/reporting/ReactiveEx.h"

#include <stdexcept>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

using platform::scene::FindComponentAt;

MiniMergeOfferBadge::MiniMergeOfferBadge(platform::scene::ComponentSettings& settings)
    : _buttonPath(settings.GetString("button", "")),
      _timerTextPath(settings.GetString("timerText", "")),
      _redDotPath(settings.GetString("redDot", "")) {}

void MiniMergeOfferBadge::Awake() {
    BadgeView::Awake();
    Resolve();
}

// A holder sets badges up in an inactive staging node, before they wake.
void MiniMergeOfferBadge::Resolve() {
    if (!_button) _button = FindComponentAt<platform::ui::Button>(node(), _buttonPath);
    if (!_timerText) _timerText = FindComponentAt<platform::ui::Text>(node(), _timerTextPath);
    if (!_redDot && !_redDotPath.empty()) _redDot = node().Find(_redDotPath);
}

void MiniMergeOfferBadge::Construct(di::Resolver& resolver) {
    BadgeView::Construct(resolver);
    Construct(resolver.TryResolve<IMiniMergeOfferService>());
}

void MiniMergeOfferBadge::SetupBadge() {
    if (!_offerService) throw std::logic_error("MiniMergeOfferBadge: no one-plus-one offer service");
    Resolve();
    rx::Disposable::Create([this] { _timerSub.Dispose(); }).AddTo(collector());
    if (_button)
        Core::ReactiveEx::OnClickThrottleRx(_button->OnClickAsObservable(), 0.2)
            .Subscribe(Guard<rx::Unit>(
                [this](const rx::Unit&) {
                    PlaySound("ClickClip");
                    _offerService->ShowWindowEnqueue("badge_click");
                },
                "click"))
            .AddTo(collector());
    _offerService->isActiveRx()
        .AsObservable()
        .Subscribe(Guard<bool>(
            [this](bool active) {
                node().SetActive(active);
                _timerSub.Dispose();
                if (!active) return;
                _timerSub = _offerService->timer().leftTimeRx().AsObservable().Subscribe(Guard<Core::TimeSpan>(
                    [this](const Core::TimeSpan& left) {
                        if (_timerText) _timerText->setText(Core::TimeConverter::ToShortTimer(left));
                    },
                    "timer"));
            },
            "state"))
        .AddTo(collector());
    _offerService->isRedDotActiveRx()
        .AsObservable()
        .Subscribe(Guard<bool>(
            [this](bool shown) {
                if (_redDot) _redDot->SetActive(shown);
            },
            "red dot"))
        .AddTo(collector());
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
