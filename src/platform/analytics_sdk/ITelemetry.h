#pragma once
#include "platform/analytics_sdk/FaultSwitch.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform::analytics_sdk {

// Telemetry takes no booleans: callers send them as text.
using TelemetryValue = std::variant<std::string, int64_t, double>;

struct TelemetryParam {
    std::string key;
    TelemetryValue value;
};

// The telemetry SDK (the analytics side of the crash-reporting and
// remote-configuration platform): logged events, user properties, user id.
class ITelemetry {
public:
    virtual ~ITelemetry() = default;

    virtual void SetUserId(std::string_view userId) = 0;
    virtual void SetUserProperty(std::string_view key, std::string_view value) = 0;
    virtual void LogEvent(std::string_view name, std::vector<TelemetryParam> params) = 0;

    virtual FaultSwitch& faults() = 0;
};

} // namespace platform::analytics_sdk
