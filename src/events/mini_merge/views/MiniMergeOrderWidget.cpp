/*
 * Keeps the orders panel's way onto the board in step with the active run: the directory's active
 * event decides whether the node shows, and a change of it rebuilds the timer and red-dot
 * subscriptions. Construct has to run before SetupBadge, which subscribes to the directory and the
 * button; from there UpdateState, SubscribeRedDot and HandleQueueChanged carry run, queue and
 * count changes to the view. The subscriptions tied to one run sit in _timerSub and _redDotSub,
 * apart from the badge's collector, since they are replaced while the badge lives on.
 */
#include "events/mini_merge/views/MiniMergeOrderWidget.h"

#include "events/mini_merge/base/MiniMergeSpecialEventBase.h"
#include "events/mini_merge/directory/MiniMergeEventDirectory.h"
#include "events/mini_merge/traveler/MiniMergeTravelerEvent.h"
#include "events/mini_merge/views/MiniMergeBadgeRedDot.h"

#include "core/time/TimeConverter.h"
#include "orders/panel/OrdersPanelView.h"
#include "ui/rewards/RedNotifier.h"

#include "platform/di/Resolver.h"
#include "platform/particles/ParticleSystem.h"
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
      _redDotPath(settings.GetString("redDot", "")),
      _onCollectVfxPath(settings.GetString("onCollectVfx", "")) {}

void MiniMergeOrderWidget::Awake() {
    BadgeView::Awake();
    FindParts();
}

void MiniMergeOrderWidget::FindParts() {
    // A part is looked up just while it is missing, so the calls from Awake and SetupBadge can
    // come in either order.
    if (!_button) _button = FindComponentAt<platform::ui::Button>(node(), _buttonPath);
    if (!_timerText) _timerText = FindComponentAt<platform::ui::Text>(node(), _timerTextPath);
    if (!_iconAnchor) _iconAnchor = FindComponentAt<platform::ui::RectTransform>(node(), _iconAnchorPath);
    if (!_redDot) _redDot = FindComponentAt<UI::RedNotifier>(node(), _redDotPath);
    if (!_onCollectVfx && !_onCollectVfxPath.empty())
        _onCollectVfx = FindComponentAt<platform::particles::ParticleSystem>(node(), _onCollectVfxPath);
}

void MiniMergeOrderWidget::Construct(di::Resolver& resolver) {
    BadgeView::Construct(resolver);
    // Optional here: scene services (bound only by the scene that holds them).
    Construct(resolver.Resolve<MiniMergeEventDirectory>(), resolver.TryResolve<Orders::OrdersPanelView>());
}

void MiniMergeOrderWidget::Construct(std::shared_ptr<MiniMergeEventDirectory> directory,
                                     std::shared_ptr<Orders::OrdersPanelView> ordersPanelView) {
    _directory = std::move(directory);
    // Held weakly: with a null or destroyed panel HandleClick skips the settling step and opens
    // the board all the same.
    _ordersPanelView = ordersPanelView;
}

platform::scene::Node* MiniMergeOrderWidget::animationAnchor() const {
    // Without an icon the widget's own node stands in, so the result is not null.
    return _iconAnchor ? &_iconAnchor->node() : &const_cast<MiniMergeOrderWidget*>(this)->node();
}

void MiniMergeOrderWidget::SetupBadge() {
    if (!_directory) throw std::logic_error("MiniMergeOrderWidget: no mini-merge directory");
    // A holder sets badges up in an inactive staging node, before they wake.
    FindParts();
    // Closes the per-run subscriptions together with the collector and drops the bare _traveler
    // pointer, which owns nothing.
    collector().Add(rx::Disposable::Create([this] {
        _timerSub.Dispose();
        _redDotSub.Dispose();
        _traveler = nullptr;
    }));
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
    // Disposed before the early return, so a run that has ended stops writing to the timer text.
    _timerSub.Dispose();
    if (!active) {
        _redDotSub.Dispose();
        _traveler = nullptr;
        return;
    }
    SubscribeRedDot(active);
    if (_button) _button->setInteractable(true);
    _timerSub = active->timer().leftTimeRx().AsObservable().Subscribe(Guard<Core::TimeSpan>(
        [this](const Core::TimeSpan& left) {
            if (_timerText) _timerText->setText(Core::TimeConverter::ToCountdown(left));
        },
        "timer"));
}

void MiniMergeOrderWidget::SubscribeRedDot(MiniMergeSpecialEventBase* active) {
    _redDotSub.Dispose();
    // The queue of waiting items belongs to the traveler kind; the tokens kind shows no dot.
    _traveler = dynamic_cast<MiniMergeTravelerEvent*>(active);
    if (!_traveler) {
        ShowPendingCount(_redDot.get(), 0);
        return;
    }
    // StartWith runs HandleQueueChanged at once. With 3 items already waiting the count is preset
    // to 3, so 3 > 3 fails and the dot shows 3 without a punch; a later change to 4 does punch.
    _lastQueueCount = _traveler->queue().count();
    _redDotSub = _traveler->queue().changed().StartWith(rx::Unit{}).Subscribe(
        Guard<rx::Unit>([this](const rx::Unit&) { HandleQueueChanged(); }, "red dot"));
}

void MiniMergeOrderWidget::HandleQueueChanged() {
    if (!_traveler) return;
    const int count = _traveler->queue().count();
    // Items landing while the board is open go straight onto it: no punch here.
    if (count > _lastQueueCount && !_directory->isOverlayHeld()) PlayOnCollectAnimation();
    // Stored even when no punch plays, so items that landed while the board was open are not taken
    // for new ones at the next change.
    _lastQueueCount = count;
    ShowPendingCount(_redDot.get(), count);
}

void MiniMergeOrderWidget::PlayOnCollectAnimation() {
    // The particles share this guard, so a token landing during the 0.2 second punch restarts
    // neither. With no icon anchor no tween starts, and the particles play on every call.
    if (_collectTween.IsActive()) return;
    if (auto* vfx = _onCollectVfx.get()) {
        vfx->node().SetActive(true);
        vfx->Play();
    }
    if (!_iconAnchor) return;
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
