/*
 * Hands the gate's cloud step to BootCloudSync, passing the budget callback and the cancellation
 * token straight on.
 */
#include "game/gate/BootCloudStep.h"

#include "cloud/save/BootCloudSync.h"

namespace Orchardy::Scripts::Core {

task::Task<void> BootCloudStep::DownloadAsync(RemainingMs remainingMs, task::CancellationToken ct) {
    return _sync.DownloadAsync(std::move(remainingMs), std::move(ct));
}

} // namespace Orchardy::Scripts::Core
