/*
 * Holds the values of the claimed message plus one more double, timePerRound, set between timeLeft
 * and place, which moves place, score and isWin up by one index.
 */
#pragma once
#include "analytics/messages/AnalyticRecord.h"

#include <array>
#include <cstdint>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent {

// A starlight cup round was stopped; the seconds it ran and the player's place and score.
class StarlightCupRoundFinishedAnalyticMessage final
    : public AnalyticRecord<StarlightCupRoundFinishedAnalyticMessage, int32_t, double, double, int32_t, int32_t,
                            bool> {
public:
    static constexpr std::string_view kRecordName = "StarlightCupRoundFinishedAnalyticMessage";
    static constexpr std::array<std::string_view, 6> kFieldNames{"round", "timeLeft", "timePerRound", "place",
        "score", "isWin"};

    // Two doubles stand side by side and so do two integers, and the compiler can't catch a swap
    // within either pair. With (2, 3600.0, 45.5, 1, 450, true), timeLeft() is 3600.0 and
    // timePerRound() is 45.5.
    StarlightCupRoundFinishedAnalyticMessage(int32_t round, double timeLeft, double timePerRound, int32_t place,
                                             int32_t score, bool isWin)
        : AnalyticRecord(round, timeLeft, timePerRound, place, score, isWin) {}

    int32_t round() const { return Get<0>(); }
    double timeLeft() const { return Get<1>(); }
    double timePerRound() const { return Get<2>(); }
    int32_t place() const { return Get<3>(); }
    int32_t score() const { return Get<4>(); }
    bool isWin() const { return Get<5>(); }
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent
