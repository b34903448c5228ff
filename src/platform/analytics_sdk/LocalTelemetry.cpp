/*
 * Turns telemetry calls into records stamped with the time of the call and hands them to the
 * dispatcher, so later batching does not shift their times. The user id and properties are also
 * kept here, where they can be read back at once.
 */
#include "platform/analytics_sdk/LocalTelemetry.h"

#include "platform/core/Clock.h"
#include "platform/core/Log.h"

namespace platform::analytics_sdk {

LocalTelemetry::LocalTelemetry(FrameLoop& loop, const IUtcClock& clock, AnalyticsRecorder& recorder, DispatchSettings settings)
    : clock_(clock), dispatcher_(loop, "Telemetry", settings, recorder) {}

void LocalTelemetry::SetUserId(std::string_view userId) {
    userId_ = std::string(userId);
    dispatcher_.Enqueue({kSdk, RecordKind::UserId, userId_, {}, clock_.UtcNow()});
}

void LocalTelemetry::SetUserProperty(std::string_view key, std::string_view value) {
    // A repeated key overwrites the stored value, yet every call still queues its own record.
    properties_[std::string(key)] = std::string(value);
    dispatcher_.Enqueue({kSdk, RecordKind::UserProperty, std::string(key), {{"value", std::string(value)}}, clock_.UtcNow()});
}

void LocalTelemetry::LogEvent(std::string_view name, std::vector<TelemetryParam> params) {
    if (name.empty()) {
        Log::Error("[Telemetry] event without a name dropped");
        return;
    }
    Params out;
    out.reserve(params.size());
    // Each value is moved out of its variant into a ParamValue; `params` came by value, so the
    // caller does not see it emptied.
    for (auto& p : params) std::visit([&](auto& v) { out.push_back({std::move(p.key), ParamValue(std::move(v))}); }, p.value);
    dispatcher_.Enqueue({kSdk, RecordKind::Event, std::string(name), std::move(out), clock_.UtcNow()});
}

} // namespace platform::analytics_sdk
