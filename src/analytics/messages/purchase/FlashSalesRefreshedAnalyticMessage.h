/*
 * Notes what caused a new draw of flash-sale offers, as a single string.
 */
#pragma once
#include "analytics/messages/AnalyticRecord.h"

#include <array>
#include <cstdint>
#include <string>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Purchase {

// New flash-sale offers were drawn: "auto", "Advertisement", "Gems" or "familiar_stage".
class FlashSalesRefreshedAnalyticMessage final
    : public AnalyticRecord<FlashSalesRefreshedAnalyticMessage, std::string> {
public:
    static constexpr std::string_view kRecordName = "FlashSalesRefreshedAnalyticMessage";
    static constexpr std::array<std::string_view, 1> kFieldNames{"source"};

    // Takes any string without checking it, so the caller must keep the exact spellings, in which
    // some words start with a capital and others do not.
    explicit FlashSalesRefreshedAnalyticMessage(std::string source) : AnalyticRecord(std::move(source)) {}
    const std::string& source() const { return Get<0>(); }
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Purchase
