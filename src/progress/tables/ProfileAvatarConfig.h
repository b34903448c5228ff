#pragma once
#include <string>
#include <vector>

namespace Orchardy::Scripts::Progress {

// One avatar the player may choose; `sprite` is the picture's sprite address.
// `isLocked` and `description` are carried for the editor; the game reads
// `id`, `sprite` and `isDefault`.
struct ProfileAvatarConfig {
    std::string id;
    std::string sprite;
    bool isDefault = false;
    // A newly made avatar asset starts locked.
    bool isLocked = true;
    std::string description;
};

struct PlayerProfileConfig {
    // In the order of the avatar slots in the profile window.
    std::vector<ProfileAvatarConfig> avatars;
};

} // namespace Orchardy::Scripts::Progress
