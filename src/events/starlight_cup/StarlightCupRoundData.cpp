/*
 * Saves a round to JSON and restores it, together with the few accessors its data needs. Writing
 * and reading go from the round through its tracks to each opponent model, and the key names must
 * match on both sides. Reading starts from default values and overlays what is present, so a save
 * that lacks a field still loads. The saved curves and dates let a resumed race continue on the
 * same pace.
 */
#include "events/starlight_cup/StarlightCupRoundData.h"

#include "core/time/DateTimeJson.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::SpecialEvents::StarlightCup::Data {

namespace {

// A missing or null key leaves the field as it was, and so does a json value that is not an
// object, where find returns end(). A value of the wrong type still throws from get_to.
template <class T>
void Read(const nlohmann::json& json, const char* key, T& field) {
    if (const auto it = json.find(key); it != json.end() && !it->is_null()) it->get_to(field);
}

} // namespace

// Four integers stand side by side, so a swapped pair compiles silently: animatedPoints comes
// before targetPoints, as in (0, 0, 0, 125, ...). The track's isRealPlayer is separate from the
// flag inside playerData, and the caller sets both.
StarlightCupTrackData::StarlightCupTrackData(int32_t place, int32_t currentPoints, int32_t animatedPoints, int32_t targetPoints,
                                             bool isRealPlayer, std::optional<StarlightOpponentModel> opponentModel,
                                             StarlightCupPlayerData playerData)
    : place(place), currentPoints(currentPoints), targetPoints(targetPoints), animatedPoints(animatedPoints),
      isRealPlayer(isRealPlayer), opponentModel(std::move(opponentModel)), playerData(std::move(playerData)) {}

// Null when the index lies outside the tracks, for instance before any are made. The pointer goes
// into the vector, so it must not be kept across a change that clears or grows it.
StarlightCupTrackData* StarlightCupRoundData::playerTrack() {
    if (playerTrackIndex < 0 || playerTrackIndex >= static_cast<int32_t>(tracks.size())) return nullptr;
    return &tracks[static_cast<size_t>(playerTrackIndex)];
}

const StarlightCupTrackData* StarlightCupRoundData::playerTrack() const {
    // The other overload changes nothing, so the cast only shares its bounds check.
    return const_cast<StarlightCupRoundData*>(this)->playerTrack();
}

// The curve as its keys, each [time, value, inSlope, outSlope]: a reload evaluates it the same.
void to_json(nlohmann::json& json, const StarlightOpponentModel& model) {
    nlohmann::json keys = nlohmann::json::array();
    // The straight curve is saved as [[0,0,1,1],[1,1,1,1]]; from_json reads the four numbers back
    // by position.
    for (const auto& key : model.paceCurve.keys()) keys.push_back({key.time, key.value, key.inSlope, key.outSlope});
    json = {{"startDateUtc", model.startDateUtc},     {"finishDateUtc", model.finishDateUtc},
            {"finishPointCounts", model.finishPointCounts}, {"paceCurve", keys},
            {"snipeChance", model.snipeChance},       {"snipeProgressBorder", model.snipeProgressBorder},
            {"skipTickChance", model.skipTickChance}};
}

void from_json(const nlohmann::json& json, StarlightOpponentModel& model) {
    // Clears the target first, so that a field absent from the JSON cannot keep a value from an
    // earlier use of the object.
    model = {};
    Read(json, "startDateUtc", model.startDateUtc);
    Read(json, "finishDateUtc", model.finishDateUtc);
    Read(json, "finishPointCounts", model.finishPointCounts);
    Read(json, "snipeChance", model.snipeChance);
    Read(json, "snipeProgressBorder", model.snipeProgressBorder);
    Read(json, "skipTickChance", model.skipTickChance);
    std::vector<Core::Utils::KeyframeCurve::Key> keys;
    // Entries that are not arrays of four are dropped and the others kept; without a "paceCurve"
    // array the curve is built from no keys.
    if (const auto it = json.find("paceCurve"); it != json.end() && it->is_array())
        for (const auto& key : *it)
            if (key.is_array() && key.size() == 4)
                keys.push_back({key[0].get<float>(), key[1].get<float>(), key[2].get<float>(), key[3].get<float>()});
    model.paceCurve = Core::Utils::KeyframeCurve(std::move(keys));
}

