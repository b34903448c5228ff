#pragma once
#include "platform/rx/Subject.h"
#include "platform/rx/Unit.h"
#include "platform/store/StoreTypes.h"

namespace platform::store {

// The in-app purchase store as the purchase service sees it. Every answer
// comes later through the streams below, on the main thread, never inside
// the call that asked. A store SDK plugs in by deriving from this and
// emitting on the protected subjects.
class IStore {
public:
    virtual ~IStore() = default;

    virtual const std::string& storeName() const = 0;
    virtual bool isConnected() const = 0;
    virtual void Connect() = 0;
    // Fetches the catalogue entries of `definitions`, trying at most `maxAttempts` times.
    virtual void FetchProducts(const std::vector<ProductDefinition>& definitions, int maxAttempts) = 0;
    // Reports the counts, then hands every pending order to onPurchasePending.
    virtual void FetchPurchases() = 0;
    // Null until the product was fetched.
    virtual const Product* GetProductById(const std::string& id) const = 0;
    virtual void Purchase(const std::string& productId) = 0;
    // Ends a pending order after the game has granted and saved it.
    virtual void Confirm(const Order& order) = 0;

    rx::Observable<rx::Unit> onConnected() const { return connected_; }
    rx::Observable<std::string> onDisconnected() const { return disconnected_; }
    rx::Observable<std::vector<Product>> onProductsFetched() const { return productsFetched_; }
    rx::Observable<ProductFetchFailure> onProductsFetchFailed() const { return productsFetchFailed_; }
    rx::Observable<PurchasesFetchCounts> onPurchasesFetched() const { return purchasesFetched_; }
    rx::Observable<PurchasesFetchFailure> onPurchasesFetchFailed() const { return purchasesFetchFailed_; }
    rx::Observable<Order> onPurchasePending() const { return purchasePending_; }
    rx::Observable<Order> onPurchaseConfirmed() const { return purchaseConfirmed_; }
    rx::Observable<FailedOrder> onPurchaseFailed() const { return purchaseFailed_; }
    rx::Observable<Order> onPurchaseDeferred() const { return purchaseDeferred_; }
    // A confirm the store could not take; the order stays pending.
    rx::Observable<FailedOrder> onConfirmFailed() const { return confirmFailed_; }

protected:
    rx::Subject<rx::Unit> connected_;
    rx::Subject<std::string> disconnected_;
    rx::Subject<std::vector<Product>> productsFetched_;
    rx::Subject<ProductFetchFailure> productsFetchFailed_;
    rx::Subject<PurchasesFetchCounts> purchasesFetched_;
    rx::Subject<PurchasesFetchFailure> purchasesFetchFailed_;
    rx::Subject<Order> purchasePending_;
    rx::Subject<Order> purchaseConfirmed_;
    rx::Subject<FailedOrder> purchaseFailed_;
    rx::Subject<Order> purchaseDeferred_;
    rx::Subject<FailedOrder> confirmFailed_;
};

} // namespace platform::store
