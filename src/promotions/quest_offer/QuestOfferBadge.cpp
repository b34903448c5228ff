#include "promotions/quest_offer/QuestOfferBadge.h"

#include "core/time/TimeConverter.h"
#include "platform/di/Resolver.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "promotions/quest_offer/QuestOfferAnimationController.h"
#include "promotions/quest_offer/QuestOfferWindow.h"
#include "ui/reporting/ReactiveEx.h"

#include <stdexcept>

namespace Orchardy::Scripts::Promotions {

using platform::scene::FindComponentAt;

QuestOfferBadge::QuestOfferBadge(platform::scene::ComponentSettings& settings)
    : _buttonPath(settings.GetString("button", "")),
      _timerTextPath(settings.GetString("timerText", "")),
      _redDotPath(settings.GetString("redDot", "")) {}

void QuestOfferBadge::Awake() {
    BadgeView::Awake();
    Resolve();
}

// A holder sets badges up in an inactive staging node, before they wake.
void QuestOfferBadge::Resolve() {
    if (!_button) _button = FindComponentAt<platform::ui::Button>(node(), _buttonPath);
    if (!_timerText) _timerText = FindComponentAt<platform::ui::Text>(node(), _timerTextPath);
    if (!_redDot && !_redDotPath.empty()) _redDot = node().Find(_redDotPath);
}

void QuestOfferBadge::Construct(di::Resolver& resolver) {
    BadgeView::Construct(resolver);
    Construct(resolver.TryResolve<IQuestOfferService>());
}

void QuestOfferBadge::SetupBadge() {
    if (!_questOfferService) throw std::logic_error("QuestOfferBadge: no quest offer service");
    Resolve();
    rx::Disposable::Create([this] { _timerSub.Dispose(); }).AddTo(collector());
    if (_button)
        Core::ReactiveEx::OnClickThrottleRx(_button->OnClickAsObservable(), 0.2)
            .Subscribe(Guard<rx::Unit>(
                [this](const rx::Unit&) {
                    PlaySound("ClickClip");
                    _questOfferService->ShowWindowEnqueue("badge_click");
                },
                "click"))
            .AddTo(collector());
    _questOfferService->isActiveRx()
        .AsObservable()
        .Subscribe(Guard<bool>(
            [this](bool active) {
                node().SetActive(active);
                _timerSub.Dispose();
                if (!active) return;
                _timerSub = _questOfferService->timer().leftTimeRx().AsObservable().Subscribe(Guard<Core::TimeSpan>(
                    [this](const Core::TimeSpan& left) {
                        if (_timerText) _timerText->setText(Core::TimeConverter::ToShortTimer(left));
                    },
                    "timer"));
            },
            "state"))
        .AddTo(collector());
    _questOfferService->isRedDotActiveRx()
        .AsObservable()
        .Subscribe(Guard<bool>(
            [this](bool shown) {
                if (_redDot) _redDot->SetActive(shown);
            },
            "red dot"))
        .AddTo(collector());
}

bool RegisterQuestOfferComponents(platform::scene::ComponentRegistry& registry) {
    return registry.Register<QuestOfferWindow>("QuestOfferWindow") && registry.Register<QuestOfferBadge>("QuestOfferBadge") &&
           registry.Register<QuestOfferAnimationController>("QuestOfferAnimationController");
}

} // namespace Orchardy::Scripts::Promotions
