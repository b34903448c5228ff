#pragma once

namespace Orchardy::Scripts::Core {

// How one attempt of the boot download ended. The boot gate counts Cached and
// Downloaded as success.
enum class EContentOutcome {
    Cached = 0,
    Downloaded = 1,
    Stalled = 2,
    Cancelled = 3,
    Failed = 4,
};

const char* ToString(EContentOutcome outcome);

} // namespace Orchardy::Scripts::Core
