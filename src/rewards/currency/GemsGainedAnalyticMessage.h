#pragma once
#include "rewards/currency/CurrencyAnalyticMessage.h"

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global {

// Published when gems are gained (the "gems_gained" event), with the gems balance after it.
struct GemsGainedRecord {
    static constexpr std::string_view kRecordName = "GemsGainedAnalyticMessage";
    static constexpr std::string_view kBalanceField = "gems";
};
using GemsGainedAnalyticMessage = CurrencyAnalyticMessage<GemsGainedRecord>;

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global
