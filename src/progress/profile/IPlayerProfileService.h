#pragma once
#include "progress/tables/ProfileAvatarConfig.h"

#include "platform/rx/IReadOnlyReactiveProperty.h"

#include <string>

namespace Orchardy::Scripts::Progress {

// The player's chosen avatar, as the top panel shows it.
class IPlayerProfileService {
public:
    virtual ~IPlayerProfileService() = default;
    // The id of the chosen avatar.
    virtual const rx::IReadOnlyReactiveProperty<std::string>& currentAvatarIdRx() const = 0;
    // The avatar with that id; raises std::out_of_range when none has it.
    virtual const ProfileAvatarConfig& GetAvatarById(const std::string& id) const = 0;
};

} // namespace Orchardy::Scripts::Progress
