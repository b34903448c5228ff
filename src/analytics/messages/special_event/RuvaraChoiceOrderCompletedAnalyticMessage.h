/*
 * Pairs the completed order's index with the type of the chosen reward in one AnalyticRecord.
 */
#pragma once
#include "analytics/messages/AnalyticRecord.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent {

// Ruvara's choice order was completed; values as when it was activated ("unknown" without a pick).
class RuvaraChoiceOrderCompletedAnalyticMessage final
    : public AnalyticRecord<RuvaraChoiceOrderCompletedAnalyticMessage, int32_t, NullableString> {
public:
    static constexpr std::string_view kRecordName = "RuvaraChoiceOrderCompletedAnalyticMessage";
    // These are the same two names, in the same order, as in the activation record, which lets the
    // two be matched by field; change them together.
    static constexpr std::array<std::string_view, 2> kFieldNames{"orderIndex", "chosenRewardType"};

    // The "unknown" text is not filled in here, so the caller has to pass it.
    RuvaraChoiceOrderCompletedAnalyticMessage(int32_t orderIndex, NullableString chosenRewardType)
        : AnalyticRecord(orderIndex, std::move(chosenRewardType)) {}

    int32_t orderIndex() const { return Get<0>(); }
    const NullableString& chosenRewardType() const { return Get<1>(); }
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent
