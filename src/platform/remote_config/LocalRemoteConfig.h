#pragma once
#include "platform/remote_config/IRemoteConfig.h"

#include <filesystem>
#include <memory>

namespace platform {
class FrameLoop;
class IUtcClock;
} // namespace platform

namespace platform::remote_config {

// Remote configuration served from a local settings file, with the
// behaviour of a real server: fetches take time on the frame loop, fail
// under the fault switch, are cached between runs in the data folder and
// answered from that cache while it is fresh.
//
// Server values come from `shippedFile` ("assets/platform/remote_config.json"),
// each key overridden by "<dataDir>/remote_config.json" when present. Both
// are read anew at every fetch that reaches the "server"; a file whose text
// is what the last read found is not parsed again (the start checks the
// server, then fetches from it, and the shipped file is large).
class LocalRemoteConfig final : public IRemoteConfig {
public:
    static constexpr const char* kOverrideFile = "remote_config.json";
    static constexpr const char* kCacheFile = "remote_config_cache.json";
    static constexpr int kLongestLatencyMs = 60000;

    LocalRemoteConfig(FrameLoop& loop, const IUtcClock& clock, std::filesystem::path shippedFile, std::filesystem::path dataDir);
    ~LocalRemoteConfig() override;
    LocalRemoteConfig(const LocalRemoteConfig&) = delete;
    LocalRemoteConfig& operator=(const LocalRemoteConfig&) = delete;

    task::Task<DependencyStatus> CheckDependencies(bool fix) override;
    void SetDefaults(std::map<std::string, std::string> defaults) override;
    task::Task<void> Fetch(std::chrono::seconds cacheExpiration) override;
    task::Task<bool> Activate() override;
    ConfigValue GetValue(const std::string& key) const override;
    std::vector<std::string> Keys() const override;
    const FetchInfo& fetchInfo() const override { return info_; }
    FaultSwitch& faults() override { return faults_; }
    // How many times a server file's text was parsed so far.
    int serverParses() const { return serverParses_; }

private:
    using Values = std::map<std::string, std::string>;
    struct ServerSettings {
        int fetchLatencyMs = 300;
        int dependencyCheckMs = 50;
        Values values;
        std::string problem;
    };

    task::Task<void> RunFetch(std::chrono::seconds cacheExpiration);
    task::Task<DependencyStatus> RunCheck(int delayMs, bool unavailable);
    ServerSettings ReadServer() const;
    // The settings each file gave, by file, with the text they came from.
    struct ReadFile {
        std::string text;
        ServerSettings settings;
    };
    const ServerSettings& ReadServerFile(const std::filesystem::path& file, const std::string& text) const;
    void Fail(FetchFailureReason reason, std::string error);
    void LoadCache();
    void SaveCache() const;

    FrameLoop& loop_;
    const IUtcClock& clock_;
    std::filesystem::path shippedFile_;
    std::filesystem::path dataDir_;
    FaultSwitch faults_;
    FetchInfo info_;
    Values defaults_;
    Values fetched_;
    Values active_;
    bool hasFetched_ = false;
    bool fetchedIsActive_ = false;
    task::Task<void> pending_;
    std::shared_ptr<bool> alive_;
    mutable std::map<std::filesystem::path, ReadFile> read_;
    mutable int serverParses_ = 0;
};

} // namespace platform::remote_config
