/*
 * Shows and hides a strip together with the coin craze timer badge inside it. Awake finds the
 * badge; Setup sets it up and then ties the strip's node to its isActiveRx.
 */
#include "events/coin_craze/EventTimerBadgesView.h"

#include "events/coin_craze/CoinCrazeViews.h"

#include "platform/scene/ComponentSettings.h"
#include "platform/scene/NodeLookup.h"

namespace Orchardy::Scripts::SpecialEvents::CoinCraze {

EventTimerBadgesView::EventTimerBadgesView(platform::scene::ComponentSettings& settings)
    : _coinCrazeTimerBadgePath(settings.GetString("coinCrazeTimerBadge", "")) {}

void EventTimerBadgesView::Awake() {
    InnerView::Awake();
    _coinCrazeTimerBadge = platform::scene::FindComponentAt<CoinCrazeTimerBadge>(node(), _coinCrazeTimerBadgePath);
}

void EventTimerBadgesView::Setup() {
    InnerView::Setup();
    _activeSubscription.Dispose();
    CoinCrazeTimerBadge* badge = _coinCrazeTimerBadge.get();
    // Without a badge the strip hides and subscribes to nothing.
    if (!badge) {
        node().SetActive(false);
        return;
    }
    // Comes first so that the subscription below starts from the badge's real state.
    badge->Setup();
    // The strip's own object follows the badge, its current state included.
    _activeSubscription = badge->isActiveRx().Subscribe([this](bool active) { node().SetActive(active); });
    collector().Add(rx::Disposable::Create([this] { _activeSubscription.Dispose(); }));
}

} // namespace Orchardy::Scripts::SpecialEvents::CoinCraze
