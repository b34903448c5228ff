#pragma once
#include <cstddef>
#include <functional>
#include <string>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global {

// Published on the global message broker when start-up has finished and
// gameplay begins: seconds the loading took, and seconds spent at the boot gate.
class AppLoadedAnalyticMessage {
public:
    AppLoadedAnalyticMessage(double duration, double gateWait) : duration_(duration), gateWait_(gateWait) {}

    double duration() const { return duration_; }
    double gateWait() const { return gateWait_; }

    // Two not-a-number values count as equal, so a record always equals its copy.
    bool operator==(const AppLoadedAnalyticMessage& other) const;
    size_t Hash() const;
    std::string ToString() const;

private:
    double duration_;
    double gateWait_;
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global

template <>
struct std::hash<Orchardy::Scripts::Analytics::AnalyticMessages::Global::AppLoadedAnalyticMessage> {
    size_t operator()(const Orchardy::Scripts::Analytics::AnalyticMessages::Global::AppLoadedAnalyticMessage& m) const {
        return m.Hash();
    }
};
