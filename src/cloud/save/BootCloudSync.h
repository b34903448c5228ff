#pragma once
#include "platform/task/CancellationToken.h"
#include "platform/task/Task.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace platform {
class FrameLoop;
}
namespace platform::cloud {
class ICloudBackend;
struct CloudItem;
} // namespace platform::cloud
namespace platform::prefs {
class IPreferences;
}
namespace Orchardy::Scripts::Core {
class PersistentRegistry;
}

namespace Orchardy::Scripts::Cloud {

class CloudSaveState;
struct CloudSaveBootReport;
class SaveBlob;

// The boot's download phase: finishes a pending hard reset of the cloud
// copies, or fetches the cloud copy, lets the sync policy weigh it against
// the local save, imports it when it wins and sets the session values the
// mirror reads. It never fails the boot; every end is an outcome text.
class BootCloudSync {
public:
    using RemainingMs = std::function<int64_t()>;
    using Items = std::map<std::string, platform::cloud::CloudItem>;

    BootCloudSync(platform::cloud::ICloudBackend& backend, CloudSaveState& state, platform::prefs::IPreferences& store,
                  const Core::PersistentRegistry& registry, platform::FrameLoop* loop = nullptr);

    // Never ends with an error.
    task::Task<void> DownloadAsync(RemainingMs remainingMs, task::CancellationToken cancellation);
    task::Task<void> RunAsync(RemainingMs remainingMs, task::CancellationToken cancellation);
    // Absent when the cloud stayed unreachable within the budget.
    task::Task<std::optional<Items>> LoadWithBackoffAsync(RemainingMs remainingMs, task::CancellationToken cancellation);
    task::Task<void> KeepCorruptAsideAsync(std::string rawValue, RemainingMs remainingMs,
                                           task::CancellationToken cancellation);
    void Record(const std::string& outcome, int32_t rev);

private:
    // Acts on the boot decision; returns the result text.
    std::string Act(const platform::cloud::CloudItem* item, const SaveBlob* blob, const std::string& player);

    platform::cloud::ICloudBackend& backend_;
    CloudSaveState& state_;
    platform::prefs::IPreferences& store_;
    const Core::PersistentRegistry& registry_;
    platform::FrameLoop* loop_;
};

// The boot outcome as the analytics event carries it; none when not reported.
struct CloudSaveBootReport {
    std::string outcome;
    bool otherPlayer = false;
    static std::optional<CloudSaveBootReport> From(const std::optional<std::string>& bootOutcome);
};

} // namespace Orchardy::Scripts::Cloud
