#pragma once
#include "rewards/currency/CurrencyAnalyticMessage.h"

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global {

// Published when coins are gained (the "coins_gained" event), with the coins balance after it.
struct CoinsGainedRecord {
    static constexpr std::string_view kRecordName = "CoinsGainedAnalyticMessage";
    static constexpr std::string_view kBalanceField = "coins";
};
using CoinsGainedAnalyticMessage = CurrencyAnalyticMessage<CoinsGainedRecord>;

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global
