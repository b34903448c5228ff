#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace platform::store {

enum class ProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };

struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::Consumable;
};

struct ProductMetadata {
    std::string localizedPriceString;
    std::string localizedTitle;
    std::string localizedDescription;
    std::string isoCurrencyCode;
    double localizedPrice = 0;
};

struct Product {
    ProductDefinition definition;
    ProductMetadata metadata;
    bool availableToPurchase = true;
};

struct CartItem {
    Product product;
    int quantity = 1;
};

// One purchase at the store. Paid orders stay pending until the game confirms them.
struct Order {
    std::vector<CartItem> cartItems;
    std::string transactionId;
    // JSON: {"Store": <store name>, "TransactionID": ..., "Payload": <JSON text>}.
    std::string receipt;

    // The product id of the first cart item; empty for an order without one.
    const std::string& productId() const;
};

enum class PurchaseFailureReason {
    Unknown = 0,
    UserCancelled = 1,
    PaymentDeclined = 2,
    ProductUnavailable = 3,
    DuplicateTransaction = 4,
    StoreUnavailable = 5,
    ExistingPurchasePending = 6,
};
std::string_view ToString(PurchaseFailureReason reason);

struct FailedOrder {
    Order order;
    PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
    std::string details;
};

struct ProductFetchFailure {
    std::string reason;
    std::vector<ProductDefinition> failedDefinitions;
};

struct PurchasesFetchCounts {
    int pending = 0;
    int confirmed = 0;
    int deferred = 0;
};

struct PurchasesFetchFailure {
    std::string reason;
    std::string message;
};

} // namespace platform::store
