#pragma once
#include <string>

namespace Orchardy::Scripts::Shop {

// A feature that sells for real money and can grant a purchase of its SKUs
// that the store hands over outside a request (bought while the app was
// closed, approved later, or lost before its confirm).
class IRealMoneyDeliveryHandler {
public:
    virtual ~IRealMoneyDeliveryHandler() = default;
    virtual bool OwnsSku(const std::string& sku) = 0;
    // True only when the bundle's rewards reached the reward service; false
    // leaves the store order pending, to be offered again.
    virtual bool GrantLateDelivery(const std::string& sku) = 0;
};

} // namespace Orchardy::Scripts::Shop
