/*
 * Builds the built-in stage list and converts stages and the quest's record to and from JSON.
 * Writing emits each field, while reading starts from defaults and overwrites only what the record
 * holds, so a partial record still loads. The record's conversions reach the stage conversions
 * through the JSON library when they handle the stage list. A key has to be spelled alike in both
 * directions, or its value silently falls back to the default.
 */
#include "quests/familiar/FamiliarQuestSaveData.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::Quests {

namespace {

// A missing key or a null leaves out as it was. A value of the wrong type makes get_to throw,
// which ends the whole load.
template <class T>
void ReadIfPresent(const nlohmann::json& json, const char* key, T& out) {
    auto it = json.find(key);
    if (it != json.end() && !it->is_null()) it->get_to(out);
}

FamiliarQuestStageData Stage(std::string generatorCategoryId, std::string itemCategoryId, std::string targetItemId,
                             std::string scenarioId, std::vector<std::string> rewardIds) {
    FamiliarQuestStageData stage;
    // Built before the next line moves the category away. "BookshelfGenerator" gives
    // "BookshelfGenerator1", the first level of that category.
    stage.generatorId = generatorCategoryId + "1";
    stage.generatorCategoryId = std::move(generatorCategoryId);
    stage.itemCategoryId = std::move(itemCategoryId);
    stage.targetItemId = std::move(targetItemId);
    stage.stageEndScenarioId = std::move(scenarioId);
    // The vector was passed by value, so its strings can be moved out.
    for (auto& id : rewardIds) stage.rewards.emplace_back(std::move(id), 1, Rewards::ERewardType::General);
    return stage;
}

} // namespace

// The order matters: the saved stage index counts along this list. The first stage's generator is
// in no reward list here, so it has to be granted separately.
std::vector<FamiliarQuestStageData> FamiliarQuestConfig::GetConfig() {
    // Each stage's rewards hold the generator of the stage after it.
    return {
        Stage("BookshelfGenerator", "QuestMapItem", "QuestMapItem8", "familiar_quest_scenario_4",
              {"BrewSkipperBooster3", "TelescopeToolboxGenerator1", "EnergyCurrency4"}),
        Stage("TelescopeToolboxGenerator", "QuestTelescopeItem", "QuestTelescopeItem9", "familiar_quest_scenario_5",
              {"SkipperGenerator1", "CookieGenerator1", "EnergyCurrency5"}),
        Stage("CookieGenerator", "QuestSweetsItem", "QuestSweetsItem9", "familiar_quest_scenario_6",
              {"PyroCharcoalGenerator1", "QuestClothingGenerator1", "EnergyGenerator1"}),
        Stage("QuestClothingGenerator", "QuestClothingItem", "QuestClothingItem9", "familiar_quest_scenario_7",
              {"ClonerBooster5", "GemGenerator1", "PyroCasketGenerator3"}),
    };
}

void to_json(nlohmann::json& json, const FamiliarQuestStageData& stage) {
    json = nlohmann::json{{"generatorCategoryId", stage.generatorCategoryId},
                          {"generatorId", stage.generatorId},
                          {"itemCategoryId", stage.itemCategoryId},
                          {"targetItemId", stage.targetItemId},
                          {"stageEndScenarioId", stage.stageEndScenarioId},
                          {"rewards", stage.rewards},
                          {"isCompleted", stage.isCompleted},
                          {"isCollected", stage.isCollected}};
}

void from_json(const nlohmann::json& json, FamiliarQuestStageData& stage) {
    // Resetting first keeps a reused object from carrying old values into keys that the record
    // lacks.
    stage = {};
    ReadIfPresent(json, "generatorCategoryId", stage.generatorCategoryId);
    ReadIfPresent(json, "generatorId", stage.generatorId);
    ReadIfPresent(json, "itemCategoryId", stage.itemCategoryId);
    ReadIfPresent(json, "targetItemId", stage.targetItemId);
    ReadIfPresent(json, "stageEndScenarioId", stage.stageEndScenarioId);
    ReadIfPresent(json, "rewards", stage.rewards);
    ReadIfPresent(json, "isCompleted", stage.isCompleted);
    ReadIfPresent(json, "isCollected", stage.isCollected);
}

void to_json(nlohmann::json& json, const FamiliarQuestSaveData& save) {
    json = nlohmann::json{{"isInited", save.isInited},
                          {"isCompleted", save.isCompleted},
                          {"isRewardPromised", save.isRewardPromised},
                          {"currentStageIndex", save.currentStageIndex},
                          {"familiarQuestStages", save.familiarQuestStages},
                          {"isTowerAnimationActive", save.isTowerAnimationActive},
                          {"isFamiliarCloakActive", save.isFamiliarCloakActive}};
}

// The stage index is taken as it stands, without a range check;
// FamiliarQuestService::currentStageData does that on each access. A record without stages loads
// with an empty list.
void from_json(const nlohmann::json& json, FamiliarQuestSaveData& save) {
    save = {};
    ReadIfPresent(json, "isInited", save.isInited);
    ReadIfPresent(json, "isCompleted", save.isCompleted);
    ReadIfPresent(json, "isRewardPromised", save.isRewardPromised);
    ReadIfPresent(json, "currentStageIndex", save.currentStageIndex);
    ReadIfPresent(json, "familiarQuestStages", save.familiarQuestStages);
    ReadIfPresent(json, "isTowerAnimationActive", save.isTowerAnimationActive);
    ReadIfPresent(json, "isFamiliarCloakActive", save.isFamiliarCloakActive);
}

} // namespace Orchardy::Scripts::Quests
