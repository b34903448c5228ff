#pragma once
#include "game/gate/IBootCloudStep.h"

namespace Orchardy::Scripts::Cloud {
class BootCloudSync;
}

namespace Orchardy::Scripts::Core {

// The cloud sync's boot download behind the gate's step interface.
class BootCloudStep final : public IBootCloudStep {
public:
    explicit BootCloudStep(Cloud::BootCloudSync& sync) : _sync(sync) {}

    task::Task<void> DownloadAsync(RemainingMs remainingMs, task::CancellationToken ct) override;

private:
    Cloud::BootCloudSync& _sync;
};

} // namespace Orchardy::Scripts::Core
