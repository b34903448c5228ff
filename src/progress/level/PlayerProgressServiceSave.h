#pragma once
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Progress {

// The progress record "PlayerProgressService": level and experience, the
// story position, the current chore's price and the completed chores.
struct PlayerProgressServiceSave {
    int32_t playerLevel = 1;
    int32_t playerLevelXpProgress = 0;
    int32_t playerTotalXpProgress = 0;
    std::string currentDayId = "day_1";
    int32_t currentDay = 1;
    int32_t currentChoreIndex = 0;
    int32_t currentChorePriceOverride = 0;
    float currentChorePriceMultiplier = 1.0f;
    // Absent in a record leaves the completed set in memory as it is.
    std::optional<std::vector<std::string>> completedChores;
};

// Missing members keep the defaults.
void to_json(nlohmann::json& json, const PlayerProgressServiceSave& save);
void from_json(const nlohmann::json& json, PlayerProgressServiceSave& save);

} // namespace Orchardy::Scripts::Progress
