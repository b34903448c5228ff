#pragma once
#include <optional>
#include <string>

namespace platform::remote_config {

// Faults of the configuration server, switched by tests and the debug
// console. They apply to fetches and checks started while they are set.
struct FaultSwitch {
    // Fetches fail with an error, as with no network.
    bool offline = false;
    // Fetches and checks take this many milliseconds longer.
    int slowMs = 0;
    // Fetches fail with this error text.
    std::optional<std::string> failWithError;
    // The server answers "throttled": the cached values stand, however old.
    bool staleCache = false;
    // The dependency check reports the platform as unavailable.
    bool dependenciesUnavailable = false;
};

} // namespace platform::remote_config
