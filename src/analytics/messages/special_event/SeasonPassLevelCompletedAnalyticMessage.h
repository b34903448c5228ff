/*
 * Reports one gained level with the source of the points and the pass state, held by position in
 * an AnalyticRecord.
 */
#pragma once
#include "analytics/messages/AnalyticRecord.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent {

// Points raised the season pass level; one record per level gained.
class SeasonPassLevelCompletedAnalyticMessage final
    : public AnalyticRecord<SeasonPassLevelCompletedAnalyticMessage, int32_t, NullableString, NullableString> {
public:
    // The name is a literal, so renaming the class does not change it.
    static constexpr std::string_view kRecordName = "SeasonPassLevelCompletedAnalyticMessage";
    static constexpr std::array<std::string_view, 3> kFieldNames{"level", "source", "state"};

    // A record holds a single level, so a gain of two levels at once takes two records. source and
    // state share a type and can be swapped unnoticed.
    SeasonPassLevelCompletedAnalyticMessage(int32_t level, NullableString source, NullableString state)
        : AnalyticRecord(level, std::move(source), std::move(state)) {}

    int32_t level() const { return Get<0>(); }
    const NullableString& source() const { return Get<1>(); }
    const NullableString& state() const { return Get<2>(); }
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent
