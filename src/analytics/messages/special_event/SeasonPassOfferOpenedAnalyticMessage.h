/*
 * Reports where the offer window was opened from, together with the pass state, as two strings in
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

// The season pass offer window was set up from a placement.
class SeasonPassOfferOpenedAnalyticMessage final
    : public AnalyticRecord<SeasonPassOfferOpenedAnalyticMessage, NullableString, NullableString> {
public:
    static constexpr std::string_view kRecordName = "SeasonPassOfferOpenedAnalyticMessage";
    static constexpr std::array<std::string_view, 2> kFieldNames{"placement", "state"};

    // Both arguments are NullableString, so their order is the only thing that tells them apart; a
    // swapped call compiles and files the state under "placement".
    SeasonPassOfferOpenedAnalyticMessage(NullableString placement, NullableString state)
        : AnalyticRecord(std::move(placement), std::move(state)) {}

    const NullableString& placement() const { return Get<0>(); }
    const NullableString& state() const { return Get<1>(); }
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent
