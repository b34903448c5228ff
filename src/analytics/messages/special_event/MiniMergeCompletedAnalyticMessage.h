#pragma once
#include "analytics/messages/AnalyticRecord.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent {

// A traveler run's completed card was first shown; `eventId` is the run's config id, null without a config.
class MiniMergeCompletedAnalyticMessage final
    : public AnalyticRecord<MiniMergeCompletedAnalyticMessage, NullableString, double, bool> {
public:
    static constexpr std::string_view kRecordName = "MiniMergeCompletedAnalyticMessage";
    static constexpr std::array<std::string_view, 3> kFieldNames{"eventId", "hoursFromStart", "isTicketBought"};

    MiniMergeCompletedAnalyticMessage(NullableString eventId, double hoursFromStart, bool isTicketBought)
        : AnalyticRecord(std::move(eventId), hoursFromStart, isTicketBought) {}

    const NullableString& eventId() const { return Get<0>(); }
    double hoursFromStart() const { return Get<1>(); }
    bool isTicketBought() const { return Get<2>(); }
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent
