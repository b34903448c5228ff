/*
 * Keeps the player level of a completed hard reset in a small value type with equality, a hash and
 * a text form.
 */
#pragma once
#include <cstdint>
#include <cstddef>
#include <functional>
#include <string>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global {

// Published when the hard-reset flow completes, with the player level at that moment.
class HardResetActivatedAnalyticMessage {
public:
    // The level is stored as given, with no range check; explicit keeps a plain number from
    // converting into a message.
    explicit HardResetActivatedAnalyticMessage(int32_t level) : level_(level) {}

    int32_t level() const { return level_; }

    bool operator==(const HardResetActivatedAnalyticMessage&) const = default;
    size_t Hash() const;
    std::string ToString() const;

private:
    int32_t level_;
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global

template <>
struct std::hash<Orchardy::Scripts::Analytics::AnalyticMessages::Global::HardResetActivatedAnalyticMessage> {
    size_t operator()(const Orchardy::Scripts::Analytics::AnalyticMessages::Global::HardResetActivatedAnalyticMessage& m) const { return m.Hash(); }
};
