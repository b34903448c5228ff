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

    NLOHMANN_DEFINE_TYPE_INTRUSIVE(CurrencyServiceSaveData, coinAmount, coinPromisedAmount, gemsAmount,
                                   gemsPromisedAmount, energyAmount, energyPromisedAmount, lastEnergyRestoreTime)
};

} // namespace Orchardy::Scripts::Rewards
