/*
 * Converts the orders record and its single orders to and from JSON through the free functions
 * nlohmann::json looks up by argument type. Writing emits the full set of keys, while reading
 * overwrites just the fields whose key is present and not null. Defaults therefore come from the
 * struct passed in, so a reader should hand over a freshly constructed one. A value that cannot be
 * converted throws out of the whole read.
 */
#include "orders/OrdersServiceSaveData.h"

#include "core/time/DateTimeJson.h"
#include "platform/json/WholeNumber.h"

#include <stdexcept>

namespace Orchardy::Scripts::Orders {

namespace {
// Null is treated like a missing key, because get_to would throw on a null for a number or string.
template <class T>
void ReadIfPresent(const nlohmann::json& json, const char* key, T& out) {
    auto it = json.find(key);
    if (it != json.end() && !it->is_null()) it->get_to(out);
}
} // namespace

// These keys must match the ones read below: a key renamed on one side alone reads as absent and
// silently leaves the default.
void to_json(nlohmann::json& json, const OrdersServiceSaveData::Order& order) {
    json = nlohmann::json{{"orderId", order.orderId},
                          {"staticOrderId", order.staticOrderId},
                          {"difficulty", order.difficulty},
                          {"stickerPackReward", nullptr},
                          {"orderName", order.orderName},
                          {"overrideCraftTime", order.overrideCraftTime},
                          {"clientId", order.clientId},
                          {"items", order.items},
                          {"status", order.status},
                          {"statusUpdateTimestamp", order.statusUpdateTimestamp},
                          {"isSpecial", order.isSpecial},
                          {"extraRewards", order.extraRewards}};
}

void from_json(const nlohmann::json& json, OrdersServiceSaveData::Order& order) {
    ReadIfPresent(json, "orderId", order.orderId);
    ReadIfPresent(json, "staticOrderId", order.staticOrderId);
    ReadIfPresent(json, "difficulty", order.difficulty);
    // Converted as the contained type and then wrapped, so the optional stays empty for a missing
    // or null key.
    auto pack = json.find("stickerPackReward");
    if (pack != json.end() && !pack->is_null()) order.stickerPackReward = pack->get<Rewards::PendingRewardData>();
    ReadIfPresent(json, "orderName", order.orderName);
    ReadIfPresent(json, "overrideCraftTime", order.overrideCraftTime);
    ReadIfPresent(json, "clientId", order.clientId);
    ReadIfPresent(json, "items", order.items);
    ReadIfPresent(json, "status", order.status);
    ReadIfPresent(json, "statusUpdateTimestamp", order.statusUpdateTimestamp);
    ReadIfPresent(json, "isSpecial", order.isSpecial);
    ReadIfPresent(json, "extraRewards", order.extraRewards);
}

void to_json(nlohmann::json& json, const OrdersServiceSaveData& save) {
    json = nlohmann::json{{"orderCount", save.orderCount}, {"orders", save.orders}, {"completedOrders", save.completedOrders}};
}

void from_json(const nlohmann::json& json, OrdersServiceSaveData& save) {
    // Beyond 32 bits the library would wrap the counter back onto used ids.
    if (auto count = json.find("orderCount"); count != json.end() && !count->is_null()) {
        // A plain conversion would turn 4294967297 into 1. A value that is no whole number fails
        // the read instead of restarting the count at 0.
        const auto held = platform::json::SaturatedWholeNumber<int32_t>(*count);
        if (!held) throw std::invalid_argument("orderCount: " + count->dump() + " is no whole number");
        save.orderCount = *held;
    }
    // Each element goes through the order's from_json above, so one malformed order fails the
    // whole list.
    ReadIfPresent(json, "orders", save.orders);
    ReadIfPresent(json, "completedOrders", save.completedOrders);
}

} // namespace Orchardy::Scripts::Orders
