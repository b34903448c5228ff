/*
 * Pairs an item's category with its level in one AnalyticRecord, filled once by the constructor
 * and read by index.
 */
#pragma once
#include "analytics/messages/AnalyticRecord.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent {

// The discovery reward of a collection book slot was collected; the item's category and level.
class CollectionsRewardClaimAnalyticMessage final
    : public AnalyticRecord<CollectionsRewardClaimAnalyticMessage, NullableString, int32_t> {
public:
    static constexpr std::string_view kRecordName = "CollectionsRewardClaimAnalyticMessage";
    // Both entries follow the template arguments: "itemType" is the NullableString at 0, "level"
    // the int32_t at 1.
    static constexpr std::array<std::string_view, 2> kFieldNames{"itemType", "level"};

    // Only the string is moved; level is a plain number, for which a move would gain nothing.
    CollectionsRewardClaimAnalyticMessage(NullableString itemType, int32_t level)
        : AnalyticRecord(std::move(itemType), level) {}

    const NullableString& itemType() const { return Get<0>(); }
    int32_t level() const { return Get<1>(); }
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent
