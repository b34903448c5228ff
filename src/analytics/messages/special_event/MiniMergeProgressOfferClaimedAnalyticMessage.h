/*
 * Reports one claimed row with its track, and supplies the track names that callers can pass to
 * the constructor.
 */
#pragma once
#include "analytics/messages/AnalyticRecord.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent {

// A row reward of the traveler's progress offer was claimed; the row counts from 1.
class MiniMergeProgressOfferClaimedAnalyticMessage final
    : public AnalyticRecord<MiniMergeProgressOfferClaimedAnalyticMessage, NullableString, int32_t, NullableString> {
public:
    // These constants fix the spelling of the two tracks in one place. The constructor does not
    // compare its argument with them, so another text, or null, would be stored as it is.
    static constexpr const char* TRACK_VIP = "vip";
    static constexpr const char* TRACK_FREE = "free";
    static constexpr std::string_view kRecordName = "MiniMergeProgressOfferClaimedAnalyticMessage";
    static constexpr std::array<std::string_view, 3> kFieldNames{"eventId", "row", "track"};

    // The number between the two strings does not protect them: eventId and track can still be
    // swapped without an error.
    MiniMergeProgressOfferClaimedAnalyticMessage(NullableString eventId, int32_t row, NullableString track)
        : AnalyticRecord(std::move(eventId), row, std::move(track)) {}

    const NullableString& eventId() const { return Get<0>(); }
    int32_t row() const { return Get<1>(); }
    const NullableString& track() const { return Get<2>(); }
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent
