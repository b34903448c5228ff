#pragma once
#include "analytics/service/AnalyticEventParams.h"

#include <string>

namespace platform::analytics_sdk {
class ITelemetry;
}

namespace Orchardy::Scripts::Analytics {

// Converts parameter maps into the telemetry SDK's typed parameters. The SDK
// itself is started by the telemetry bootstrap.
class TelemetryAnalyticSender {
public:
    explicit TelemetryAnalyticSender(platform::analytics_sdk::ITelemetry& sdk) : _sdk(sdk) {}

    void Initialize() {}
    void TrackEvent(const std::string& eventName, const AnalyticEventParams& eventParams);
    void SetUserProperty(const std::string& key, const std::string& value);

private:
    platform::analytics_sdk::ITelemetry& _sdk;
};

} // namespace Orchardy::Scripts::Analytics
