/*
 * Loads the character list from a JSON asset, keeps the entries that pass validation by id, and
 * draws random regular clients from them. OnLoaded reads the whole asset into local values before
 * it touches the members, then validates and stores them. Malformed JSON or a member of the wrong
 * type raises, while a well-formed entry that lacks a required text is logged and dropped.
 */
#include "progress/tables/CharactersConfigRepository.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "progress/tables/AssetFields.h"

#include <algorithm>

namespace Orchardy::Scripts::Progress {

namespace {

// Absent members come back as empty text or false, so a sparse object is read without an error and
// ValidateConfig decides whether it is usable.
CharacterConfig ReadCharacter(const nlohmann::json& object) {
    using namespace AssetFields;
    CharacterConfig config;
    config.id = String(object, "id");
    config.localizationNameKey = String(object, "localizationNameKey");
    config.avatarAnimatorReference = String(object, "avatarAnimatorReference");
    config.avatarAnimatorReferenceMessenger = String(object, "avatarAnimatorReferenceMessenger");
    config.towerAvatarAnimatorReference = String(object, "towerAvatarAnimatorReference");
    config.namePanelSprite = String(object, "namePanelSprite");
    config.choreAvatarSprite = String(object, "choreAvatarSprite");
    config.isRegularClient = Bool(object, "isRegularClient");
    return config;
}

// The list must not be empty, as there would be no element to return; GetRandomCharacter checks
// this before each call.
const CharacterConfig& Draw(const std::vector<const CharacterConfig*>& candidates, platform::Random& random) {
    return *candidates[static_cast<size_t>(random.Range(0, static_cast<int>(candidates.size())))];
}

} // namespace

void CharactersConfigRepository::OnLoaded(const std::string& fileData) {
    const std::string asset = "CharactersListConfig '" + file() + "'";
    // Parsed outside the try block below because ParseObject already puts the asset name in its
    // messages; inside, the name would appear twice.
    const nlohmann::json config = AssetFields::ParseObject(fileData, asset);
    std::optional<CharacterConfig> fallback;
    std::vector<CharacterConfig> characters;
    try {
        if (const nlohmann::json* object = AssetFields::Find(config, "fallbackCharacterConfig"))
            fallback = ReadCharacter(*object);
        const nlohmann::json& list = AssetFields::Array(config, "charactersConfig");
        for (size_t i = 0; i < list.size(); ++i) {
            try {
                // A null entry is an empty slot of the list, which validation refuses.
                characters.push_back(ReadCharacter(list[i]));
            } catch (const std::exception& e) {
                // Adds the position in the list, and the outer handler adds the asset, giving a
                // message such as "CharactersListConfig 'x': charactersConfig[2]: 'id' is not a
                // text".
                throw std::runtime_error("charactersConfig[" + std::to_string(i) + "]: " + e.what());
            }
        }
    } catch (const std::exception& e) {
        throw std::runtime_error(asset + ": " + e.what());
    }

    // Nothing from here on raises over the content of the asset, so a failed read above leaves the
    // previously loaded characters and fallback in place.
    _fallbackCharacterConfig = ValidateFallback(fallback);
    _charactersConfig.clear();
    for (CharacterConfig& character : characters) {
        if (!ValidateConfig(character)) continue;
        // The id is copied so that the key does not refer into the object being moved.
        const std::string id = character.id;
        _charactersConfig.insert_or_assign(id, std::move(character));
    }
}

// An unusable fallback is logged and becomes nullopt, so users of fallbackCharacterConfig() must
// be ready for none. The listed characters are loaded all the same.
std::optional<CharacterConfig> CharactersConfigRepository::ValidateFallback(const std::optional<CharacterConfig>& fallback) {
    if (!fallback) {
        platform::Log::Error("CharactersConfigRepository validation failed. Fallback config is null");
        return std::nullopt;
    }
    if (!ValidateConfig(*fallback)) return std::nullopt;
    // Order views build the fallback's avatar, so it must have one.
    if (fallback->avatarAnimatorReference.empty()) {
        platform::Log::Error("CharactersConfigRepository validation failed. Fallback config has null avatarAnimatorReference");
        return std::nullopt;
    }
    return fallback;
}

// Requires only an id and a name key. Avatar references, sprites and the regular flag may be empty
// or false in a listed character; the stricter avatar rule applies to the fallback alone.
bool CharactersConfigRepository::ValidateConfig(const CharacterConfig& config) {
    if (config.id.empty()) {
        platform::Log::Error("CharactersConfigRepository validation failed. Config has empty ID field");
        return false;
    }
    if (config.localizationNameKey.empty()) {
        platform::Log::Error("CharactersConfigRepository validation failed. Config with id: {} has empty localizationNameKey",
                             config.id);
        return false;
    }
    return true;
}

// Collects the regular clients twice: all of them, and those not in except. With regulars a, b and
// c, excepting a draws from b and c, while excepting all three draws from the full set again.
std::optional<CharacterConfig> CharactersConfigRepository::GetRandomCharacter(const std::vector<std::string>& except,
                                                                              platform::Random& random) const {
    // Pointers into the map avoid copying each candidate; the map does not change during the call,
    // and the drawn character is returned as a copy.
    std::vector<const CharacterConfig*> allowed;
    std::vector<const CharacterConfig*> regulars;
    for (const auto& [id, config] : _charactersConfig) {
        if (!config.isRegularClient) continue;
        regulars.push_back(&config);
        if (std::find(except.begin(), except.end(), id) == except.end()) allowed.push_back(&config);
    }
    if (!allowed.empty()) return Draw(allowed, random);
    if (!regulars.empty()) return Draw(regulars, random);
    return std::nullopt;
}

} // namespace Orchardy::Scripts::Progress
