#pragma once
#include "platform/rx/IReadOnlyReactiveProperty.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Unit.h"
#include "shop/SupplyOfferData.h"

#include <functional>
#include <memory>
#include <vector>

namespace Orchardy::Scripts::Shop {

// What the merge screen asks of the shop: its flash sales and whether adverts
// can be shown. The shop itself is still to come; without it these features are off.
class IShopService {
public:
    virtual ~IShopService() = default;
    virtual const rx::IReadOnlyReactiveProperty<bool>& isAvailableRx() const = 0;
    virtual const rx::IReadOnlyReactiveProperty<bool>& isRewardAdUnavailableRx() const = 0;
    // The current offers; none while the shop is not available. Generates them on first use.
    virtual std::shared_ptr<const std::vector<SupplyOfferData>> GetFlashSaleOffers() = 0;
    virtual rx::Observable<rx::Unit> onFlashSalesReset() const = 0;
    virtual rx::Observable<SupplyOfferData> onSupplyPurchased() const = 0;
    // Pays and delivers an offer with purchases left (then `onSuccess`); otherwise `onComplete`.
    virtual void TryPurchaseSupply(const SupplyOfferData& offer, std::function<void()> onComplete,
                                   std::function<void()> onSuccess) = 0;
};

} // namespace Orchardy::Scripts::Shop
