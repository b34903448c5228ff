/*
 * Plugs the same-price offer into the shared badge: the base class does the showing, countdown and
 * tap handling, and asks these overrides which flag, timer and window to use.
 */
#pragma once
#include "promotions/black_friday/views/BlackFridayBadges.h"

namespace platform::scene {
class ComponentRegistry;
}

namespace Orchardy::Scripts::Promotions {

// The same-price offer's badge, counting down to the offer's end.
class BlackFridaySamePriceBadge final : public BlackFridayBadgeView {
public:
    using BlackFridayBadgeView::BlackFridayBadgeView;

protected:
    const rx::IReadOnlyReactiveProperty<bool>& flag(IBlackFridayPromotionService& s) const override {
        return s.isSamePriceActiveRx();
    }
    Core::TimerV2& timer(IBlackFridayPromotionService& s) const override { return s.samePriceTimer(); }
    void ShowWindow(IBlackFridayPromotionService& s) const override { s.ShowSamePriceWindowEnqueue("badge_click"); }
};

// Returns true only when both the badge and the window were registered.
bool RegisterBlackFridaySamePriceComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::Promotions
