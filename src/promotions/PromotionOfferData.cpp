/*
 * Fills an offer from JSON and tells whether it has what a sale needs, a SKU and a reward.
 */
#include "promotions/PromotionOfferData.h"

#include "shop/purchases/JsonFields.h"
#include "shop/purchases/RewardJson.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::Promotions {

bool PromotionOfferData::IsValid() const { return !Shop::JsonFields::IsBlank(skuBase) && !rewards.empty(); }

void from_json(const nlohmann::json& j, PromotionOfferData& d) {
    // Reset first, so a reused target keeps no old rewards when the key is absent.
    d = {};
    if (!j.is_object()) throw nlohmann::json::type_error::create(302, "an offer is not an object", &j);
    d.skuBase = Shop::JsonFields::TextAt(j, "skuBase");
    // Without "rewards" the list stays empty and IsValid turns the offer down.
    if (const nlohmann::json* rewards = Shop::JsonFields::Field(j, "rewards")) {
        if (!rewards->is_array()) throw nlohmann::json::type_error::create(302, "rewards is not an array", &j);
        d.rewards = Shop::RewardJson::ToRewards(*rewards);
    }
}

} // namespace Orchardy::Scripts::Promotions
