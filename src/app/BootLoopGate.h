/*
 * Adapts a BootGate to the interface the loading loop works with, so the loop needs no knowledge
 * of the gate's class.
 */
#pragma once
#include "game/states/IBootLoopGate.h"

namespace Orchardy::Scripts::Core {
class BootGate;
}

namespace app {

// The loading scene's boot gate as the base scene's loading loop sees it.
class BootLoopGate final : public Orchardy::Scripts::Core::States::IBootLoopGate {
public:
    explicit BootLoopGate(Orchardy::Scripts::Core::BootGate& gate) : gate_(gate) {}

    // Returns the gate's own watchdog, not a copy, so what the loop changes on it is seen by the
    // gate too.
    Orchardy::Scripts::Core::BootWatchdog& watchdog() override;
    int64_t elapsedMs() const override;
    bool isOnline() const override;
    int64_t launchWaitMs() const override;
    void AttachLoop(std::function<void()> onConnectionRestored,
                    std::function<void(Orchardy::Scripts::Core::EBootFailureReason)> onRetryTapped) override;
    void Present(const Orchardy::Scripts::Core::BootStatus& status) override;
    void Dismiss() override;
    void DetachLoop() override;
    task::Task<void> ShowSupportAsync(std::string note, int delayMs) override;

private:
    // Not owned; the gate must outlive this object.
    Orchardy::Scripts::Core::BootGate& gate_;
};

} // namespace app
