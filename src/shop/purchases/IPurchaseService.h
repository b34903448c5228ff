#pragma once
#include "platform/rx/Observable.h"
#include "platform/task/Task.h"
#include "shop/purchases/PurchaseAnalyticData.h"

#include <memory>
#include <string>

namespace Orchardy::Scripts::Shop {

class IRealMoneyDeliveryHandler;
class ISkuAliasProvider;

// The one gateway to the purchase store. A feature calls RealMoneyPurchase
// with its base SKU and grants its bundle when the call resolves true; the
// service saves and confirms the order a frame later.
class IPurchaseService {
public:
    virtual ~IPurchaseService() = default;
    // The store SKU of every granted purchase, in a request or delivered late.
    virtual rx::Observable<std::string> onAnyPurchaseSucceeded() const = 0;
    virtual int purchasesCount() const = 0;
    virtual int GetPurchaseCountInLastDays(int days) const = 0;
    virtual task::Task<bool> RealMoneyPurchase(std::string offerSku, PurchaseAnalyticData purchaseAnalyticData) = 0;
    // The store's price text; "" before the catalogue is fetched or for an unknown product.
    virtual std::string GetPrice(const std::string& productSku) const = 0;
    virtual bool IsOfferPurchased(const std::string& offerSku) const = 0;
    virtual void RegisterDeliveryHandler(std::shared_ptr<IRealMoneyDeliveryHandler> handler) = 0;
    virtual void RegisterSkuAliasProvider(std::shared_ptr<ISkuAliasProvider> provider) = 0;
    // Called by a seller whose grant failed after its request resolved true,
    // before the confirm that follows a frame later.
    virtual void ReportGrantFailed(const std::string& storeSku) = 0;
};

} // namespace Orchardy::Scripts::Shop
