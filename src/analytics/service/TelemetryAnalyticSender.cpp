/*
 * Forwards events and user properties to the telemetry SDK, which it borrows and which must
 * outlive it. Each event parameter is visited to choose between a number and text, and entries
 * without a value are left out, so an event may arrive with fewer parameters than it was given.
 */
#include "analytics/service/TelemetryAnalyticSender.h"

#include "analytics/service/AnalyticValueText.h"
#include "platform/analytics_sdk/ITelemetry.h"

#include <optional>

namespace Orchardy::Scripts::Analytics {

namespace {

using platform::analytics_sdk::TelemetryValue;

// Telemetry has numbers only for doubles and longs; everything else is text.
struct ToTelemetryValue {
    std::optional<TelemetryValue> operator()(std::monostate) const { return std::nullopt; }
    std::optional<TelemetryValue> operator()(double v) const { return v; }
    std::optional<TelemetryValue> operator()(int64_t v) const { return v; }
    // Without this overload a bool would promote to int32 and go out as "1" or "0".
    std::optional<TelemetryValue> operator()(bool v) const { return AnalyticValueText::Of(v); }
    // A 32-bit 5 is sent as the text "5" but a 64-bit 5 as a number, so changing a parameter's
    // integer width changes its type in telemetry.
    std::optional<TelemetryValue> operator()(int32_t v) const { return std::to_string(v); }
    std::optional<TelemetryValue> operator()(float v) const { return AnalyticValueText::Of(v); }
    std::optional<TelemetryValue> operator()(const std::string& v) const { return v; }
};

} // namespace

void TelemetryAnalyticSender::TrackEvent(const std::string& eventName, const AnalyticEventParams& eventParams) {
    std::vector<platform::analytics_sdk::TelemetryParam> params;
    for (const AnalyticEventParams::Entry& entry : eventParams.entries()) {
        if (auto value = std::visit(ToTelemetryValue{}, entry.value)) params.push_back({entry.key, std::move(*value)});
    }
    _sdk.LogEvent(eventName, std::move(params));
}

void TelemetryAnalyticSender::SetUserProperty(const std::string& key, const std::string& value) {
    _sdk.SetUserProperty(key, value);
}

} // namespace Orchardy::Scripts::Analytics
