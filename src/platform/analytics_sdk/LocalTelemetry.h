/*
 * Keeps the latest user id and properties for reading back, and queues a record of each change and
 * each named event with the dispatcher it owns. The setters update the stored copy first, so what
 * is read here can run ahead of what the recorder has received.
 */
#pragma once
#include "platform/analytics_sdk/DispatchSettings.h"
#include "platform/analytics_sdk/EventDispatcher.h"
#include "platform/analytics_sdk/ITelemetry.h"

#include <map>

namespace platform {
class IUtcClock;
}

namespace platform::analytics_sdk {

class AnalyticsRecorder;

// The local telemetry SDK: records go to `recorder` in batches after the
// configured latency. Records carry sdk "telemetry".
class LocalTelemetry final : public ITelemetry {
public:
    static constexpr const char* kSdk = "telemetry";

    LocalTelemetry(FrameLoop& loop, const IUtcClock& clock, AnalyticsRecorder& recorder, DispatchSettings settings = {});

    void SetUserId(std::string_view userId) override;
    void SetUserProperty(std::string_view key, std::string_view value) override;
    void LogEvent(std::string_view name, std::vector<TelemetryParam> params) override;
    FaultSwitch& faults() override { return dispatcher_.faults(); }

    const std::string& userId() const { return userId_; }
    const std::map<std::string, std::string, std::less<>>& userProperties() const { return properties_; }
    EventDispatcher& dispatcher() { return dispatcher_; }

private:
    // Held by reference and read for each record, so the clock must outlive this object.
    const IUtcClock& clock_;
    EventDispatcher dispatcher_;
    std::string userId_;
    // std::less<> allows lookup by string_view without building a string.
    std::map<std::string, std::string, std::less<>> properties_;
};

} // namespace platform::analytics_sdk
