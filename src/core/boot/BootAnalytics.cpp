/*
 * Times boot steps from Start and passes them to a step log, which hands finished events back to
 * HandleEvent for the device log and telemetry. Configure has to come before Start, which reads
 * the services for the clock, the launch count and the dependency check. Reporting calls first
 * poll that check and then report, both inside Guarded, so an exception ends there. One static
 * State holds it all; without a step log, before Start or after Reset, the reporting calls do
 * nothing.
 */
#include "core/boot/BootAnalytics.h"

#include "core/boot/BootWatchdog.h"
#include "core/boot/ClassName.h"
#include "platform/analytics_sdk/ITelemetry.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/device/Reachability.h"
#include "platform/prefs/IPreferences.h"
#include "platform/remote_config/IRemoteConfig.h"

#include <fmt/format.h>

#include <chrono>
#include <exception>
#include <limits>
#include <memory>
#include <utility>

namespace Orchardy::Scripts::Core {

namespace {

struct State {
    BootAnalytics::Services services;
    std::unique_ptr<BootStepLog> log;
    std::chrono::nanoseconds clockStart{0};
    std::vector<const ILoading*> loopServices;
    std::string line;
    bool isErrorLogged = false;
    std::optional<task::Task<platform::remote_config::DependencyStatus>> dependencyCheck;
};

State& S() {
    static State state;
    return state;
}

// Looked up on each call, so a clock set by Configure takes over from the fallback.
const platform::IMonotonicClock& Clock() {
    static const platform::BootTimeClock fallback;
    return S().services.clock ? *S().services.clock : fallback;
}

// Runs one reporting operation; nothing it throws may reach the boot.
template <typename Operation>
void Guarded(Operation&& operation) {
    try {
        operation();
    } catch (...) {
        try {
            std::rethrow_exception(std::current_exception());
        } catch (const std::exception& e) {
            if (S().isErrorLogged) return;
            // Set before the line is written and cleared by Start and Reset, so each boot can log
            // one reporting error of its own.
            S().isErrorLogged = true;
            platform::Log::Error("[BootAnalytics] reporting failed, boot goes on: {} {}", ClassName::Of(typeid(e)),
                                 e.what());
        } catch (...) {
            if (S().isErrorLogged) return;
            S().isErrorLogged = true;
            platform::Log::Error("[BootAnalytics] reporting failed, boot goes on: unknown error");
        }
    }
}

void AppendValue(std::string& line, const platform::analytics_sdk::TelemetryValue& value) {
    std::visit([&line](const auto& v) { fmt::format_to(std::back_inserter(line), "{}", v); }, value);
}

} // namespace

void BootAnalytics::Configure(Services services) { S().services = services; }

void BootAnalytics::Start() {
    Guarded([] {
        State& s = S();
        s.loopServices.clear();
        s.isErrorLogged = false;
        // NowMs subtracts this moment, so it is taken before the first report needs a time.
        s.clockStart = Clock().SinceBoot();

        const int64_t launch = CountLaunch();
        s.log = std::make_unique<BootStepLog>(launch, &BootAnalytics::HandleEvent);
        // With no reachability service the boot counts as online.
        s.log->SetOnline(!s.services.reachability || s.services.reachability->IsOnline());

        // A check left over from an earlier Start goes first, or its result would mark the new log
        // ready.
        s.dependencyCheck.reset();
        // Nothing waits for the check here; PollBackend picks up its result during later reports.
        if (s.services.remoteConfig) s.dependencyCheck = s.services.remoteConfig->CheckDependencies(false);

        Report(BootStepLog::GATE_START);
    });
}

// Stored and committed at once, so a boot that crashes still counts.
int64_t BootAnalytics::CountLaunch() {
    platform::prefs::IPreferences* prefs = S().services.prefs;
    if (!prefs) return 1;
    // A stored count below zero or at the largest number is damage: the count
    // saturates instead of overflowing.
    const int64_t stored = prefs->GetInt(_LAUNCH_PREF, 0);
    const bool counts = stored >= 0 && stored < std::numeric_limits<int64_t>::max();
    if (!counts) platform::Log::Warning("[BootAnalytics] {} holds {}, which is no launch count; it saturates", _LAUNCH_PREF, stored);
    // A stored 0 gives 1 and 4 gives 5; a negative count such as -3 starts again at 1, and the
    // largest number stays as it is.
    const int64_t launch = counts ? stored + 1 : stored < 0 ? 1 : stored;
    prefs->SetInt(_LAUNCH_PREF, launch);
    prefs->Commit();
    return launch;
}

// Milliseconds since Start, cut down to whole ones: a clock at 5200 ms with a start at 5000 ms
// gives 200.
int64_t BootAnalytics::NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock().SinceBoot() - S().clockStart).count();
}

