#pragma once
#include <cstdint>
#include <string>
#include <utility>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global {

// Published on the global message broker when gems are spent (the "gems_spent" event):
// the amount spent, the balance after it and the cause.
class GemsSpentAnalyticMessage {
public:
    GemsSpentAnalyticMessage(int32_t count, int32_t gems, std::string source) : count_(count), gems_(gems), source_(std::move(source)) {}

    int32_t count() const { return count_; }
    int32_t gems() const { return gems_; }
    const std::string& source() const { return source_; }

    bool operator==(const GemsSpentAnalyticMessage&) const = default;
    std::string ToString() const;

private:
    int32_t count_;
    int32_t gems_;
    std::string source_;
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global
