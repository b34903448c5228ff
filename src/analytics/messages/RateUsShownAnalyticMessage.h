#pragma once
#include <cstdint>
#include <cstddef>
#include <functional>
#include <string>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global {

// Published when the rate prompt is shown: the number of shows so far, this one included.
class RateUsShownAnalyticMessage {
public:
    explicit RateUsShownAnalyticMessage(int32_t showNumber) : showNumber_(showNumber) {}

    int32_t showNumber() const { return showNumber_; }

    bool operator==(const RateUsShownAnalyticMessage&) const = default;
    size_t Hash() const;
    std::string ToString() const;

private:
    int32_t showNumber_;
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global

template <>
struct std::hash<Orchardy::Scripts::Analytics::AnalyticMessages::Global::RateUsShownAnalyticMessage> {
    size_t operator()(const Orchardy::Scripts::Analytics::AnalyticMessages::Global::RateUsShownAnalyticMessage& m) const { return m.Hash(); }
};
