#include "promotions/black_friday/same_price/BlackFridaySamePriceViews.h"

#include "platform/scene/ComponentRegistry.h"
#include "promotions/black_friday/same_price/BlackFridaySamePriceWindow.h"

namespace Orchardy::Scripts::Promotions {

const rx::IReadOnlyReactiveProperty<bool>& BlackFridaySamePriceBadge::flag(IBlackFridayPromotionService& service) const {
    return service.isSamePriceActiveRx();
}

const Core::TimerV2& BlackFridaySamePriceBadge::timer(IBlackFridayPromotionService& service) const {
    return service.samePriceTimer();
}

void BlackFridaySamePriceBadge::ShowWindowEnqueue(IBlackFridayPromotionService& service) const {
    service.ShowSamePriceWindowEnqueue("badge_click");
}

bool RegisterBlackFridaySamePriceComponents(platform::scene::ComponentRegistry& registry) {
    return registry.Register<BlackFridaySamePriceBadge>("BlackFridaySamePriceBadge") &&
           registry.Register<BlackFridaySamePriceWindow>("BlackFridaySamePriceWindow");
}

} // namespace Orchardy::Scripts::Promotions
