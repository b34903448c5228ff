#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <utility>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global {

// Published on the global message broker when the update screen is shown; the app's version and the minimum it needs.
class MandatoryUpdateShownAnalyticMessage {
public:
    MandatoryUpdateShownAnalyticMessage(std::string buildVersion, std::string minVersion) : buildVersion_(std::move(buildVersion)), minVersion_(std::move(minVersion)) {}

    const std::string& buildVersion() const { return buildVersion_; }
    const std::string& minVersion() const { return minVersion_; }

    bool operator==(const MandatoryUpdateShownAnalyticMessage&) const = default;
    size_t Hash() const;
    std::string ToString() const;

private:
    std::string buildVersion_;
    std::string minVersion_;
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global

template <>
struct std::hash<Orchardy::Scripts::Analytics::AnalyticMessages::Global::MandatoryUpdateShownAnalyticMessage> {
    size_t operator()(const Orchardy::Scripts::Analytics::AnalyticMessages::Global::MandatoryUpdateShownAnalyticMessage& m) const {
        return m.Hash();
    }
};
