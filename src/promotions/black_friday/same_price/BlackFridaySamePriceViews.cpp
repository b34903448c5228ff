/*
 * Registers the same-price badge and window with the component registry under their string names;
 * && stops at the first failure, so a refused badge leaves the window unregistered.
 */
#include "promotions/black_friday/same_price/BlackFridaySamePriceViews.h"

#include "platform/scene/ComponentRegistry.h"
#include "promotions/black_friday/same_price/BlackFridaySamePriceWindow.h"

namespace Orchardy::Scripts::Promotions {

bool RegisterBlackFridaySamePriceComponents(platform::scene::ComponentRegistry& registry) {
    return registry.Register<BlackFridaySamePriceBadge>("BlackFridaySamePriceBadge") &&
           registry.Register<BlackFridaySamePriceWindow>("BlackFridaySamePriceWindow");
}

} // namespace Orchardy::Scripts::Promotions
