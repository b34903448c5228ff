/*
 * Writes the progress record to JSON and reads it back. Every plain field is written, while
 * reading goes through Take, which overwrites a field when the record has a non-null value for its
 * key, so the struct passed in supplies the defaults. Both functions spell out the keys
 * themselves, so a renamed key has to change in both.
 */
#include "progress/level/PlayerProgressServiceSave.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::Progress {

void to_json(nlohmann::json& json, const PlayerProgressServiceSave& save) {
    json = nlohmann::json::object();
    auto& out = json;
    out["playerLevel"] = save.playerLevel;
    out["playerLevelXpProgress"] = save.playerLevelXpProgress;
    out["playerTotalXpProgress"] = save.playerTotalXpProgress;
    out["currentDayId"] = save.currentDayId;
    out["currentDay"] = save.currentDay;
    out["currentChoreIndex"] = save.currentChoreIndex;
    out["currentChorePriceOverride"] = save.currentChorePriceOverride;
    out["currentChorePriceMultiplier"] = save.currentChorePriceMultiplier;
    if (save.completedChores) out["completedChores"] = *save.completedChores;
}

namespace {

template <class T>
void Take(const nlohmann::json& json, const char* key, T& into) {
    // On JSON that is not an object find gives end(), so the field keeps its value. A string where
    // a number belongs still raises from get_to.
    auto it = json.find(key);
    if (it != json.end() && !it->is_null()) it->get_to(into);
}

} // namespace

void from_json(const nlohmann::json& json, PlayerProgressServiceSave& save) {
    Take(json, "playerLevel", save.playerLevel);
    Take(json, "playerLevelXpProgress", save.playerLevelXpProgress);
    Take(json, "playerTotalXpProgress", save.playerTotalXpProgress);
    Take(json, "currentDayId", save.currentDayId);
    Take(json, "currentDay", save.currentDay);
    Take(json, "currentChoreIndex", save.currentChoreIndex);
    Take(json, "currentChorePriceOverride", save.currentChorePriceOverride);
    Take(json, "currentChorePriceMultiplier", save.currentChorePriceMultiplier);
    // Anything but an array counts as absent. An empty array gives a list that is present and
    // empty.
    auto chores = json.find("completedChores");
    if (chores != json.end() && chores->is_array()) save.completedChores = chores->get<std::vector<std::string>>();
}

} // namespace Orchardy::Scripts::Progress
