/*
 * Ties a round number to a balloon id and the time left, kept in the base record as an integer, a
 * nullable string and a double.
 */
#pragma once
#include "analytics/messages/AnalyticRecord.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent {

// A starlight cup round started with the balloon the player picked.
class StarlightCupRoundStartedAnalyticMessage final
    : public AnalyticRecord<StarlightCupRoundStartedAnalyticMessage, int32_t, NullableString, double> {
public:
    static constexpr std::string_view kRecordName = "StarlightCupRoundStartedAnalyticMessage";
    static constexpr std::array<std::string_view, 3> kFieldNames{"round", "balloonId", "timeLeft"};

    StarlightCupRoundStartedAnalyticMessage(int32_t round, NullableString balloonId, double timeLeft)
        : AnalyticRecord(round, std::move(balloonId), timeLeft) {}

    int32_t round() const { return Get<0>(); }
    // Hands out a reference, so it must not be used after the message is gone; copy the id to keep
    // it longer. The type allows null.
    const NullableString& balloonId() const { return Get<1>(); }
    double timeLeft() const { return Get<2>(); }
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent
