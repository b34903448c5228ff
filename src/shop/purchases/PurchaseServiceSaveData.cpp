/*
 * Converts the purchase record to and from JSON through the free functions that nlohmann::json
 * finds by argument-dependent lookup; writer and reader must keep the same three keys.
 */
#include "shop/purchases/PurchaseServiceSaveData.h"

#include "core/time/DateTimeJson.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::Shop {

void to_json(nlohmann::json& j, const PurchaseServiceSaveData& data) {
    j = nlohmann::json{{"purchasedOffers", data.purchasedOffers},
                       {"purchaseDates", data.purchaseDates},
                       {"grantedTransactions", data.grantedTransactions}};
}

void from_json(const nlohmann::json& j, PurchaseServiceSaveData& data) {
    // Resetting first leaves a list empty when its key is absent or null, instead of keeping old
    // entries; a value of the wrong type still throws.
    data = {};
    if (auto it = j.find("purchasedOffers"); it != j.end() && !it->is_null()) it->get_to(data.purchasedOffers);
    if (auto it = j.find("purchaseDates"); it != j.end() && !it->is_null()) it->get_to(data.purchaseDates);
    if (auto it = j.find("grantedTransactions"); it != j.end() && !it->is_null()) it->get_to(data.grantedTransactions);
}

} // namespace Orchardy::Scripts::Shop
