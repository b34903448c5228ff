/*
 * Records which milestone was claimed under which config variant, both as integers in the base
 * record.
 */
#pragma once
#include "analytics/messages/AnalyticRecord.h"

#include <array>
#include <cstdint>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent {

// A weekly goals milestone reward was granted; the milestone's position from 0.
class WeeklyGoalsMilestoneClaimedAnalyticMessage final
    : public AnalyticRecord<WeeklyGoalsMilestoneClaimedAnalyticMessage, int32_t, int32_t> {
public:
    static constexpr std::string_view kRecordName = "WeeklyGoalsMilestoneClaimedAnalyticMessage";
    static constexpr std::array<std::string_view, 2> kFieldNames{"configVariant", "index"};

    // The variant comes first, then the position: (2, 0) is the first milestone of variant 2,
    // while (0, 2) compiles as well and names a different one.
    WeeklyGoalsMilestoneClaimedAnalyticMessage(int32_t configVariant, int32_t index)
        : AnalyticRecord(configVariant, index) {}

    int32_t configVariant() const { return Get<0>(); }
    int32_t index() const { return Get<1>(); }
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent
