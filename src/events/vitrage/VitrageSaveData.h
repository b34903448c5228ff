#pragma once
#include "core/time/DateTime.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Events::Vitrage {

// The record "VitrageSpecialEvent" (docs/vitrage.md).
struct VitrageSaveData {
    // Empty in records written before runs carried ids: a legacy run.
    std::string eventId;
    bool isCheatRun = false;
    Core::DateTime vitrageFinishDate{};
    Core::DateTime bonusTimerEndDate{};
    bool isInited = false;
    int32_t currentPoints = 0;
    int32_t promisedPoints = 0;
    int32_t currentVitrageIndex = 0;
    int32_t currentMissionIndex = 0;
    bool isCompleted = false;
    bool isRemovingExtraItemsRequired = false;
    bool isHowToShown = false;
    // Absent until the first run starts.
    std::optional<std::vector<int32_t>> usedPieces;
    int32_t currentPieceIndex = -1;

    bool isLegacyRun() const { return isInited && eventId.empty(); }
    bool operator==(const VitrageSaveData&) const = default;
};

void to_json(nlohmann::json& json, const VitrageSaveData& save);
void from_json(const nlohmann::json& json, VitrageSaveData& save);

} // namespace Orchardy::Scripts::Events::Vitrage
