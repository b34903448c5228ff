#pragma once
#include "rewards/currency/CurrencyAnalyticMessage.h"

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global {

// Published when coins are spent (the "coins_spent" event), with the coins balance after it.
struct CoinsSpentRecord {
    static constexpr std::string_view kRecordName = "CoinsSpentAnalyticMessage";
    static constexpr std::string_view kBalanceField = "coins";
};
using CoinsSpentAnalyticMessage = CurrencyAnalyticMessage<CoinsSpentRecord>;

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global
