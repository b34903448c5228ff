#pragma once
#include "cloud/reset/HardResetSaveData.h"
#include "cloud/reset/IHardResetService.h"
#include "core/save/IManualPersistent.h"
#include "rewards/records/PendingRewardData.h"

#include "platform/rx/Disposable.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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
class IWindowService;
class PersistentRegistry;
} // namespace Orchardy::Scripts::Core
namespace Orchardy::Scripts::Progress {
class IPlayerProgressService;
}
namespace Orchardy::Scripts::Rewards {
class IGrantRewardService;
}
namespace Orchardy::Scripts::Promotions {
class IStarterPackService;
}
namespace Orchardy::Scripts::Cloud {
class CloudSaveMirror;
class CloudSaveState;
} // namespace Orchardy::Scripts::Cloud

namespace Orchardy::Scripts::HardReset {

// Resets the progress of old installs once, with a compensation paid when
// the fresh start reaches level 2, and deletes the player's data for an
// account deletion. Both wipe the cloud copies before the local store.
class HardResetService final : public IHardResetService, public Core::ManualPersistent<HardResetSaveData> {
public:
    static constexpr int64_t _CLOUD_DELETE_CAP_MS = 3000;
    static constexpr int _QUIT_DELAY_MS = 500;

    struct Dependencies {
        Progress::IPlayerProgressService& playerProgress;
        Rewards::IGrantRewardService& grantRewards;
        Core::IWindowService& windows;
        // Optional: without it the starter pack is left as it is.
        std::shared_ptr<Promotions::IStarterPackService> starterPack;
        Core::ISaveService& saves;
        Cloud::CloudSaveMirror& mirror;
        Cloud::CloudSaveState& cloudState;
        platform::cloud::ICloudBackend& backend;
        platform::prefs::IPreferences& store;
        platform::FrameLoop& loop;
        rx::MessageBroker& broker;
    };

    explicit HardResetService(Dependencies dependencies);
    ~HardResetService() override;

    static void RegisterPersistence(Core::PersistentRegistry& registry);
    // The compensation, a new list each call.
    static std::vector<Rewards::PendingRewardData> GetResetRewards();

    bool CheckForReset() override;
    void CompleteResetFlow() override;
    task::Task<bool> DeletePlayerDataAsync() override;
    // The reset as a task, for callers that await its end (the quit request).
    task::Task<void> CompleteResetFlowAsync();

    // Nothing is written while the record could not be read and nothing was
    // decided since: defaults written back would ask the next start for a reset.
    std::optional<HardResetSaveData> GetSave() override;
    void LoadSave(const HardResetSaveData& save, int saveVersion) override;
    void LoadDefaults() override;
    void OnRecordFallback(Core::ERecordFallback cause, std::string_view detail) override;

    const HardResetSaveData& saveData() const { return _saveData; }

private:
    void CheckForRewardSubscription();
    void GrantResetRewards();
    void RunHardResetFlow();
    bool IsProgressAtStart() const;

    Dependencies deps_;
    HardResetSaveData _saveData;
    // Only a record read as written may ask for the reset, whose one button
    // deletes the player's cloud copies and local store.
    bool _recordRead = false;
    std::string _unreadCause = "is missing";
    rx::Disposable _rewardSubscription;
    bool _resetStarted = false;
};

} // namespace Orchardy::Scripts::HardReset
