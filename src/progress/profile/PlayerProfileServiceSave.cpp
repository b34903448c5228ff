/*
 * Writes the profile record as a JSON object and reads it back, raising on a wrong overall shape
 * but filling in missing members. An absent avatar list and an empty one stay distinct both ways,
 * since the service builds a new list just for the absent one.
 */
#include "progress/profile/PlayerProfileServiceSave.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace Orchardy::Scripts::Progress {

void to_json(nlohmann::json& json, const PlayerProfileServiceSave& save) {
    json = nlohmann::json::object();
    json["profileAvatarId"] = save.profileAvatarId;
    json["playerName"] = save.playerName;
    // No key is written for an absent list, whereas an empty list is written as [].
    if (!save.avatars) return;
    nlohmann::json avatars = nlohmann::json::array();
    for (const auto& avatar : *save.avatars) avatars.push_back({{"id", avatar.id}, {"isLocked", avatar.isLocked}});
    json["avatars"] = std::move(avatars);
}

void from_json(const nlohmann::json& json, PlayerProfileServiceSave& save) {
    if (!json.is_object()) throw std::invalid_argument("the profile record is not an object");
    save.profileAvatarId = json.value("profileAvatarId", std::string());
    save.playerName = json.value("playerName", std::string());
    auto avatars = json.find("avatars");
    if (avatars == json.end() || avatars->is_null()) return;
    if (!avatars->is_array()) throw std::invalid_argument("the profile record's 'avatars' is not a list");
    save.avatars.emplace();
    for (const auto& entry : *avatars) {
        if (!entry.is_object()) throw std::invalid_argument("the profile record has an avatar that is not an object");
        // value() falls back when the key is missing, so an entry without a lock flag reads as
        // locked. A key that is present but null or of the wrong type raises.
        save.avatars->push_back({entry.value("id", std::string()), entry.value("isLocked", true)});
    }
}

} // namespace Orchardy::Scripts::Progress
