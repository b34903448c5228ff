/*
 * Turns the sticker collection's progress into JSON and back, and tops it up from the config.
 * Reading is tolerant: a damaged value falls back to a default and an entry without an id is
 * dropped, so one bad record does not cost the player the rest. ValidateSaveData then adds the
 * configured sets that the save lacks, creating the list first if there is none.
 */
#include "collections/model/StickerCollectionSaveData.h"

#include "collections/tables/StickerCollectionConfigRepository.h"
#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::Collections {

namespace {

// Reads an enum stored as a number. A missing or null key quietly gives the zero value; a wrong
// type or a number outside 0..last is also reported. The range is checked in 64 bits before
// narrowing, or 4294967297 would pass as 1. The callers' last must grow with the enum, otherwise
// new values are read back as zero.
template <class TEnum>
TEnum EnumAt(const nlohmann::json& json, const char* key, int32_t last, const std::string& where) {
    const auto it = json.find(key);
    if (it == json.end() || it->is_null()) return TEnum{};
    if (!it->is_number_integer() || it->get<int64_t>() < 0 || it->get<int64_t>() > last) {
        platform::Log::Error("[StickerCollectionService] saved {} has {} {}; read as None", where, key, it->dump());
        return TEnum{};
    }
    return static_cast<TEnum>(it->get<int32_t>());
}

std::string IdAt(const nlohmann::json& json) {
    const auto it = json.find("id");
    return it != json.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Returns null for an entry to be dropped, which ReadSet leaves out. A bad state or count does not
// drop the sticker, since its id still identifies it.
std::shared_ptr<StickerSaveData> ReadSticker(const nlohmann::json& json, const std::string& setId) {
    if (!json.is_object() || IdAt(json).empty()) {
        platform::Log::Error("[StickerCollectionService] a saved sticker of set '{}' has no id; dropped", setId);
        return nullptr;
    }
    auto sticker = std::make_shared<StickerSaveData>();
    sticker->id = IdAt(json);
    sticker->state = EnumAt<EStickerState>(json, "state", 3, "sticker '" + sticker->id + "'");
    if (const auto it = json.find("count"); it != json.end() && !it->is_null()) {
        if (it->is_number_integer() && it->get<int64_t>() >= 0 && it->get<int64_t>() <= INT32_MAX) {
            sticker->count = it->get<int32_t>();
        } else {
            platform::Log::Error("[StickerCollectionService] saved sticker '{}' has count {}; read as 0", sticker->id, it->dump());
        }
    }
    return sticker;
}

std::shared_ptr<StickerSetSaveData> ReadSet(const nlohmann::json& json) {
    if (!json.is_object() || IdAt(json).empty()) {
        platform::Log::Error("[StickerCollectionService] a saved set has no id; dropped");
        return nullptr;
    }
    auto set = std::make_shared<StickerSetSaveData>();
    set->id = IdAt(json);
    set->stickerSetState = EnumAt<EStickerSetState>(json, "stickerSetState", 4, "set '" + set->id + "'");
    // A missing or malformed list leaves the set in place with no stickers.
    if (const auto it = json.find("stickers"); it != json.end() && it->is_array())
        for (const nlohmann::json& entry : *it)
            if (auto sticker = ReadSticker(entry, set->id)) set->stickers.push_back(std::move(sticker));
    return set;
}

} // namespace

// Counts different stickers held, not copies: counts of 3, 0 and 1 give 2.
int32_t StickerSetSaveData::setProgress() const {
    int32_t held = 0;
    for (const auto& sticker : stickers)
        if (sticker && sticker->count > 0) ++held;
    return held;
}

// Leaves the sets absent instead of empty, and keeps isActivated as it was.
void StickerCollectionSaveData::Reset() {
    sets.reset();
    duplicateStreaks.clear();
}

void to_json(nlohmann::json& json, const StickerCollectionSaveData& save) {
    // Absent sets are written as null and an empty list as [], so from_json can restore the
    // difference.
    nlohmann::json sets = nullptr;
    if (save.sets) {
        sets = nlohmann::json::array();
        for (const auto& set : *save.sets) {
            if (!set) continue;
            nlohmann::json stickers = nlohmann::json::array();
            for (const auto& sticker : set->stickers)
                if (sticker)
                    stickers.push_back({{"id", sticker->id}, {"state", static_cast<int32_t>(sticker->state)}, {"count", sticker->count}});
            // The progress is written out but not read back; it is always recomputed from the
            // counts.
            sets.push_back({{"id", set->id},
                            {"stickers", std::move(stickers)},
                            {"stickerSetState", static_cast<int32_t>(set->stickerSetState)},
                            {"setProgress", set->setProgress()}});
        }
    }
    json = nlohmann::json{{"isActivated", save.isActivated}, {"sets", std::move(sets)}, {"duplicateStreaks", save.duplicateStreaks}};
}

void from_json(const nlohmann::json& json, StickerCollectionSaveData& save) {
    // Clears the target first, so fields missing from the JSON get their defaults instead of
    // keeping earlier values.
    save = {};
    if (!json.is_object()) {
        platform::Log::Error("[StickerCollectionService] the saved collection is not an object; it starts empty");
        return;
    }
    if (const auto it = json.find("isActivated"); it != json.end() && it->is_boolean()) save.isActivated = it->get<bool>();
    if (const auto it = json.find("sets"); it != json.end() && it->is_array()) {
        save.sets.emplace();
        for (const nlohmann::json& entry : *it)
            if (auto set = ReadSet(entry)) save.sets->push_back(std::move(set));
    }
    // Streaks that are negative, not integers or too large for 32 bits are skipped without a
    // report.
    if (const auto it = json.find("duplicateStreaks"); it != json.end() && it->is_object())
        for (const auto& [key, value] : it->items())
            if (value.is_number_integer() && value.get<int64_t>() >= 0 && value.get<int64_t>() <= INT32_MAX)
                save.duplicateStreaks[key] = value.get<int32_t>();
}

// Works on whole sets, matched by id: with A and B configured and A saved, only B is added, locked
// and with zero counts. A saved set is left untouched, and a second run adds nothing.
void StickerCollectionSaveDataValidator::ValidateSaveData(const StickerCollectionConfigRepository& config,
                                                          StickerCollectionSaveData& saveData) {
    if (!saveData.sets) saveData.sets.emplace();
    auto& sets = *saveData.sets;
    for (const auto& [setId, setConfig] : config.setsConfigs()) {
        bool saved = false;
        for (const auto& set : sets) saved = saved || (set && set->id == setId);
        if (saved) continue;
        auto set = std::make_shared<StickerSetSaveData>();
        set->id = setId;
        set->stickerSetState = EStickerSetState::Locked;
        for (const auto& [stickerId, sticker] : config.stickersConfig())
            if (sticker.setId == setId)
                set->stickers.push_back(std::make_shared<StickerSaveData>(StickerSaveData{stickerId, EStickerState::Locked, 0}));
        sets.push_back(std::move(set));
    }
}

} // namespace Orchardy::Scripts::Collections
