#pragma once
#include "core/time/DateTime.h"
#include "core/utils/KeyframeCurve.h"
#include "rewards/records/PendingRewardData.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Orchardy::Scripts::SpecialEvents::StarlightCup::Data {

// How one simulated opponent advances: along its pace curve from its start to
// its finish date, sometimes standing still, sometimes jumping to the end.
struct StarlightOpponentModel {
    Core::DateTime startDateUtc{};
    Core::DateTime finishDateUtc{};
    // The target for a finishing opponent, less for one that never finishes.
    int32_t finishPointCounts = 0;
    // Elapsed share of the opponent's time to share of its finish points.
    Core::Utils::KeyframeCurve paceCurve;
    float snipeChance = 0;
    float snipeProgressBorder = 1;
    float skipTickChance = 0;
};

// The identity shown on a track, fixed when the round is made.
struct StarlightCupPlayerData {
    // Empty on the player's own track.
    std::string playerName;
    std::string playerAvatarId;
    std::string playerBalloonId;
    bool isRealPlayer = false;
};

struct StarlightCupTrackData {
    StarlightCupTrackData() = default;
    StarlightCupTrackData(int32_t place, int32_t currentPoints, int32_t animatedPoints, int32_t targetPoints, bool isRealPlayer,
                          std::optional<StarlightOpponentModel> opponentModel, StarlightCupPlayerData playerData);

    // 1-based; 0 until the first ranking.
    int32_t place = 0;
    int32_t currentPoints = 0;
    int32_t targetPoints = 0;
    // What the race window last showed; only the window writes it.
    int32_t animatedPoints = 0;
    bool isRealPlayer = false;
    // None on the player's track.
    std::optional<StarlightOpponentModel> opponentModel;
    StarlightCupPlayerData playerData;
    // A finisher's place, fixed by the first ranking after it finished.
    bool isPlaceLocked = false;
    // The race window has played this track's place claim.
    bool isClaimed = false;

    bool isFinished() const { return currentPoints >= targetPoints; }
};

struct StarlightTrophyData {
    std::vector<Rewards::PendingRewardData> rewards;
    int32_t place = 0;
};

// One race round: the player's track among the opponents', the target and the
// trophies of the first places.
struct StarlightCupRoundData {
    // In place order: trophies[place - 1] is the trophy of a place.
    std::vector<StarlightTrophyData> trophies;
    std::vector<StarlightCupTrackData> tracks;
    int32_t targetPoints = 0;
    int32_t playerTrackIndex = 0;
    int32_t racersCount = 0;
    // The round streak when the round was made.
    int32_t roundCount = 0;
    bool isFinished = false;
    bool isClaimed = false;

    // The player's track; null when the saved index names none.
    StarlightCupTrackData* playerTrack();
    const StarlightCupTrackData* playerTrack() const;
};

void to_json(nlohmann::json& json, const StarlightOpponentModel& model);
void from_json(const nlohmann::json& json, StarlightOpponentModel& model);
void to_json(nlohmann::json& json, const StarlightCupTrackData& track);
void from_json(const nlohmann::json& json, StarlightCupTrackData& track);
void to_json(nlohmann::json& json, const StarlightCupRoundData& round);
void from_json(const nlohmann::json& json, StarlightCupRoundData& round);

} // namespace Orchardy::Scripts::SpecialEvents::StarlightCup::Data
