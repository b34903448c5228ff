/*
 * Passes the loading loop's calls straight to the boot gate and keeps no state of its own, so each
 * reading is the gate's at that moment.
 */
#include "app/BootLoopGate.h"

#include "game/gate/BootGate.h"

namespace app {

using Orchardy::Scripts::Core::BootStatus;
using Orchardy::Scripts::Core::BootWatchdog;
using Orchardy::Scripts::Core::EBootFailureReason;

BootWatchdog& BootLoopGate::watchdog() { return gate_.watchdog(); }
int64_t BootLoopGate::elapsedMs() const { return gate_.elapsedMs(); }
bool BootLoopGate::isOnline() const { return gate_.isOnline(); }
int64_t BootLoopGate::launchWaitMs() const { return gate_.launchWaitMs(); }

// Both callbacks are moved into the gate and nothing is kept here.
void BootLoopGate::AttachLoop(std::function<void()> onConnectionRestored,
                              std::function<void(EBootFailureReason)> onRetryTapped) {
    gate_.AttachLoop(std::move(onConnectionRestored), std::move(onRetryTapped));
}

void BootLoopGate::Present(const BootStatus& status) { gate_.Present(status); }
void BootLoopGate::Dismiss() { gate_.Dismiss(); }
void BootLoopGate::DetachLoop() { gate_.DetachLoop(); }

// Not a coroutine: the gate's own task is returned, so this adapter has no frame that must stay
// alive while it runs.
task::Task<void> BootLoopGate::ShowSupportAsync(std::string note, int delayMs) {
    return gate_.ShowSupportAsync(std::move(note), delayMs);
}

} // namespace app
