#pragma once
#include "rewards/records/RewardData.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Orchardy::Scripts::Quests {

// Each kind is counted by one task controller; the numbers are saved.
enum class EWeeklyGoalsTaskType : int32_t {
    LoginDays = 0,
    CollectCoins = 1,
    SpendEnergy = 2,
    SpendGems = 3,
    TriggerPyro = 4,
    CompleteOrders = 5,
    MakeMerges = 6,
    MakePurchases = 7,
    CollectStickers = 8,
    CollectGoldenStickers = 9,
    Collect1StarStickers = 10,
    Collect2StarStickers = 11,
    Collect3StarStickers = 12,
    Collect4StarStickers = 13,
    Collect5StarStickers = 14,
};

// The kind named exactly as the table writes it, if any.
std::optional<EWeeklyGoalsTaskType> WeeklyGoalsTaskTypeFromName(std::string_view name);

struct WeeklyGoalsTaskConfig {
    // Position of the task within its day.
    int32_t index = 0;
    EWeeklyGoalsTaskType type = EWeeklyGoalsTaskType::LoginDays;
    int32_t goal = 0;
    // Points paid on claim.
    int32_t tokens = 0;
    std::optional<Rewards::RewardData> reward;
};

struct WeeklyGoalsDayConfig {
    int32_t day = 0;
    std::vector<WeeklyGoalsTaskConfig> tasks;
};

struct WeeklyGoalsMilestoneConfig {
    int32_t week = 0;
    // Token threshold.
    int32_t milestone = 0;
    std::optional<Rewards::RewardData> reward;
    bool isFinal = false;
};

// One week variant; its position in the repository's list is the variant index the save keeps.
struct WeeklyGoalsConfig {
    std::vector<WeeklyGoalsMilestoneConfig> milestones;
    std::vector<WeeklyGoalsDayConfig> days;
    // The three-star chest, shared by every variant.
    Rewards::RewardData starsReward;
};

} // namespace Orchardy::Scripts::Quests
