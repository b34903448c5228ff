/*
 * Turns the event's record into JSON and back through the to_json and from_json hooks that
 * nlohmann::json finds by argument type. Writing puts out every field, with usedPieces as null
 * while it has no value; reading starts from a default record and fills in what the JSON holds.
 * The key strings appear in both functions and have to match, since a key that differs is silently
 * read as missing.
 */
#include "events/vitrage/VitrageSaveData.h"

#include "core/time/DateTimeJson.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::Events::Vitrage {

namespace {

// A missing key or a null leaves the field as it was; a value of the wrong type still throws from
// get_to.
template <class T>
void Read(const nlohmann::json& json, const char* key, T& field) {
    if (const auto it = json.find(key); it != json.end() && !it->is_null()) it->get_to(field);
}

} // namespace

void to_json(nlohmann::json& json, const VitrageSaveData& save) {
    json = {{"eventId", save.eventId},
            {"isCheatRun", save.isCheatRun},
            {"vitrageFinishDate", save.vitrageFinishDate},
            {"bonusTimerEndDate", save.bonusTimerEndDate},
            {"isInited", save.isInited},
            {"currentPoints", save.currentPoints},
            {"promisedPoints", save.promisedPoints},
            {"currentVitrageIndex", save.currentVitrageIndex},
            {"currentMissionIndex", save.currentMissionIndex},
            {"isCompleted", save.isCompleted},
            {"isRemovingExtraItemsRequired", save.isRemovingExtraItemsRequired},
            {"isHowToShown", save.isHowToShown},
            {"usedPieces", save.usedPieces ? nlohmann::json(*save.usedPieces) : nlohmann::json()},
            {"currentPieceIndex", save.currentPieceIndex}};
}

void from_json(const nlohmann::json& json, VitrageSaveData& save) {
    // Without this reset, keys missing from the JSON would keep what the target held before.
    save = {};
    Read(json, "eventId", save.eventId);
    Read(json, "isCheatRun", save.isCheatRun);
    Read(json, "vitrageFinishDate", save.vitrageFinishDate);
    Read(json, "bonusTimerEndDate", save.bonusTimerEndDate);
    Read(json, "isInited", save.isInited);
    Read(json, "currentPoints", save.currentPoints);
    Read(json, "promisedPoints", save.promisedPoints);
    Read(json, "currentVitrageIndex", save.currentVitrageIndex);
    Read(json, "currentMissionIndex", save.currentMissionIndex);
    Read(json, "isCompleted", save.isCompleted);
    Read(json, "isRemovingExtraItemsRequired", save.isRemovingExtraItemsRequired);
    Read(json, "isHowToShown", save.isHowToShown);
    // A null or missing list stays without a value, while an empty array becomes an empty list.
    if (const auto it = json.find("usedPieces"); it != json.end() && it->is_array()) save.usedPieces = it->get<std::vector<int32_t>>();
    Read(json, "currentPieceIndex", save.currentPieceIndex);
}

} // namespace Orchardy::Scripts::Events::Vitrage
