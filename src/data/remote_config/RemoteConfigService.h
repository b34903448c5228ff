#pragma once
#include "data/remote_config/IRemoteConfigService.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Interfaces.h"
#include "platform/remote_config/ConfigValue.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/task/CancellationTokenSource.h"
#include "platform/task/Task.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace di {
class Resolver;
}
namespace platform {
class FrameLoop;
}
namespace platform::remote_config {
class IRemoteConfig;
}

namespace Orchardy::Scripts::Core {

class TelemetryBootstrapService;

// Fetches and activates the server's values once per run, after the
// telemetry bootstrap is ready, and answers typed lookups in which only
// values from the server count. It goes Loading -> Loaded and never back;
// it reaches Loaded even when fetching or activating fails (reported), so
// the boot goes on with every caller's defaults.
class RemoteConfigService final : public IRemoteConfigService, public di::IInitializable {
public:
    using Interfaces = di::Interfaces<IRemoteConfigService, ILoading>;

    static constexpr int _FETCH_RETRY_DELAY_SECONDS = 2;
    // Failed fetches are retried this many times, well inside the boot's own
    // budget; then the cached values, or the defaults, stand for the run.
    static constexpr int _FETCH_ATTEMPTS = 10;
    static constexpr std::chrono::seconds _RELEASE_CACHE_EXPIRATION = std::chrono::minutes(5);

    struct Options {
        // A development build asks the server on every fetch.
        bool isDevelopmentBuild = false;
        // The loop whose game time paces the retries; the current one when null.
        platform::FrameLoop* loop = nullptr;
    };

    static std::shared_ptr<RemoteConfigService> Create(di::Resolver& resolver);

    // Without a client remote configuration is off: it loads at once and
    // every getter answers the default.
    RemoteConfigService(std::shared_ptr<TelemetryBootstrapService> telemetryBootstrap,
                        std::shared_ptr<platform::remote_config::IRemoteConfig> client, Options options);
    ~RemoteConfigService() override;
    RemoteConfigService(const RemoteConfigService&) = delete;
    RemoteConfigService& operator=(const RemoteConfigService&) = delete;

    // Starts loading; not waited for.
    void Initialize() override;

    const rx::IReadOnlyReactiveProperty<ELoadingState>& loadingState() const override { return _loadingState; }
    bool isAvailable() const { return _isAvailable; }
    std::chrono::seconds cacheExpiration() const;

    bool GetBoolValue(const std::string& key, bool defaultValue) const override;
    int64_t GetLongValue(const std::string& key, int64_t defaultValue) const override;
    double GetDoubleValue(const std::string& key, double defaultValue) const override;
    std::string GetStringValue(const std::string& key, const std::string& defaultValue) const override;
    std::optional<std::string> GetRemoteText(const std::string& key) const override;

private:
    static task::Task<void> LoadAsync(RemoteConfigService* self, task::CancellationToken alive);
    static task::Task<void> FetchAndActivate(RemoteConfigService* self, task::CancellationToken alive);
    static task::Task<bool> TryFetch(RemoteConfigService* self, std::chrono::seconds cacheExpiration);
    std::optional<platform::remote_config::ConfigValue> TryGetRemoteValue(const std::string& key) const;
    void LogNotA(const std::string& key, const std::string& text, const char* type) const;

    rx::ReactiveProperty<ELoadingState> _loadingState{ELoadingState::Loading};
    std::shared_ptr<TelemetryBootstrapService> _telemetryBootstrap;
    std::shared_ptr<platform::remote_config::IRemoteConfig> _client;
    Options _options;
    bool _isAvailable = false;
    bool _started = false;
    task::CancellationTokenSource _alive;
};

} // namespace Orchardy::Scripts::Core
