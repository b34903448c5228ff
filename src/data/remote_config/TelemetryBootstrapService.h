#pragma once
#include "platform/task/CancellationTokenSource.h"
#include "platform/task/CompletionSource.h"
#include "platform/task/Task.h"

#include <functional>
#include <memory>
#include <string>

namespace di {
class Resolver;
}
namespace platform::remote_config {
class IRemoteConfig;
}
namespace platform::crash {
class ICrashReporter;
}
namespace platform::analytics_sdk {
class ITelemetry;
}

namespace Orchardy::Scripts::Core {

// Remote configuration, crash reporting and telemetry share one platform app
// that may be used only after its dependency check. This runs the check,
// gives both SDKs the player's identity and lets waiting services go on.
// Main thread only.
class TelemetryBootstrapService {
public:
    using InitCallback = std::function<void(bool succeeded)>;

    static std::shared_ptr<TelemetryBootstrapService> Create(di::Resolver& resolver);

    // The crash reporter and telemetry are optional: without one, that SDK is
    // simply not told the identity. Without the app nothing can be checked,
    // so every Init fails.
    TelemetryBootstrapService(std::shared_ptr<platform::remote_config::IRemoteConfig> app,
                              std::shared_ptr<platform::crash::ICrashReporter> crashReporter,
                              std::shared_ptr<platform::analytics_sdk::ITelemetry> telemetry);
    ~TelemetryBootstrapService();
    TelemetryBootstrapService(const TelemetryBootstrapService&) = delete;
    TelemetryBootstrapService& operator=(const TelemetryBootstrapService&) = delete;

    // Completes once, on the first successful Init; never fails.
    task::Task<void> WhenReady() const { return _readySource.task(); }
    bool isReady() const { return WhenReady().IsCompletedSuccessfully(); }

    // `onInitSuccess` is called exactly once with the outcome. A failed Init
    // may be followed by another (the analytics service's retry).
    void Init(std::string userId, InitCallback onInitSuccess);

private:
    static task::Task<void> RunInit(TelemetryBootstrapService* self, task::CancellationToken alive,
                                    std::string userId, InitCallback onInitSuccess);
    void Complete(const std::string& userId);

    std::shared_ptr<platform::remote_config::IRemoteConfig> _platform;
    std::shared_ptr<platform::crash::ICrashReporter> _crashReporter;
    std::shared_ptr<platform::analytics_sdk::ITelemetry> _telemetry;
    // The platform app once its check succeeded.
    std::shared_ptr<platform::remote_config::IRemoteConfig> _app;
    task::CompletionSource<void> _readySource;
    task::CancellationTokenSource _alive;
};

} // namespace Orchardy::Scripts::Core
