/*
 * Runs the platform's dependency check and, when it passes, hands the player's identity to the
 * SDKs that are present and releases the services waiting on WhenReady. Each Init starts its own
 * RunInit coroutine, which reports through the callback; only Complete finishes the ready task. A
 * failed attempt leaves that task pending, so a later Init can still release the waiters.
 */
#include "data/remote_config/TelemetryBootstrapService.h"

#include "core/boot/BootAnalytics.h"
#include "core/boot/BootDiagnostics.h"
#include "platform/analytics_sdk/ITelemetry.h"
#include "platform/core/Log.h"
#include "platform/crash/ICrashReporter.h"
#include "platform/di/Resolver.h"
#include "platform/remote_config/IRemoteConfig.h"
#include "platform/task/Forget.h"

#include <exception>

namespace Orchardy::Scripts::Core {

using platform::remote_config::DependencyStatus;

std::shared_ptr<TelemetryBootstrapService> TelemetryBootstrapService::Create(di::Resolver& resolver) {
    // Optional here: its platform clients (what a platform may lack).
    return std::make_shared<TelemetryBootstrapService>(resolver.TryResolve<platform::remote_config::IRemoteConfig>(),
                                                       resolver.TryResolve<platform::crash::ICrashReporter>(),
                                                       resolver.TryResolve<platform::analytics_sdk::ITelemetry>());
}

TelemetryBootstrapService::TelemetryBootstrapService(std::shared_ptr<platform::remote_config::IRemoteConfig> app,
                                                     std::shared_ptr<platform::crash::ICrashReporter> crashReporter,
                                                     std::shared_ptr<platform::analytics_sdk::ITelemetry> telemetry)
    : _platform(std::move(app)), _crashReporter(std::move(crashReporter)), _telemetry(std::move(telemetry)) {}

// A check still running must not call back into a destroyed service.
TelemetryBootstrapService::~TelemetryBootstrapService() { _alive.Cancel(); }

void TelemetryBootstrapService::Init(std::string userId, InitCallback onInitSuccess) {
    task::Forget(RunInit(this, _alive.Token(), std::move(userId), std::move(onInitSuccess)));
}

// The user id and callback are taken by value because Init returns while the check may still be
// running. The token is a copy as well, so it can be asked after `self` is gone.
task::Task<void> TelemetryBootstrapService::RunInit(TelemetryBootstrapService* self, task::CancellationToken alive,
                                                    std::string userId, InitCallback onInitSuccess) {
    auto answer = [&onInitSuccess](bool succeeded) {
        if (onInitSuccess) onInitSuccess(succeeded);
    };
    if (!self->_platform) {
        platform::Log::Error("[TelemetryBootstrap] no platform app: the dependency check cannot run");
        answer(false);
        co_return;
    }
    DependencyStatus status = DependencyStatus::UnavailableOther;
    try {
        status = co_await self->_platform->CheckDependencies(true);
    } catch (const std::exception& error) {
        // If the service was destroyed during the check, the coroutine ends without calling the
        // callback.
        if (alive.IsCancellationRequested()) co_return;
        platform::Log::Error("[TelemetryBootstrap] the dependency check did not complete: {}", error.what());
        answer(false);
        co_return;
    }
    if (alive.IsCancellationRequested()) co_return;
    bool succeeded = false;
    try {
        if (status != DependencyStatus::Available) {
            platform::Log::Error("[TelemetryBootstrap] could not resolve all dependencies: {}",
                                 platform::remote_config::ToString(status));
        } else {
            // `succeeded` turns true only after Complete returns, so an exception thrown inside it
            // is logged and answered as a failure, just like a status other than Available.
            self->Complete(userId);
            succeeded = true;
        }
    } catch (const std::exception& error) {
        platform::Log::Error("[TelemetryBootstrap] initialisation failed: {}", error.what());
    }
    // Outside the guard: a throwing callback must not be answered a second time.
    answer(succeeded);
}

// The order matters: both SDKs get the identity before analytics is marked ready and the waiters
// are released. If an SDK call throws, neither of those last two steps happens.
void TelemetryBootstrapService::Complete(const std::string& userId) {
    _app = _platform;
    if (_crashReporter) {
        _crashReporter->SetUserId(userId);
        _crashReporter->SetReportUncaughtExceptionsAsFatal(true);
    }
    if (_telemetry) {
        _telemetry->SetUserId(userId);
        _telemetry->SetUserProperty("game_user_id", userId);
        _telemetry->SetUserProperty("cloud_player_id", BootDiagnostics::cloudPlayerId());
    }
    BootAnalytics::MarkReady();
    // The Try form allows for another successful Init: the identity is set again, while the ready
    // task, already complete, stays as it is.
    _readySource.TrySetResult();
}

} // namespace Orchardy::Scripts::Core
