#pragma once
#include "core/time/DateTime.h"
#include "core/time/DateTimeJson.h"

#include <nlohmann/json.hpp>

#include <cstdint>

namespace Orchardy::Scripts::Rewards {

// The record "CurrencyService": both balances of the three fixed storages
// and the moment missed refills are counted from. Event storages are saved
// by their own events.
struct CurrencyServiceSaveData {
    int32_t coinAmount = 0;
    int32_t coinPromisedAmount = 0;
    int32_t gemsAmount = 0;
    int32_t gemsPromisedAmount = 0;
    int32_t energyAmount = 0;
    int32_t energyPromisedAmount = 0;
    Core::DateTime lastEnergyRestoreTime{};

    bool operator==(const CurrencyServiceSaveData&) const = default;

};

// Every member is required. An amount beyond the 32-bit range is held at the
// range's end with a report, never wrapped (2^63 - 1 would read as -1).
void to_json(nlohmann::json& json, const CurrencyServiceSaveData& save);
void from_json(const nlohmann::json& json, CurrencyServiceSaveData& save);

} // namespace Orchardy::Scripts::Rewards
