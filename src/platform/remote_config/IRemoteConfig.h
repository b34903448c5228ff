#pragma once
#include "platform/remote_config/ConfigValue.h"
#include "platform/remote_config/DependencyStatus.h"
#include "platform/remote_config/FaultSwitch.h"
#include "platform/remote_config/FetchInfo.h"
#include "platform/task/Task.h"

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace platform::remote_config {

// The remote-configuration client: fetch from the server into a cache,
// activate the fetched set, then read values by key with their source.
class IRemoteConfig {
public:
    virtual ~IRemoteConfig() = default;

    // The platform's availability check; `fix` lets it repair what it can.
    virtual task::Task<DependencyStatus> CheckDependencies(bool fix) = 0;

    // In-app defaults: keys the server did not send answer with these, as
    // ValueSource::Default.
    virtual void SetDefaults(std::map<std::string, std::string> defaults) = 0;

    // Fetches into the cache. Inside `cacheExpiration` of the last
    // successful fetch the cache answers without asking the server. The task
    // faults (std::runtime_error) when the fetch failed with an error; a
    // throttled fetch ends normally, and fetchInfo() tells which it was.
    virtual task::Task<void> Fetch(std::chrono::seconds cacheExpiration) = 0;
    // Makes the last fetched values the active ones. True when that changed them.
    virtual task::Task<bool> Activate() = 0;

    virtual ConfigValue GetValue(const std::string& key) const = 0;
    // Keys of the active values and the defaults, sorted.
    virtual std::vector<std::string> Keys() const = 0;
    virtual const FetchInfo& fetchInfo() const = 0;

    virtual FaultSwitch& faults() = 0;
};

} // namespace platform::remote_config
