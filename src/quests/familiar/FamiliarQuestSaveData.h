#pragma once
#include "quests/familiar/IFamiliarQuestService.h"

#include "core/windows/WindowData.h"

#include <nlohmann/json_fwd.hpp>

#include <vector>

namespace Orchardy::Scripts::Quests {

// The familiar quest's record under "FamiliarQuestService".
struct FamiliarQuestSaveData {
    bool isInited = false;
    bool isCompleted = false;
    // The current stage's item was collected and its rewards promised; its stage change has not finished.
    bool isRewardPromised = false;
    // 4 once every stage is finished.
    int currentStageIndex = 0;
    std::vector<FamiliarQuestStageData> familiarQuestStages;
    bool isTowerAnimationActive = false;
    bool isFamiliarCloakActive = false;
};

// The window reads the live stage list, not a copy.
struct FamiliarQuestWindowData : Core::WindowData {
    FamiliarQuestWindowData() = default;
    FamiliarQuestWindowData(int stageIndex, std::vector<FamiliarQuestStageData>* stages, bool animate)
        : currentStageIndex(stageIndex), familiarQuestStages(stages), shouldAnimateStageChange(animate) {}
    int currentStageIndex = 0;
    std::vector<FamiliarQuestStageData>* familiarQuestStages = nullptr;
    bool shouldAnimateStageChange = false;
};

// The four built-in stages, fresh on every call.
struct FamiliarQuestConfig {
    static std::vector<FamiliarQuestStageData> GetConfig();
};

void to_json(nlohmann::json& json, const FamiliarQuestStageData& stage);
void from_json(const nlohmann::json& json, FamiliarQuestStageData& stage);
void to_json(nlohmann::json& json, const FamiliarQuestSaveData& save);
void from_json(const nlohmann::json& json, FamiliarQuestSaveData& save);

} // namespace Orchardy::Scripts::Quests
