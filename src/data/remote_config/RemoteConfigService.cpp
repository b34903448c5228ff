/*
 * Loads the server's values in one background coroutine and answers lookups from the client's
 * active set. Initialize starts LoadAsync, which waits for the telemetry bootstrap, runs the fetch
 * attempts, activates the result and then publishes Loaded. Lookups go through TryGetRemoteValue,
 * which stays closed until `_isAvailable` is set, so a getter called early gives the caller's
 * default. Destruction cancels `_alive`, the token the load watches.
 */
#include "data/remote_config/RemoteConfigService.h"

#include "data/remote_config/TelemetryBootstrapService.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/remote_config/IRemoteConfig.h"
#include "platform/task/Forget.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/Waits.h"
#include "core/reporting/DebugExtension.h"

#include <fmt/format.h>

#include <exception>

namespace Orchardy::Scripts::Core {

using platform::remote_config::ConfigValue;
using platform::remote_config::FetchFailureReason;
using platform::remote_config::FetchStatus;
using platform::remote_config::ValueSource;

std::shared_ptr<RemoteConfigService> RemoteConfigService::Create(di::Resolver& resolver) {
    Options options;
#ifndef NDEBUG
    options.isDevelopmentBuild = true;
#endif
    // Optional here: its platform clients (what a platform may lack).
    return std::make_shared<RemoteConfigService>(resolver.Resolve<TelemetryBootstrapService>(),
                                                 resolver.TryResolve<platform::remote_config::IRemoteConfig>(),
                                                 options);
}

RemoteConfigService::RemoteConfigService(std::shared_ptr<TelemetryBootstrapService> telemetryBootstrap,
                                         std::shared_ptr<platform::remote_config::IRemoteConfig> client,
                                         Options options)
    : _telemetryBootstrap(std::move(telemetryBootstrap)), _client(std::move(client)), _options(options) {}

// A load still waiting must not resume into a destroyed service.
RemoteConfigService::~RemoteConfigService() { _alive.Cancel(); }

// Zero in a development build and 300 seconds otherwise; FetchAndActivate reads it once and uses
// it for all its attempts.
std::chrono::seconds RemoteConfigService::cacheExpiration() const {
    return _options.isDevelopmentBuild ? std::chrono::seconds::zero() : _RELEASE_CACHE_EXPIRATION;
}

void RemoteConfigService::Initialize() {
    if (_started) return;
    // Set before the load starts, so a further call, even one made while the load is running, does
    // not start a second one.
    _started = true;
    task::Forget(LoadAsync(this, _alive.Token()));
}

// Static, with the token held by value in the coroutine: after each wait here the token is asked
// first, and `self` is touched only if the service still exists.
task::Task<void> RemoteConfigService::LoadAsync(RemoteConfigService* self, task::CancellationToken alive) {
    if (!self->_client || !self->_telemetryBootstrap) {
        platform::Log::Warning("[RemoteConfig] no remote-configuration client: every key reads its default");
        self->_loadingState.SetValue(ELoadingState::Loaded);
        co_return;
    }
    try {
        // This wait has no time limit: until some Init of the bootstrap succeeds, the state stays
        // Loading.
        co_await self->_telemetryBootstrap->WhenReady();
        if (alive.IsCancellationRequested()) co_return;
        co_await FetchAndActivate(self, alive);
        if (alive.IsCancellationRequested()) co_return;
        // Must come before Loaded is published, or an observer reading a key at that moment would
        // still get its default. An exception skips this line, so after a failed activation the
        // getters keep to the defaults although the state becomes Loaded.
        self->_isAvailable = true;
    } catch (const task::OperationCanceledException&) {
        // The service or the bootstrap went away with the run; nobody waits any more.
        co_return;
    } catch (const std::exception& error) {
        if (alive.IsCancellationRequested()) co_return;
        // Holding the boot for good helps nobody: go on with the callers' defaults.
        DebugExtension::ReportErrorAsException(fmt::format("RemoteConfig load failed: {}", error.what()));
    }
    self->_loadingState.SetValue(ELoadingState::Loaded);
}

task::Task<void> RemoteConfigService::FetchAndActivate(RemoteConfigService* self, task::CancellationToken alive) {
    const std::chrono::seconds expiration = self->cacheExpiration();
    for (int attempt = 1; !co_await TryFetch(self, expiration); ++attempt) {
        // Checked after a failed fetch and before the delay: ten failures mean ten fetches and
        // nine waits, 18 seconds of delay in all. It breaks instead of throwing so that Activate
        // still runs and values cached earlier can count.
        if (attempt >= _FETCH_ATTEMPTS) {
            platform::Log::Error("RemoteConfig: no usable answer after {} attempts; the cached values or the defaults "
                                 "stand for this run",
                                 attempt);
            break;
        }
        co_await task::Delay(_FETCH_RETRY_DELAY_SECONDS * 1000, alive, task::DelayType::Scaled, self->_options.loop);
    }
    // What activation changed does not matter: the active set is what counts.
    (void)co_await self->_client->Activate();
}

task::Task<bool> RemoteConfigService::TryFetch(RemoteConfigService* self, std::chrono::seconds cacheExpiration) {
    try {
        co_await self->_client->Fetch(cacheExpiration);
    } catch (const std::exception& error) {
        platform::Log::Warning("RemoteConfig fetch failed, retrying. Exception: {}", error.what());
        co_return false;
    }
    // A fetch that ends without an exception may still have failed, so the outcome is taken from
    // the client's own record.
    const auto& info = self->_client->fetchInfo();
    // Throttled: the server keeps the cached values, which are fresh enough.
    co_return info.lastFetchStatus == FetchStatus::Success || info.failureReason == FetchFailureReason::Throttled;
}

// The one gate for all getters. `_isAvailable` also guards `_client`, which may be null: the flag
// is set only on the path where a client exists. A value from any other source is dropped, as it
// would otherwise win over the default the caller passed.
std::optional<ConfigValue> RemoteConfigService::TryGetRemoteValue(const std::string& key) const {
    if (!_isAvailable) return std::nullopt;
    ConfigValue value = _client->GetValue(key);
    if (value.source() != ValueSource::Remote) return std::nullopt;
    return value;
}

void RemoteConfigService::LogNotA(const std::string& key, const std::string& text, const char* type) const {
    platform::Log::Error("RemoteConfig key '{}' has value '{}' that is not a {}. Default is used.", key, text, type);
}

// A missing value gives the default silently; one that does not parse gives it with an error in
// the log. The long and double getters work the same way.
bool RemoteConfigService::GetBoolValue(const std::string& key, bool defaultValue) const {
    auto value = TryGetRemoteValue(key);
    if (!value) return defaultValue;
    if (auto parsed = value->AsBool()) return *parsed;
    LogNotA(key, value->AsString(), "bool");
    return defaultValue;
}

int64_t RemoteConfigService::GetLongValue(const std::string& key, int64_t defaultValue) const {
    auto value = TryGetRemoteValue(key);
    if (!value) return defaultValue;
    if (auto parsed = value->AsLong()) return *parsed;
    LogNotA(key, value->AsString(), "long");
    return defaultValue;
}

double RemoteConfigService::GetDoubleValue(const std::string& key, double defaultValue) const {
    auto value = TryGetRemoteValue(key);
    if (!value) return defaultValue;
    if (auto parsed = value->AsDouble()) return *parsed;
    LogNotA(key, value->AsString(), "double");
    return defaultValue;
}

// Nothing is parsed here, so any text the server sent is returned, an empty one included.
std::string RemoteConfigService::GetStringValue(const std::string& key, const std::string& defaultValue) const {
    auto value = TryGetRemoteValue(key);
    return value ? value->AsString() : defaultValue;
}

std::optional<std::string> RemoteConfigService::GetRemoteText(const std::string& key) const {
    auto value = TryGetRemoteValue(key);
    if (!value) return std::nullopt;
    return value->AsString();
}

} // namespace Orchardy::Scripts::Core
