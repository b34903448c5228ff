/*
 * Defines an empty message type whose arrival is the only information it brings.
 */
#pragma once
#include <cstddef>
#include <functional>
#include <string>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global {

// Published once the hard-reset compensation has been granted.
class HardResetRewardsGrantedAnalyticMessage {
public:
    // True for any pair, because there are no members to differ.
    bool operator==(const HardResetRewardsGrantedAnalyticMessage&) const = default;
    size_t Hash() const;
    std::string ToString() const;
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global

template <>
struct std::hash<Orchardy::Scripts::Analytics::AnalyticMessages::Global::HardResetRewardsGrantedAnalyticMessage> {
    // Forwards to Hash, so the result is the same for all instances.
    size_t operator()(const Orchardy::Scripts::Analytics::AnalyticMessages::Global::HardResetRewardsGrantedAnalyticMessage& m) const { return m.Hash(); }
};
