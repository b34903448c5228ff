#pragma once
#include <cstdint>
#include <string>
#include <utility>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global {

// Published on the global message broker when coins are gained (the "coins_gained" event):
// the amount gained, the balance after it and the cause.
class CoinsGainedAnalyticMessage {
public:
    CoinsGainedAnalyticMessage(int32_t count, int32_t coins, std::string source) : count_(count), coins_(coins), source_(std::move(source)) {}

    int32_t count() const { return count_; }
    int32_t coins() const { return coins_; }
    const std::string& source() const { return source_; }

    bool operator==(const CoinsGainedAnalyticMessage&) const = default;
    std::string ToString() const;

private:
    int32_t count_;
    int32_t coins_;
    std::string source_;
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global
