#pragma once
#include "core/time/DateTime.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace Orchardy::Scripts::Shop {

// Saved as "PurchaseService": every granted purchase (store SKU and server
// time, never trimmed) and the ids of the last granted transactions, which
// keep a redelivered order from being granted twice.
struct PurchaseServiceSaveData {
    std::vector<std::string> purchasedOffers;
    std::vector<Core::DateTime> purchaseDates;
    std::vector<std::string> grantedTransactions;
};

void to_json(nlohmann::json& j, const PurchaseServiceSaveData& data);
void from_json(const nlohmann::json& j, PurchaseServiceSaveData& data);

} // namespace Orchardy::Scripts::Shop
