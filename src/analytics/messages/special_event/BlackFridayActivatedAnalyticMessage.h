#pragma once
#include "analytics/messages/AnalyticRecord.h"

#include <array>
#include <cstdint>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent {

// The Black Friday stamp card got its size, once per sale; the sale day counts from 1.
class BlackFridayActivatedAnalyticMessage final
    : public AnalyticRecord<BlackFridayActivatedAnalyticMessage, int32_t, int32_t> {
public:
    static constexpr std::string_view kRecordName = "BlackFridayActivatedAnalyticMessage";
    static constexpr std::array<std::string_view, 2> kFieldNames{"cardSize", "day"};

    BlackFridayActivatedAnalyticMessage(int32_t cardSize, int32_t day) : AnalyticRecord(cardSize, day) {}

    int32_t cardSize() const { return Get<0>(); }
    int32_t day() const { return Get<1>(); }
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent
