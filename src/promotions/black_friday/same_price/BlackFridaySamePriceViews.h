#pragma once
#include "promotions/black_friday/market/BlackFridayMarketViews.h"

namespace platform::scene {
class ComponentRegistry;
}

namespace Orchardy::Scripts::Promotions {

// The same-price offer's badge, counting down to the offer's end.
class BlackFridaySamePriceBadge final : public BlackFridayCountdownBadge {
public:
    using BlackFridayCountdownBadge::BlackFridayCountdownBadge;

protected:
    const rx::IReadOnlyReactiveProperty<bool>& flag(IBlackFridayPromotionService& service) const override;
    const Core::TimerV2& timer(IBlackFridayPromotionService& service) const override;
    void ShowWindowEnqueue(IBlackFridayPromotionService& service) const override;
};

bool RegisterBlackFridaySamePriceComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::Promotions
