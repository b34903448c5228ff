/*
 * Turns the cup's save record into JSON and back under fixed keys. Reading starts from a default
 * record and overwrites what the JSON holds, so a record that lacks some keys still loads, with
 * defaults in their place.
 */
#include "events/starlight_cup/StarlightCupSaveData.h"

#include "core/time/DateTimeJson.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::Events::StarlightCup {

namespace {

// A missing key and an explicit null both leave the field as it was.
template <class T>
void Read(const nlohmann::json& json, const char* key, T& field) {
    if (const auto it = json.find(key); it != json.end() && !it->is_null()) it->get_to(field);
}

} // namespace

void to_json(nlohmann::json& json, const StarlightCupSaveData& save) {
    json = {{"eventId", save.eventId},
            {"endDate", save.endDate},
            {"isFinished", save.isFinished},
            {"isCheatRun", save.isCheatRun},
            {"selectedBalloonId", save.selectedBalloonId},
            {"roundStreak", save.roundStreak},
            {"roundData", save.roundData ? nlohmann::json(*save.roundData) : nlohmann::json()},
            {"promisedPoints", save.promisedPoints},
            {"roundStartedDateTime", save.roundStartedDateTime}};
}

void from_json(const nlohmann::json& json, StarlightCupSaveData& save) {
    // Clears what the target held before, so a key that Read skips cannot leave an old value
    // behind.
    save = {};
    Read(json, "eventId", save.eventId);
    Read(json, "endDate", save.endDate);
    Read(json, "isFinished", save.isFinished);
    Read(json, "isCheatRun", save.isCheatRun);
    Read(json, "selectedBalloonId", save.selectedBalloonId);
    Read(json, "roundStreak", save.roundStreak);
    Read(json, "promisedPoints", save.promisedPoints);
    Read(json, "roundStartedDateTime", save.roundStartedDateTime);
    // A record without a round holds null here, which fails is_object and leaves the pointer
    // empty. An object becomes a newly allocated round.
    if (const auto it = json.find("roundData"); it != json.end() && it->is_object())
        save.roundData = std::make_shared<SpecialEvents::StarlightCup::Data::StarlightCupRoundData>(
            it->get<SpecialEvents::StarlightCup::Data::StarlightCupRoundData>());
}

} // namespace Orchardy::Scripts::Events::StarlightCup
