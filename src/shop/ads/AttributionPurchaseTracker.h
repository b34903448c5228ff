#pragma once
#include "shop/purchases/IPurchaseAttribution.h"

#include <memory>
#include <string>

namespace platform::attribution {
class IAttribution;
}

namespace Orchardy::Scripts::Shop {

// Sends granted purchases of the Google Play store to the attribution SDK,
// under the key the ad settings hold (the same the mediation gets). Other
// stores' purchases are not attributed. Never throws.
class AttributionPurchaseTracker final : public IPurchaseAttribution {
public:
    AttributionPurchaseTracker(std::shared_ptr<platform::attribution::IAttribution> sdk, std::string apiKey);

    void Track(const platform::store::Product* product, const std::string& unifiedReceipt,
               const std::string& transactionId) override;

private:
    std::shared_ptr<platform::attribution::IAttribution> _sdk;
    std::string _apiKey;
};

} // namespace Orchardy::Scripts::Shop
