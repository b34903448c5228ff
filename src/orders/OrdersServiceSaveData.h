#pragma once
#include "core/time/DateTime.h"
#include "rewards/records/PendingRewardData.h"
#include "rewards/records/RewardData.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Orders {

// The record "OrdersService". Missing members read as their defaults; a
// member of the wrong kind makes the whole record unreadable.
struct OrdersServiceSaveData {
    struct Order {
        int32_t orderId = 0;
        int32_t staticOrderId = -1;
        int32_t difficulty = 0;
        // Read from older builds only; always written empty.
        std::optional<Rewards::PendingRewardData> stickerPackReward;
        std::string orderName;
        int32_t overrideCraftTime = -1;
        std::string clientId;
        std::vector<std::string> items;
        int32_t status = 0;
        Core::DateTime statusUpdateTimestamp{};
        bool isSpecial = false;
        std::vector<Rewards::RewardData> extraRewards;

        bool operator==(const Order&) const = default;
    };

    int32_t orderCount = 0;
    std::vector<Order> orders;
    // Every static order id created so far, claimed or not.
    std::vector<int32_t> completedOrders;

    bool operator==(const OrdersServiceSaveData&) const = default;
};

void to_json(nlohmann::json& json, const OrdersServiceSaveData::Order& order);
void from_json(const nlohmann::json& json, OrdersServiceSaveData::Order& order);
void to_json(nlohmann::json& json, const OrdersServiceSaveData& save);
void from_json(const nlohmann::json& json, OrdersServiceSaveData& save);

} // namespace Orchardy::Scripts::Orders
