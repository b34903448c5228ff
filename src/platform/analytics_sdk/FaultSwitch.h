#pragma once
#include <optional>
#include <string>

namespace platform::analytics_sdk {

// Faults of an analytics backend, switched by tests and the debug console.
struct FaultSwitch {
    // Nothing is sent; records wait in the queue and go out on reconnect.
    bool offline = false;
    // Batches sent while set are lost, with this error in the log.
    std::optional<std::string> failWithError;
    // Deliveries take this many milliseconds longer.
    int slowMs = 0;
};

} // namespace platform::analytics_sdk
