/*
 * Packs six values about a finished season pass task into the AnalyticRecord base and reads them
 * back through typed getters; the class adds no instance data of its own.
 */
#pragma once
#include "analytics/messages/AnalyticRecord.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent {

// A season pass task was completed; its kind and the pass's state by name.
class SeasonPassTaskCompletedAnalyticMessage final
    : public AnalyticRecord<SeasonPassTaskCompletedAnalyticMessage, NullableString, int32_t, int32_t, bool, bool,
                            NullableString> {
public:
    static constexpr std::string_view kRecordName = "SeasonPassTaskCompletedAnalyticMessage";
    // This list, the template arguments, the constructor and the Get indices share one order:
    // "points" is third, so points() reads Get<2>. A name dropped here would still compile and
    // leave an empty one at the end, because the array size is fixed at 6.
    static constexpr std::array<std::string_view, 6> kFieldNames{"taskType", "goal", "points", "isBonus",
        "isRepeatable", "state"};

    SeasonPassTaskCompletedAnalyticMessage(NullableString taskType, int32_t goal, int32_t points, bool isBonus,
                                           bool isRepeatable, NullableString state)
        : AnalyticRecord(std::move(taskType), goal, points, isBonus, isRepeatable, std::move(state)) {}

    const NullableString& taskType() const { return Get<0>(); }
    int32_t goal() const { return Get<1>(); }
    int32_t points() const { return Get<2>(); }
    bool isBonus() const { return Get<3>(); }
    bool isRepeatable() const { return Get<4>(); }
    const NullableString& state() const { return Get<5>(); }
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent
