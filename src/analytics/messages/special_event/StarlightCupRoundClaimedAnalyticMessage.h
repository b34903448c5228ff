/*
 * Holds the round, time left, place, score and result of a claimed round in the base record, with
 * no instance data of its own.
 */
#pragma once
#include "analytics/messages/AnalyticRecord.h"

#include <array>
#include <cstdint>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent {

// A starlight cup round was claimed.
class StarlightCupRoundClaimedAnalyticMessage final
    : public AnalyticRecord<StarlightCupRoundClaimedAnalyticMessage, int32_t, double, int32_t, int32_t, bool> {
public:
    static constexpr std::string_view kRecordName = "StarlightCupRoundClaimedAnalyticMessage";
    static constexpr std::array<std::string_view, 5> kFieldNames{"round", "timeLeft", "place", "score", "isWin"};

    // place and score are both int32_t, so swapping them in a call still compiles; (2, 60.0, 1,
    // 450, true) gives place() 1 and score() 450.
    StarlightCupRoundClaimedAnalyticMessage(int32_t round, double timeLeft, int32_t place, int32_t score, bool isWin)
        : AnalyticRecord(round, timeLeft, place, score, isWin) {}

    int32_t round() const { return Get<0>(); }
    double timeLeft() const { return Get<1>(); }
    int32_t place() const { return Get<2>(); }
    int32_t score() const { return Get<3>(); }
    bool isWin() const { return Get<4>(); }
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent
