#pragma once
#include "core/boot/BootStatus.h"
#include "platform/task/Task.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Orchardy::Scripts::Core {
class BootWatchdog;
}

namespace Orchardy::Scripts::Core::States {

// What the loading loop uses of the loading scene's boot gate: its watchdog
// and clock, the network reading, and the failure screen with its retry and
// reconnect signals.
class IBootLoopGate {
public:
    virtual ~IBootLoopGate() = default;
    virtual BootWatchdog& watchdog() = 0;
    // Milliseconds on the gate's own stopwatch.
    virtual int64_t elapsedMs() const = 0;
    virtual bool isOnline() const = 0;
    virtual int64_t launchWaitMs() const = 0;
    virtual void AttachLoop(std::function<void()> onConnectionRestored,
                            std::function<void(EBootFailureReason)> onRetryTapped) = 0;
    virtual void Present(const BootStatus& status) = 0;
    virtual void Dismiss() = 0;
    virtual void DetachLoop() = 0;
    virtual task::Task<void> ShowSupportAsync(std::string note, int delayMs) = 0;
};

} // namespace Orchardy::Scripts::Core::States
