#pragma once
#include <cstdint>
#include <string>
#include <utility>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global {

// Published on the global message broker when gems are gained (the "gems_gained" event):
// the amount gained, the balance after it and the cause.
class GemsGainedAnalyticMessage {
public:
    GemsGainedAnalyticMessage(int32_t count, int32_t gems, std::string source) : count_(count), gems_(gems), source_(std::move(source)) {}

    int32_t count() const { return count_; }
    int32_t gems() const { return gems_; }
    const std::string& source() const { return source_; }

    bool operator==(const GemsGainedAnalyticMessage&) const = default;
    std::string ToString() const;

private:
    int32_t count_;
    int32_t gems_;
    std::string source_;
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global
