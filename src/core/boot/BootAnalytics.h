#pragma once
#include "core/boot/BootStepLog.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {
class IMonotonicClock;
}
namespace platform::prefs {
class IPreferences;
}
namespace platform::analytics_sdk {
class ITelemetry;
}
namespace platform::remote_config {
class IRemoteConfig;
}
namespace platform::device {
class IReachability;
}

namespace Orchardy::Scripts::Core {

class ILoading;

// Reports every boot step as a "boot_step" event straight to the telemetry
// SDK, long before the game's analytics service exists. Reporting never
// disturbs the boot: every error is caught and only the first one is logged.
class BootAnalytics {
public:
    // Platform services, all optional: without telemetry the events are only
    // logged, without a store the launch counter is not kept, without a
    // dependency check the events wait for MarkReady.
    struct Services {
        platform::prefs::IPreferences* prefs = nullptr;
        platform::analytics_sdk::ITelemetry* telemetry = nullptr;
        platform::remote_config::IRemoteConfig* remoteConfig = nullptr;
        const platform::device::IReachability* reachability = nullptr;
        const platform::IMonotonicClock* clock = nullptr;
    };

    static void Configure(Services services);

    // Counts the launch, starts the step log and reports "gate_start".
    static void Start();
    static void Report(std::string_view step, std::optional<std::string_view> result = std::nullopt,
                       int64_t focusMs = -1, int64_t totalBytes = -1,
                       std::optional<std::string_view> reason = std::nullopt);
    static void ReportContentProgress(int64_t downloadedBytes, int64_t totalBytes);
    static void ReportLoopTick(int64_t loopMs, const std::vector<const ILoading*>& services);
    static void ReportPause(bool isPaused);
    static void SetStage(std::string_view stage);
    static void SetOnline(bool isOnline);
    static void NextPass();
    // The telemetry platform finished starting; queued events go out.
    static void MarkReady();
    static void Finish();

    // Drops the step log; for the app's shutdown and for tests.
    static void Reset();

private:
    static constexpr std::string_view _LAUNCH_PREF = "boot_launch_num";

    static int64_t NowMs();
    static int64_t CountLaunch();
    static void PollBackend();
    static void HandleEvent(std::string_view eventName, const BootStepLog::Params& parameters);
    static void LogReportingError();
};

} // namespace Orchardy::Scripts::Core
