#pragma once
#include "data/static_data/FileRepository.h"
#include "quests/tables/RewardContainerDefinition.h"
#include "quests/tables/WeeklyGoalsConfig.h"

namespace Orchardy::Scripts::Quests {

// "weeklyGoals": week variants of days of tasks, milestones by token threshold
// and the three-star chest ("week" -1). A final milestone is always a container,
// another milestone only when it holds two or more rewards; the chest is the
// container "WeeklyGoals3StarsChest". A week, day, goal, points or milestone
// cell that is not a whole number fails the table naming the row and column;
// a task row without a day or a known type is skipped.
class WeeklyGoalsRepository final : public Data::FileRepository {
public:
    using FileRepository::FileRepository;

    static constexpr const char* _STARS_CHEST_ID = "WeeklyGoals3StarsChest";
    static constexpr const char* _MILESTONE_FINAL_TYPE = "WeeklyGoalsMilestoneFinal";
    static constexpr const char* _MILESTONE_TYPE = "WeeklyGoalsMilestone";

    const std::vector<WeeklyGoalsConfig>& weeksConfig() const { return _weeksConfig; }
    // The chest first, then the milestone containers, for the reward service's container table.
    const std::vector<RewardContainerDefinition>& rewardContainers() const { return _rewardContainers; }

protected:
    void OnLoaded(const std::string& fileData) override;

private:
    std::vector<WeeklyGoalsConfig> _weeksConfig;
    std::vector<RewardContainerDefinition> _rewardContainers;
};

} // namespace Orchardy::Scripts::Quests
