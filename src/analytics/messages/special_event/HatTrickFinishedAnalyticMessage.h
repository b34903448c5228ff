/*
 * Reports how one run ended as two strings and a number, passed by the constructor to the
 * AnalyticRecord base and read by index.
 */
#pragma once
#include "analytics/messages/AnalyticRecord.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent {

// A hat trick run ended, "success" or "timeout", with the stages it completed.
class HatTrickFinishedAnalyticMessage final
    : public AnalyticRecord<HatTrickFinishedAnalyticMessage, NullableString, NullableString, int32_t> {
public:
    static constexpr std::string_view kRecordName = "HatTrickFinishedAnalyticMessage";
    static constexpr std::array<std::string_view, 3> kFieldNames{"configId", "result", "stageReached"};

    // configId and result have the same type, so swapping them compiles. The result text is not
    // checked here, so the caller must supply one of the expected words.
    HatTrickFinishedAnalyticMessage(NullableString configId, NullableString result, int32_t stageReached)
        : AnalyticRecord(std::move(configId), std::move(result), stageReached) {}

    const NullableString& configId() const { return Get<0>(); }
    const NullableString& result() const { return Get<1>(); }
    int32_t stageReached() const { return Get<2>(); }
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent
