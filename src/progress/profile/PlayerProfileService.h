#pragma once
#include "progress/profile/IPlayerProfileService.h"
#include "progress/profile/PlayerProfileServiceSave.h"

#include "core/save/IManualPersistent.h"

#include "platform/di/IInitializable.h"
#include "platform/di/Interfaces.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/ReactiveProperty.h"

#include <functional>
#include <memory>

namespace platform {
class Random;
}
namespace rx {
class MessageBroker;
}
namespace Orchardy::Scripts::Core {
class PersistentRegistry;
}
namespace Orchardy::Scripts::Data {
class IStaticDataService;
}

namespace Orchardy::Scripts::Progress {

// Keeps the player's name, chosen avatar and avatar list as one record and
// reports changes to analytics. The list is built from the profile config at
// the first static-data Loaded of a run; until then no record is produced, so
// an early save cannot overwrite a stored profile with an empty one.
class PlayerProfileService final : public IPlayerProfileService,
                                   public di::IInitializable,
                                   public Core::ManualPersistent<PlayerProfileServiceSave>,
                                   public std::enable_shared_from_this<PlayerProfileService> {
public:
    using SaveData = PlayerProfileServiceSave;
    using Interfaces = di::Interfaces<IPlayerProfileService>;

    static constexpr const char* kDefaultAvatarId = "Willow";
    static constexpr const char* kNamePrefix = "Player";
    static constexpr int kRandomCodeLength = 7;
    // The name field's character limit (its template's "characterLimit"): a
    // longer saved name is cut to it at load.
    static constexpr size_t kNameLimit = 16;

    struct Dependencies {
        std::shared_ptr<Data::IStaticDataService> staticData;
        // The game's; required.
        rx::MessageBroker* broker = nullptr;
        // Draws a new player's name code when there is no cloud player id.
        // Null: a generator seeded from the device.
        std::shared_ptr<platform::Random> random;
        // The cloud player id the boot recorded. Null: the boot diagnostics'.
        std::function<std::string()> cloudPlayerId;
    };

    static void RegisterPersistence(Core::PersistentRegistry& registry);

    explicit PlayerProfileService(Dependencies dependencies);
    ~PlayerProfileService() override;

    void Initialize() override;

    const rx::IReadOnlyReactiveProperty<std::string>& currentAvatarIdRx() const override { return _currentAvatarIdRx; }
    const std::string& playerName() const override { return _playerName; }
    const std::vector<AvatarData>& avatars() const override;
    const AvatarData& GetAvatarById(const std::string& id) const override;
    void SetCurrentAvatar(const std::string& currentSelectedAvatarId) override;
    void SetPlayerName(const std::string& newName) override;
    // The first entry whose config is marked default; raises when none is.
    const AvatarData& defaultAvatar() const;

    std::optional<SaveData> GetSave() override;
    void LoadSave(const SaveData& save, int saveVersion) override;
    void LoadDefaults() override;

private:
    void OnStaticDataLoaded();
    void BuildNewList(const std::vector<ProfileAvatarConfig>& configs);
    void MergeStoredList(const std::vector<ProfileAvatarConfig>& configs);
    void KeepCurrentIdShowable();
    std::string DefaultName();

    Dependencies _dependencies;
    rx::MessageBroker* _broker;
    rx::ReactiveProperty<std::string> _currentAvatarIdRx{kDefaultAvatarId};
    std::string _playerName;
    std::optional<std::vector<AvatarData>> _avatars;
    bool _isListBuilt = false;
    rx::Disposable _staticDataSubscription;
};

} // namespace Orchardy::Scripts::Progress
