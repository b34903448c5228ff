#pragma once
#include "rewards/currency/CurrencyAnalyticMessage.h"

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global {

// Published when gems are spent (the "gems_spent" event), with the gems balance after it.
struct GemsSpentRecord {
    static constexpr std::string_view kRecordName = "GemsSpentAnalyticMessage";
    static constexpr std::string_view kBalanceField = "gems";
};
using GemsSpentAnalyticMessage = CurrencyAnalyticMessage<GemsSpentRecord>;

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global
