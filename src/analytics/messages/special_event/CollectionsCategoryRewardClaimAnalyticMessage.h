/*
 * Wraps a single category value in an AnalyticRecord, so that this claim is reported under a
 * record name of its own.
 */
#pragma once
#include "analytics/messages/AnalyticRecord.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent {

// The reward of a completed collection book category was collected.
class CollectionsCategoryRewardClaimAnalyticMessage final
    : public AnalyticRecord<CollectionsCategoryRewardClaimAnalyticMessage, NullableString> {
public:
    static constexpr std::string_view kRecordName = "CollectionsCategoryRewardClaimAnalyticMessage";
    static constexpr std::array<std::string_view, 1> kFieldNames{"itemType"};

    // Being explicit, it keeps a plain NullableString from turning into this record unnoticed
    // where a record is expected.
    explicit CollectionsCategoryRewardClaimAnalyticMessage(NullableString itemType)
        : AnalyticRecord(std::move(itemType)) {}

    // Returns a reference, so copy the value if it has to outlive the record.
    const NullableString& itemType() const { return Get<0>(); }
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent
