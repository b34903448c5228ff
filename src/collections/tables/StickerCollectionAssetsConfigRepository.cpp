/*
 * Turns the asset's JSON text into two maps of art, by set id and by pack id. OnLoaded parses the
 * text, ReadConfig reads both members through ReadMap, and Text reads the single fields. Absent or
 * null members and fields read as empty, while a value of the wrong kind raises.
 */
#include "collections/tables/StickerCollectionAssetsConfigRepository.h"
#include "platform/json/LimitedParse.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace Orchardy::Scripts::Collections {

namespace {

std::string Text(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) return {};
    if (!found->is_string()) throw std::runtime_error(std::string("'") + key + "' is not a text");
    return found->get<std::string>();
}

// Each entry of the map member `key`, read by `read`; absent reads as empty.
template <class Value, class Read>
std::map<std::string, Value> ReadMap(const nlohmann::json& config, const char* key, Read read) {
    std::map<std::string, Value> entries;
    const auto found = config.find(key);
    if (found == config.end() || found->is_null()) return entries;
    if (!found->is_object()) throw std::runtime_error(std::string("'") + key + "' is not a map by id");
    for (const auto& [id, entry] : found->items()) {
        try {
            if (!entry.is_object()) throw std::runtime_error("not an object");
            entries.emplace(id, read(entry));
        } catch (const std::exception& e) {
            // Each level puts its own place in front of the message: a number as "setPage" of set
            // "a_1" gives "sets 'a_1': 'setPage' is not a text", and OnLoaded then adds the file.
            throw std::runtime_error(std::string(key) + " '" + id + "': " + e.what());
        }
    }
    return entries;
}

StickerCollectionAssetsConfig ReadConfig(const nlohmann::json& config) {
    if (!config.is_object()) throw std::runtime_error("not a JSON object");
    StickerCollectionAssetsConfig parsed;
    parsed.sets = ReadMap<StickerSetAssetConfig>(config, "sets", [](const nlohmann::json& entry) {
        return StickerSetAssetConfig{Text(entry, "setPreviewIcon"), Text(entry, "setHeaderBG"), Text(entry, "setPage")};
    });
    parsed.packs = ReadMap<StickerPackAssetConfig>(config, "packs", [](const nlohmann::json& entry) {
        return StickerPackAssetConfig{Text(entry, "rewardIcon"), Text(entry, "animationController"), Text(entry, "audioPath")};
    });
    return parsed;
}

} // namespace

void StickerCollectionAssetsConfigRepository::OnLoaded(const std::string& fileData) {
    try {
        // Assigned only after the whole text has been read, so a failed load leaves the earlier
        // value, or its absence, as it was.
        _assetsConfig = ReadConfig(platform::json::ParseJsonOrThrow(fileData));
    } catch (const std::exception& e) {
        throw std::runtime_error("StickerCollectionAssetsConfig '" + file() + "': " + e.what());
    }
}

} // namespace Orchardy::Scripts::Collections
