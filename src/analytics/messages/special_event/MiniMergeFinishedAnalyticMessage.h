/*
 * Takes a snapshot of a run at its end in six positional values, a string, two numbers and three
 * flags, which the AnalyticRecord base holds for the accessors.
 */
#pragma once
#include "analytics/messages/AnalyticRecord.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent {

// A traveler run's end was handled, once per calendar event; `eventId` is the config id saved with the run.
class MiniMergeFinishedAnalyticMessage final
    : public AnalyticRecord<MiniMergeFinishedAnalyticMessage, NullableString, int32_t, int32_t, bool, bool, bool> {
public:
    static constexpr std::string_view kRecordName = "MiniMergeFinishedAnalyticMessage";
    // The names keep the order of the template arguments, with the three flags at 3, 4 and 5.
    static constexpr std::array<std::string_view, 6> kFieldNames{"eventId", "stage", "mainLevel", "isCompleted",
        "isTicketBought", "hasUnclaimed"};

    // The flags stand side by side, and so do stage and mainLevel, so a swap within either group
    // compiles. A call with true, false, true means completed, no ticket bought, rewards left
    // unclaimed.
    MiniMergeFinishedAnalyticMessage(NullableString eventId, int32_t stage, int32_t mainLevel, bool isCompleted,
                                     bool isTicketBought, bool hasUnclaimed)
        : AnalyticRecord(std::move(eventId), stage, mainLevel, isCompleted, isTicketBought, hasUnclaimed) {}

    const NullableString& eventId() const { return Get<0>(); }
    int32_t stage() const { return Get<1>(); }
    int32_t mainLevel() const { return Get<2>(); }
    bool isCompleted() const { return Get<3>(); }
    bool isTicketBought() const { return Get<4>(); }
    bool hasUnclaimed() const { return Get<5>(); }
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent
