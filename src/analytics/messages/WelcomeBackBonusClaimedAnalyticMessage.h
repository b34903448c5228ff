/*
 * Pairs the bonus tier with the days the player was away, as a value to compare, hash and print.
 * The two numbers are set together in the constructor and read through the accessors, while
 * std::hash goes through Hash().
 */
#pragma once
#include <cstdint>
#include <cstddef>
#include <functional>
#include <string>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global {

// Published when the welcome-back bonus is claimed.
class WelcomeBackBonusClaimedAnalyticMessage {
public:
    // Both arguments are int32_t, so a swapped pair compiles without complaint.
    WelcomeBackBonusClaimedAnalyticMessage(int32_t tier, int32_t daysAway) : tier_(tier), daysAway_(daysAway) {}

    int32_t tier() const { return tier_; }
    int32_t daysAway() const { return daysAway_; }

    // A field added to the class joins this comparison by itself, but Hash() and ToString() list
    // their fields by hand.
    bool operator==(const WelcomeBackBonusClaimedAnalyticMessage&) const = default;
    size_t Hash() const;
    std::string ToString() const;

private:
    int32_t tier_;
    int32_t daysAway_;
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global

template <>
struct std::hash<Orchardy::Scripts::Analytics::AnalyticMessages::Global::WelcomeBackBonusClaimedAnalyticMessage> {
    size_t operator()(const Orchardy::Scripts::Analytics::AnalyticMessages::Global::WelcomeBackBonusClaimedAnalyticMessage& m) const { return m.Hash(); }
};
