#pragma once
#include "platform/task/CancellationToken.h"
#include "platform/task/Task.h"

#include <cstdint>
#include <functional>

namespace Orchardy::Scripts::Core {

// The cloud-save download as the boot gate runs it. It never fails the boot:
// it ends normally whatever happened and leaves its outcome text in
// BootDiagnostics::cloudOutcome.
class IBootCloudStep {
public:
    using RemainingMs = std::function<int64_t()>;

    virtual ~IBootCloudStep() = default;
    virtual task::Task<void> DownloadAsync(RemainingMs remainingMs, task::CancellationToken ct) = 0;
};

} // namespace Orchardy::Scripts::Core