// Looks at the dependency check without waiting for it and uses its result once. Only Available
// makes the log ready; a failed or cancelled check, or another status, leaves the events waiting
// for MarkReady.
void BootAnalytics::PollBackend() {
    State& s = S();
    if (!s.dependencyCheck || !s.dependencyCheck->IsCompleted()) return;
    const task::Task<platform::remote_config::DependencyStatus> check = std::move(*s.dependencyCheck);
    // Moving the task out leaves the optional filled, so it is emptied by hand; otherwise the next
    // poll would look at a moved-from task.
    s.dependencyCheck.reset();
    if (check.IsFaulted()) {
        (void)check.Exception(); // seen here; the step log simply waits for MarkReady
        return;
    }
    if (check.IsCanceled()) return;
    if (check.Result() == platform::remote_config::DependencyStatus::Available && s.log) s.log->MarkReady();
}

void BootAnalytics::Report(std::string_view step, std::optional<std::string_view> result, int64_t focusMs,
                           int64_t totalBytes, std::optional<std::string_view> reason) {
    if (!S().log) return;
    Guarded([&] {
        // Polled first, so a check that has just completed makes the log ready before it takes
        // this step.
        PollBackend();
        S().log->Report(NowMs(), step, result, focusMs, totalBytes, reason);
    });
}

void BootAnalytics::ReportContentProgress(int64_t downloadedBytes, int64_t totalBytes) {
    if (!S().log) return;
    Guarded([&] {
        PollBackend();
        S().log->ReportContentProgress(NowMs(), downloadedBytes, totalBytes);
    });
}

void BootAnalytics::ReportLoopTick(int64_t loopMs, const std::vector<const ILoading*>& services) {
    if (!S().log) return;
    Guarded([&] {
        PollBackend();
        // The callback below reads this copy, not the caller's list. Only the pointers are copied,
        // so the services must live until the next tick replaces the list or Finish or Reset
        // clears it.
        S().loopServices = services;
        // Passed as a callback, so the pending services are described only if the log asks for it.
        S().log->ReportLoopTick(NowMs(), loopMs, [] { return BootWatchdog::DescribePending(&S().loopServices); });
    });
}

void BootAnalytics::ReportPause(bool isPaused) {
    if (!S().log) return;
    Guarded([&] {
        PollBackend();
        S().log->ReportPause(NowMs(), isPaused);
    });
}

void BootAnalytics::SetStage(std::string_view stage) {
    if (S().log) Guarded([&] { S().log->SetStage(stage, NowMs()); });
}

void BootAnalytics::SetOnline(bool isOnline) {
    if (S().log) S().log->SetOnline(isOnline);
}

void BootAnalytics::NextPass() {
    if (S().log) S().log->NextPass();
}

void BootAnalytics::MarkReady() {
    if (!S().log) return;
    Guarded([] {
        // The answer is known now; without the drop a later poll could mark the log ready a second
        // time.
        S().dependencyCheck.reset();
        S().log->MarkReady();
    });
}

void BootAnalytics::Finish() {
    if (S().log) S().log->Finish();
    // The service pointers go because the services may end after the boot, while the log stays
    // until Reset or the next Start.
    S().loopServices.clear();
}

void BootAnalytics::Reset() {
    State& s = S();
    s.log.reset();
    s.dependencyCheck.reset();
    s.loopServices.clear();
    s.isErrorLogged = false;
}

void BootAnalytics::HandleEvent(std::string_view eventName, const BootStepLog::Params& parameters) {
    // One string is reused for all events, so its memory is kept from one event to the next.
    std::string& line = S().line;
    line.assign("[BootAnalytics] ").append(eventName);
    for (const auto& parameter : parameters) {
        line.append(" ").append(parameter.key).append("=");
        AppendValue(line, parameter.value);
    }
    // The line goes in as an argument, not as the format, so braces in a value are printed as they
    // are. Logging comes before telemetry, so the line is there even if the telemetry call throws.
    platform::Log::Info("{}", line);

    if (platform::analytics_sdk::ITelemetry* telemetry = S().services.telemetry) {
        telemetry->LogEvent(eventName, parameters);
    }
}

} // namespace Orchardy::Scripts::Core
