/*
 * Turns the text of the profile asset into avatar records in array order. OnLoaded parses the root
 * object and hands each element of "avatars" to ReadAvatar, whose errors it rethrows with the
 * asset name and the element's index in front. The stored config is replaced only after the whole
 * array has been read.
 */
#include "progress/tables/PlayerProfileConfigRepository.h"

#include "progress/tables/AssetFields.h"

namespace Orchardy::Scripts::Progress {

namespace {

ProfileAvatarConfig ReadAvatar(const nlohmann::json& object) {
    using namespace AssetFields;
    // The profile service looks avatars up by id, so a slot without one is an authoring error.
    if (!object.is_object()) throw std::runtime_error("not an avatar object");
    ProfileAvatarConfig avatar;
    avatar.id = String(object, "id");
    if (avatar.id.empty()) throw std::runtime_error("'id' is empty");
    avatar.sprite = String(object, "sprite");
    avatar.isDefault = Bool(object, "isDefault");
    // Read only when present, so an asset without the field keeps the struct's default of true.
    if (Find(object, "isLocked")) avatar.isLocked = Bool(object, "isLocked");
    avatar.description = String(object, "description");
    return avatar;
}

} // namespace

void PlayerProfileConfigRepository::OnLoaded(const std::string& fileData) {
    const std::string asset = "PlayerProfileConfig '" + file() + "'";
    const nlohmann::json config = AssetFields::ParseObject(fileData, asset);
    PlayerProfileConfig parsed;
    // Empty until the loop starts, so a bad "avatars" array is reported without an index.
    std::string where;
    try {
        const nlohmann::json& avatars = AssetFields::Array(config, "avatars");
        for (size_t i = 0; i < avatars.size(); ++i) {
            where = "avatars[" + std::to_string(i) + "]: ";
            parsed.avatars.push_back(ReadAvatar(avatars[i]));
        }
    } catch (const std::exception& e) {
        throw std::runtime_error(asset + ": " + where + e.what());
    }
    _playerProfileConfig = std::move(parsed);
}

} // namespace Orchardy::Scripts::Progress
