/*
 * Wraps a single integer, the config variant, in a record of one field.
 */
#pragma once
#include "analytics/messages/AnalyticRecord.h"

#include <array>
#include <cstdint>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent {

// The three-star chest of weekly goals was granted.
class WeeklyGoalsGrandPrizeClaimedAnalyticMessage final
    : public AnalyticRecord<WeeklyGoalsGrandPrizeClaimedAnalyticMessage, int32_t> {
public:
    static constexpr std::string_view kRecordName = "WeeklyGoalsGrandPrizeClaimedAnalyticMessage";
    static constexpr std::array<std::string_view, 1> kFieldNames{"configVariant"};

    // explicit keeps a bare integer from turning into this message unasked, which a one-argument
    // constructor would otherwise allow.
    explicit WeeklyGoalsGrandPrizeClaimedAnalyticMessage(int32_t configVariant) : AnalyticRecord(configVariant) {}

    int32_t configVariant() const { return Get<0>(); }
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent
