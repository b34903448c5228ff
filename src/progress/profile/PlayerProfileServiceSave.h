#pragma once
#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Progress {

// The profile record "PlayerProfileService".
struct PlayerProfileServiceSave {
    struct Avatar {
        std::string id;
        bool isLocked = true;
    };

    std::string profileAvatarId;
    std::string playerName;
    // Absent: the list is built from the config once static data has loaded.
    std::optional<std::vector<Avatar>> avatars;
};

// Reading anything but an object raises, so the record loads as defaults.
void to_json(nlohmann::json& json, const PlayerProfileServiceSave& save);
void from_json(const nlohmann::json& json, PlayerProfileServiceSave& save);

} // namespace Orchardy::Scripts::Progress
