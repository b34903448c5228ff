/*
 * Wraps a star count as a value that can be compared, hashed and printed. Equality and Hash() both
 * rest on stars_, and the std::hash specialization below passes calls on to Hash().
 */
#pragma once
#include <cstdint>
#include <cstddef>
#include <functional>
#include <string>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global {

// Published when the player submits a rating.
class RateUsSubmittedAnalyticMessage {
public:
    // Explicit, so a plain integer does not turn into a message by implicit conversion.
    explicit RateUsSubmittedAnalyticMessage(int32_t stars) : stars_(stars) {}

    int32_t stars() const { return stars_; }

    bool operator==(const RateUsSubmittedAnalyticMessage&) const = default;
    size_t Hash() const;
    std::string ToString() const;

private:
    int32_t stars_;
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global

template <>
struct std::hash<Orchardy::Scripts::Analytics::AnalyticMessages::Global::RateUsSubmittedAnalyticMessage> {
    size_t operator()(const Orchardy::Scripts::Analytics::AnalyticMessages::Global::RateUsSubmittedAnalyticMessage& m) const { return m.Hash(); }
};
