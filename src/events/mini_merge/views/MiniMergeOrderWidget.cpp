#include "events/mini_merge/views/MiniMergeOrderWidget.h"

#include "events/mini_merge/base/MiniMergeSpecialEventBase.h"
#include "events/mini_merge/directory/MiniMergeEventDirectory.h"

#include "core/time/TimeConverter.h"
#include "orders/panel/OrdersPanelView.h"
#include "ui/rewards/RedNotifier.h"

#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/tween/NodeTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <stdexcept>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

using platform::scene::FindComponentAt;

MiniMergeOrderWidget::MiniMergeOrderWidget(platform::scene::ComponentSettings& settings)
    : _buttonPath(settings.GetString("button", "")),
      _timerTextPath(settings.GetString("timerText", "")),
      _iconAnchorPath(settings.GetString("iconAnchor", "")),
      _redDotPath(settings.GetString("redDot", "")) {}

void MiniMergeOrderWidget::Awake() {
    BadgeView::Awake();
    FindParts();
}

void MiniMergeOrderWidget::FindParts() {
    if (!_button) _button = FindComponentAt<platform::ui::Button>(node(), _buttonPath);
    if (!_timerText) _timerText = FindComponentAt<platform::ui::Text>(node(), _timerTextPath);
    if (!_iconAnchor) _iconAnchor = FindComponentAt<platform::ui::RectTransform>(node(), _iconAnchorPath);
    if (!_redDot) _redDot = FindComponentAt<UI::RedNotifier>(node(), _redDotPath);
}

void MiniMergeOrderWidget::Construct(di::Resolver& resolver) {
    BadgeView::Construct(resolver);
    Construct(resolver.TryResolve<MiniMergeEventDirectory>(), resolver.TryResolve<Orders::OrdersPanelView>());
}

void MiniMergeOrderWidget::Construct(std::shared_ptr<MiniMergeEventDirectory> directory,
                                     std::shared_ptr<Orders::OrdersPanelView> ordersPanelView) {
    _directory = std::move(directory);
    _ordersPanelView = ordersPanelView;
}

platform::scene::Node* MiniMergeOrderWidget::animationAnchor() const {
    return _iconAnchor ? &_iconAnchor->node() : &const_cast<MiniMergeOrderWidget*>(this)->node();
}

void MiniMergeOrderWidget::SetupBadge() {
    if (!_directory) throw std::logic_error("MiniMergeOrderWidget: no mini-merge directory");
    // A holder sets badges up in an inactive staging node, before they wake.
    FindParts();
    collector().Add(rx::Disposable::Create([this] { _timerSub.Dispose(); }));
    _directory->activeRx().AsObservable().Subscribe(Guard<MiniMergeSpecialEventBase*>(
        [this](MiniMergeSpecialEventBase* const&) { UpdateState(); }, "state")).AddTo(collector());
    if (_button)
        _button->OnClickAsObservable()
            .ThrottleFirst(CLICK_THROTTLE_SECONDS)
            .Subscribe(Guard<rx::Unit>([this](const rx::Unit&) { HandleClick(); }, "click"))
            .AddTo(collector());
}

void MiniMergeOrderWidget::UpdateState() {
    MiniMergeSpecialEventBase* active = _directory->activeRx().Value();
    node().SetActive(active != nullptr);
    _timerSub.Dispose();
    // The board's queue of waiting items belongs to the traveler kind; the tokens kind shows no dot.
    if (_redDot) _redDot->node().SetActive(false);
    if (!active) return;
    if (_button) _button->setInteractable(true);
    _timerSub = active->timer().leftTimeRx().AsObservable().Subscribe(Guard<Core::TimeSpan>(
        [this](const Core::TimeSpan& left) {
            if (_timerText) _timerText->setText(Core::TimeConverter::ToShortTimer(left));
        },
        "timer"));
}

void MiniMergeOrderWidget::PlayOnCollectAnimation() {
    if (_collectTween.IsActive() || !_iconAnchor) return;
    _collectTween = platform::tween::DOPunchScale(&_iconAnchor->node(), {0.15f, 0.15f, 0.15f}, 0.2f, 1, 1);
    _collectTween.SetLink(&node());
}

void MiniMergeOrderWidget::HandleClick() {
    if (!_directory->activeRx().Value()) return;
    PlaySound("ClickClip");
    // Items still flying from orders land first, so the board opens with all of them.
    if (auto panel = _ordersPanelView.lock()) panel->SettleMiniMergeItemFlights();
    _directory->OpenOverlayEnqueue("mini_merge_order_widget");
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
