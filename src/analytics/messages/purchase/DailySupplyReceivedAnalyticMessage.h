#pragma once
#include "analytics/messages/AnalyticRecord.h"

#include <array>
#include <cstdint>
#include <string>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Purchase {

// A daily supply slot was paid: the name of its purchase type.
class DailySupplyReceivedAnalyticMessage final
    : public AnalyticRecord<DailySupplyReceivedAnalyticMessage, std::string> {
public:
    static constexpr std::string_view kRecordName = "DailySupplyReceivedAnalyticMessage";
    static constexpr std::array<std::string_view, 1> kFieldNames{"type"};

    explicit DailySupplyReceivedAnalyticMessage(std::string type) : AnalyticRecord(std::move(type)) {}
    const std::string& type() const { return Get<0>(); }
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Purchase
