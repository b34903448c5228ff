#pragma once
#include "cloud/save/SyncPolicy.h"
#include "platform/task/CancellationToken.h"
#include "platform/task/Task.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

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
namespace rx {
class MessageBroker;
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

    // How a cloud copy that meets unsent local progress is settled.
    struct ChoiceSettings {
        // A player can pick in the conflict window; without one (a headless
        // run, the bot) the copy with more total experience wins at once.
        bool askPlayer = false;
        std::string appVersion;
        std::function<std::optional<std::string>()> analyticsId;
        rx::MessageBroker* broker = nullptr;
        // Records every played game holds: a copy without one is damaged
        // (CopyDamage::GameRecords() in the game; empty requires none).
        std::vector<std::string> requiredRecords;
    };

    BootCloudSync(platform::cloud::ICloudBackend& backend, CloudSaveState& state, platform::prefs::IPreferences& store,
                  const Core::PersistentRegistry& registry, platform::FrameLoop* loop = nullptr);
    BootCloudSync(platform::cloud::ICloudBackend& backend, CloudSaveState& state, platform::prefs::IPreferences& store,
                  const Core::PersistentRegistry& registry, platform::FrameLoop* loop, ChoiceSettings choice);

    // Never ends with an error.
    task::Task<void> DownloadAsync(RemainingMs remainingMs, task::CancellationToken cancellation);
    task::Task<void> RunAsync(RemainingMs remainingMs, task::CancellationToken cancellation);
    // Absent when the cloud stayed unreachable within the budget.
    task::Task<std::optional<Items>> LoadWithBackoffAsync(RemainingMs remainingMs, task::CancellationToken cancellation);
    task::Task<void> KeepCorruptAsideAsync(std::string rawValue, RemainingMs remainingMs,
                                           task::CancellationToken cancellation);
    void Record(const std::string& outcome, int32_t rev);

private:
    // The sync policy's decision, with what only this install knows folded in.
    EBootAction Decide(const platform::cloud::CloudItem* item, const SaveBlob* blob, const std::string& player, bool ownerReset);
    // Acts on the boot decision; returns the result text.
    std::string Act(EBootAction action, const platform::cloud::CloudItem* item, const SaveBlob* blob, const std::string& player);
    // The cloud copy met unsent local progress: asks the player, or settles it by experience.
    task::Task<std::string> ChooseAsync(const platform::cloud::CloudItem* item, const SaveBlob* blob,
                                        RemainingMs remainingMs, task::CancellationToken cancellation);
    task::Task<void> TakeCorruptPathAsync(const platform::cloud::CloudItem& item, const std::string& rawValue,
                                          const std::string& why, RemainingMs remainingMs,
                                          task::CancellationToken cancellation);

    platform::cloud::ICloudBackend& backend_;
    CloudSaveState& state_;
    platform::prefs::IPreferences& store_;
    const Core::PersistentRegistry& registry_;
    platform::FrameLoop* loop_;
    ChoiceSettings choice_;
    // The cloud copy is older than one this device had: kept local, sent again.
    bool keepOlder_ = false;
};

// The boot outcome as the analytics event carries it; none when not reported.
struct CloudSaveBootReport {
    std::string outcome;
    bool otherPlayer = false;
    static std::optional<CloudSaveBootReport> From(const std::optional<std::string>& bootOutcome);
};

} // namespace Orchardy::Scripts::Cloud
