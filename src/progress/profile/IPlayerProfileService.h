#pragma once
#include "progress/tables/ProfileAvatarConfig.h"

#include "platform/rx/IReadOnlyReactiveProperty.h"

#include <optional>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Progress {

// One avatar of the player. `config` is the avatar of the same id in the
// profile config, attached once static data has loaded; an entry the config no
// longer lists keeps none and is not shown.
struct AvatarData {
    std::string id;
    bool isLocked = true;
    std::optional<ProfileAvatarConfig> config;
};

// The player's display name and chosen avatar, and the avatars to choose from.
class IPlayerProfileService {
public:
    virtual ~IPlayerProfileService() = default;
    // The id of the chosen avatar; a subscriber gets the current one at once.
    virtual const rx::IReadOnlyReactiveProperty<std::string>& currentAvatarIdRx() const = 0;
    virtual const std::string& currentAvatarId() const { return currentAvatarIdRx().Value(); }
    virtual const std::string& playerName() const = 0;
    virtual const AvatarData& currentAvatar() const { return GetAvatarById(currentAvatarId()); }
    // Empty until static data has loaded.
    virtual const std::vector<AvatarData>& avatars() const = 0;
    // Raises std::out_of_range "Avatar with id <id> not found in player profile." when none has it.
    virtual const AvatarData& GetAvatarById(const std::string& id) const = 0;
    virtual void SetCurrentAvatar(const std::string& currentSelectedAvatarId) = 0;
    virtual void SetPlayerName(const std::string& newName) = 0;
};

} // namespace Orchardy::Scripts::Progress
