#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global {

// Published for each experience reward as its flight starts; the total is
// the level experience before the flight adds anything.
class ProgressXPGainedAnalyticMessage {
public:
    ProgressXPGainedAnalyticMessage(int32_t gainedAmount, int32_t totalAmount)
        : gainedAmount_(gainedAmount), totalAmount_(totalAmount) {}

    int32_t gainedAmount() const { return gainedAmount_; }
    int32_t totalAmount() const { return totalAmount_; }

    bool operator==(const ProgressXPGainedAnalyticMessage&) const = default;
    size_t Hash() const;
    std::string ToString() const;

private:
    int32_t gainedAmount_;
    int32_t totalAmount_;
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global

template <>
struct std::hash<Orchardy::Scripts::Analytics::AnalyticMessages::Global::ProgressXPGainedAnalyticMessage> {
    size_t operator()(const Orchardy::Scripts::Analytics::AnalyticMessages::Global::ProgressXPGainedAnalyticMessage& m) const {
        return m.Hash();
    }
};