// A track without a model, such as the player's, writes null for it. The reader accepts only an
// object there, so the optional comes back empty instead of holding a default model.
void to_json(nlohmann::json& json, const StarlightCupTrackData& track) {
    json = {{"place", track.place},
            {"currentPoints", track.currentPoints},
            {"targetPoints", track.targetPoints},
            {"animatedPoints", track.animatedPoints},
            {"isRealPlayer", track.isRealPlayer},
            {"opponentModel", track.opponentModel ? nlohmann::json(*track.opponentModel) : nlohmann::json()},
            {"playerData",
             {{"playerName", track.playerData.playerName},
              {"playerAvatarId", track.playerData.playerAvatarId},
              {"playerBalloonId", track.playerData.playerBalloonId},
              {"isRealPlayer", track.playerData.isRealPlayer}}},
            {"isPlaceLocked", track.isPlaceLocked},
            {"isClaimed", track.isClaimed}};
}

void from_json(const nlohmann::json& json, StarlightCupTrackData& track) {
    track = {};
    Read(json, "place", track.place);
    Read(json, "currentPoints", track.currentPoints);
    Read(json, "targetPoints", track.targetPoints);
    Read(json, "animatedPoints", track.animatedPoints);
    Read(json, "isRealPlayer", track.isRealPlayer);
    Read(json, "isPlaceLocked", track.isPlaceLocked);
    Read(json, "isClaimed", track.isClaimed);
    if (const auto it = json.find("opponentModel"); it != json.end() && it->is_object())
        track.opponentModel = it->get<StarlightOpponentModel>();
    // The player data has no from_json of its own here, so its fields are read one by one; a new
    // field has to be added both here and in the writer above.
    if (const auto it = json.find("playerData"); it != json.end() && it->is_object()) {
        Read(*it, "playerName", track.playerData.playerName);
        Read(*it, "playerAvatarId", track.playerData.playerAvatarId);
        Read(*it, "playerBalloonId", track.playerData.playerBalloonId);
        Read(*it, "isRealPlayer", track.playerData.isRealPlayer);
    }
}

void to_json(nlohmann::json& json, const StarlightCupRoundData& round) {
    nlohmann::json trophies = nlohmann::json::array();
    for (const auto& trophy : round.trophies) trophies.push_back({{"rewards", trophy.rewards}, {"place", trophy.place}});
    json = {{"trophies", trophies},
            {"tracks", round.tracks},
            {"targetPoints", round.targetPoints},
            {"playerTrackIndex", round.playerTrackIndex},
            {"racersCount", round.racersCount},
            {"roundCount", round.roundCount},
            {"isFinished", round.isFinished},
            {"isClaimed", round.isClaimed}};
}

void from_json(const nlohmann::json& json, StarlightCupRoundData& round) {
    round = {};
    // A trophies value that is not an array is ignored, leaving the list empty.
    if (const auto it = json.find("trophies"); it != json.end() && it->is_array())
        for (const auto& row : *it) {
            StarlightTrophyData trophy;
            Read(row, "place", trophy.place);
            if (const auto rewards = row.find("rewards"); rewards != row.end() && rewards->is_array())
                for (const auto& reward : *rewards)
                    if (auto read = Rewards::PendingRewardData::FromJson(reward)) trophy.rewards.push_back(*read);
            round.trophies.push_back(std::move(trophy));
        }
    // Converts each element through the track reader above. Unlike the trophies, a value here that
    // is neither null nor an array throws.
    Read(json, "tracks", round.tracks);
    Read(json, "targetPoints", round.targetPoints);
    Read(json, "playerTrackIndex", round.playerTrackIndex);
    Read(json, "racersCount", round.racersCount);
    Read(json, "roundCount", round.roundCount);
    Read(json, "isFinished", round.isFinished);
    Read(json, "isClaimed", round.isClaimed);
}

} // namespace Orchardy::Scripts::SpecialEvents::StarlightCup::Data
