#pragma once
#include "cloud/save/SaveChoice.h"
#include "platform/task/CancellationToken.h"
#include "platform/task/Task.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace platform {
class FrameLoop;
}
namespace platform::cloud {
class ICloudBackend;
}
namespace platform::prefs {
class IPreferences;
}
namespace rx {
class MessageBroker;
}
namespace Orchardy::Scripts::Core {
class ISaveService;
class PersistentRegistry;
} // namespace Orchardy::Scripts::Core

namespace Orchardy::Scripts::Cloud {

class CloudSaveState;
class SaveBlob;

// Settles a pending choice between this device's unsent copy and the cloud's:
// the chosen copy goes up as the next revision over the cloud copy's lock,
// with the other in "save_prev1" in the same batch, so support can undo a
// wrong pick; a chosen cloud copy is then imported. Nothing changes locally
// before the server has the batch, so a process that ends midway asks again.
class SaveChoiceResolver {
public:
    using RemainingMs = std::function<int64_t()>;

    struct Settings {
        std::string appVersion;
        std::function<std::optional<std::string>()> analyticsId;
        // In a session: disabled before a chosen cloud copy is imported, so no
        // save of the running game writes over it before the restart.
        Core::ISaveService* saves = nullptr;
        platform::FrameLoop* loop = nullptr;
        rx::MessageBroker* broker = nullptr;
    };

    SaveChoiceResolver(platform::cloud::ICloudBackend& backend, CloudSaveState& state, platform::prefs::IPreferences& store,
                       const Core::PersistentRegistry& registry, Settings settings);

    // The choice between the local copy and `cloud` (parsed from `envelope`, held under `lock`).
    static SaveChoice Make(std::string origin, const std::string& envelope, const std::string& lock, const SaveBlob& cloud,
                           const platform::prefs::IPreferences& store, const Core::PersistentRegistry& registry,
                           const CloudSaveState& state);

    // True once the chosen copy is the cloud's "save" (and, for the cloud's,
    // the local save). False leaves the choice pending: the upload failed, or
    // the cloud changed again, in which case the pending choice now holds the
    // newer cloud copy. `how` is "player" or "experience". `remainingMs`
    // bounds the waits when given (the boot's budget).
    task::Task<bool> ResolveAsync(ESaveCopy copy, std::string how, RemainingMs remainingMs,
                                  task::CancellationToken cancellation);

private:
    task::Task<void> RefreshAsync(RemainingMs remainingMs, task::CancellationToken cancellation);
    void Report(const SaveChoice& choice, ESaveCopy copy, const std::string& how, int32_t rev);

    platform::cloud::ICloudBackend& backend_;
    CloudSaveState& state_;
    platform::prefs::IPreferences& store_;
    const Core::PersistentRegistry& registry_;
    Settings settings_;
};

} // namespace Orchardy::Scripts::Cloud
