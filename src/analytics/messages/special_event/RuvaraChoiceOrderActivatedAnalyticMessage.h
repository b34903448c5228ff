#pragma once
#include "analytics/messages/AnalyticRecord.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent {

// A reward card of Ruvara's choice order was picked; the order's analytics index (-1 for the fallback)
// and the analytics type of the picked reward.
class RuvaraChoiceOrderActivatedAnalyticMessage final
    : public AnalyticRecord<RuvaraChoiceOrderActivatedAnalyticMessage, int32_t, NullableString> {
public:
    static constexpr std::string_view kRecordName = "RuvaraChoiceOrderActivatedAnalyticMessage";
    static constexpr std::array<std::string_view, 2> kFieldNames{"orderIndex", "chosenRewardType"};

    RuvaraChoiceOrderActivatedAnalyticMessage(int32_t orderIndex, NullableString chosenRewardType)
        : AnalyticRecord(orderIndex, std::move(chosenRewardType)) {}

    int32_t orderIndex() const { return Get<0>(); }
    const NullableString& chosenRewardType() const { return Get<1>(); }
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent
