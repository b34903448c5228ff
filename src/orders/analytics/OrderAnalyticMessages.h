#pragma once
#include <cstdint>
#include <memory>

namespace Orchardy::Scripts::Orders {

class OrderData;

// Published when an order joins the board, with the board's count after it.
struct OrderCreatedAnalyticMessage {
    std::shared_ptr<const OrderData> orderData;
    int32_t totalOrders = 0;
    bool operator==(const OrderCreatedAnalyticMessage&) const = default;
};

// Published each time an order's ingredients become ready.
struct OrderIngredientsReadyAnalyticMessage {
    std::shared_ptr<const OrderData> orderData;
    int32_t totalOrders = 0;
    bool operator==(const OrderIngredientsReadyAnalyticMessage&) const = default;
};

// Published after each claim of an order of the board.
struct OrderCompletedAnalyticMessage {
    std::shared_ptr<const OrderData> orderData;
    int32_t totalOrders = 0;
    bool operator==(const OrderCompletedAnalyticMessage&) const = default;
};

// Published when a brewing of the board's order starts; the pot counts are
// taken after it started.
struct OrderBrewingAnalyticMessage {
    std::shared_ptr<const OrderData> orderData;
    int32_t totalOrders = 0;
    // Unlocked pots with no running countdown.
    int32_t freeCauldrons = 0;
    // Unlocked pots.
    int32_t totalCauldrons = 0;
    bool operator==(const OrderBrewingAnalyticMessage&) const = default;
};

// Published when a storage slot is bought; the count is the bought slot's index.
struct StorageCellUnlockedAnalyticMessage {
    int32_t cellsUnlocked = 0;
    bool operator==(const StorageCellUnlockedAnalyticMessage&) const = default;
};

} // namespace Orchardy::Scripts::Orders
