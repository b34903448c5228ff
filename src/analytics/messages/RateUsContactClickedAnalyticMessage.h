#pragma once
#include <cstddef>
#include <functional>
#include <string>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global {

// Published when the player chooses to contact support from the rate prompt.
class RateUsContactClickedAnalyticMessage {
public:
    bool operator==(const RateUsContactClickedAnalyticMessage&) const = default;
    size_t Hash() const;
    std::string ToString() const;
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global

template <>
struct std::hash<Orchardy::Scripts::Analytics::AnalyticMessages::Global::RateUsContactClickedAnalyticMessage> {
    size_t operator()(const Orchardy::Scripts::Analytics::AnalyticMessages::Global::RateUsContactClickedAnalyticMessage& m) const { return m.Hash(); }
};
