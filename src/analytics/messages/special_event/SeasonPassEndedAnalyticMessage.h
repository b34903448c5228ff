/*
 * Sums up a finished season in seven positional values that travel from the constructor through
 * the AnalyticRecord base to the accessors.
 */
#pragma once
#include "analytics/messages/AnalyticRecord.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent {

// The season expired; its level, points and the tasks and endless rewards it counted.
class SeasonPassEndedAnalyticMessage final
    : public AnalyticRecord<SeasonPassEndedAnalyticMessage, int32_t, int32_t, NullableString, int32_t, int32_t,
                            int32_t, int32_t> {
public:
    static constexpr std::string_view kRecordName = "SeasonPassEndedAnalyticMessage";
    // The size of 7 has to match the template arguments. std::array accepts fewer names than its
    // size and leaves the rest empty, so a forgotten name does not fail at this line.
    static constexpr std::array<std::string_view, 7> kFieldNames{"level", "pointsTotal", "state", "tasksDaily",
        "tasksBonus", "tasksRepeatable", "endlessClaimed"};

    // The state string splits the numbers into two groups, level and points before it, four
    // counters after it. Within a group the compiler can't notice a wrong order.
    SeasonPassEndedAnalyticMessage(int32_t level, int32_t pointsTotal, NullableString state, int32_t tasksDaily,
                                   int32_t tasksBonus, int32_t tasksRepeatable, int32_t endlessClaimed)
        : AnalyticRecord(level, pointsTotal, std::move(state), tasksDaily, tasksBonus, tasksRepeatable,
                         endlessClaimed) {}

    int32_t level() const { return Get<0>(); }
    int32_t pointsTotal() const { return Get<1>(); }
    const NullableString& state() const { return Get<2>(); }
    int32_t tasksDaily() const { return Get<3>(); }
    int32_t tasksBonus() const { return Get<4>(); }
    int32_t tasksRepeatable() const { return Get<5>(); }
    int32_t endlessClaimed() const { return Get<6>(); }
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent
