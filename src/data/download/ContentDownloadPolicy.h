#pragma once
#include <cstdint>

namespace Orchardy::Scripts::Core {

// What the boot downloads before the base scene, and how long it waits for a
// byte before it gives the attempt up.
struct ContentDownloadPolicy {
    static constexpr const char* LABEL = "preload";
    static constexpr int32_t IDLE_BUDGET_MS = 45000;
};

} // namespace Orchardy::Scripts::Core
