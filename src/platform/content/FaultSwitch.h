#pragma once
#include <optional>
#include <string>

namespace platform::content {

// Faults of the content network, switched by tests and the debug console.
// Each applies to transfers started while it is set.
struct FaultSwitch {
    // Every transfer (catalogue and bundles) fails as if there were no network.
    bool offline = false;
    // Transfers and loads start this many milliseconds late.
    int slowMs = 0;
    // Bundle downloads fail with this error text.
    std::optional<std::string> failDownload;
    // Downloaded bundles arrive damaged, so their hash check fails.
    bool corruptBundle = false;
};

} // namespace platform::content
