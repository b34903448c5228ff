#pragma once
#include "core/save/SavedEnum.h"
#include "core/time/DateTime.h"
#include "rewards/records/RewardData.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Events::SeasonPass {

// What the player has bought this season.
enum class ESeasonPassState { Free = 0, Vip = 1, Deluxe = 2 };
// The two reward rows of a level.
enum class ESeasonPassTrack { Free = 0, Premium = 1 };
enum class ESeasonPassTaskType { EarnCoins = 0, CompleteOrders = 1, MakeMerges = 2 };
enum class ESeasonPassLevelType { Regular = 0, Endless = 1 };

// Analytics and problem texts carry these by name.
const char* ToString(ESeasonPassState state);
const char* ToString(ESeasonPassTrack track);
const char* ToString(ESeasonPassTaskType type);

struct SeasonPassLevelConfig {
    int32_t level = 0;
    // Total points that reach the level.
    int32_t cumulativePoints = 0;
    std::vector<Rewards::RewardData> freeRewards;
    std::vector<Rewards::RewardData> premiumRewards;
};

struct SeasonPassEndlessLevelConfig {
    int32_t index = 0;
    int32_t points = 0;
    std::vector<Rewards::RewardData> rewards;
};

struct SeasonPassTaskConfig {
    // Position in its group's list, bonus tasks counted; 0 for the repeatable task.
    int32_t index = 0;
    int32_t goal = 0;
    ESeasonPassTaskType type = ESeasonPassTaskType::EarnCoins;
    int32_t rewardPoints = 0;
    bool isBonus = false;
    bool operator==(const SeasonPassTaskConfig&) const = default;
};

struct SeasonPassBalanceData;

// The track every other part of the pass reads, built once per accepted
// balance. Built from no balance it is empty and its repeatable task has goal
// 0, so it never takes progress.
class SeasonPassConfigRepository {
public:
    SeasonPassConfigRepository() = default;
    explicit SeasonPassConfigRepository(const SeasonPassBalanceData* data);

    const std::vector<SeasonPassLevelConfig>& levels() const { return _levels; }
    const std::vector<SeasonPassEndlessLevelConfig>& endlessLevels() const { return _endlessLevels; }
    const SeasonPassTaskConfig& repeatableTask() const { return _repeatableTask; }
    const std::vector<std::vector<SeasonPassTaskConfig>>& dailyGroups() const { return _dailyGroups; }
    const std::vector<std::vector<SeasonPassTaskConfig>>& dailyBonusGroups() const { return _dailyBonusGroups; }

    std::vector<SeasonPassTaskConfig> GetDailyTasks(Core::DateTime utcDate) const;
    std::vector<SeasonPassTaskConfig> GetDailyBonusTasks(Core::DateTime utcDate) const;

    // The day's group follows the calendar month: position (day of month - 1)
    // mod the group count, so the 31st and the next 1st share group 0.
    static std::vector<SeasonPassTaskConfig> GetRotatedGroup(const std::vector<std::vector<SeasonPassTaskConfig>>& groups,
                                                             Core::DateTime utcDate);
    static int DayOfMonth(Core::DateTime utcDate);

private:
    std::vector<SeasonPassLevelConfig> _levels;
    std::vector<SeasonPassEndlessLevelConfig> _endlessLevels;
    SeasonPassTaskConfig _repeatableTask;
    std::vector<std::vector<SeasonPassTaskConfig>> _dailyGroups;
    std::vector<std::vector<SeasonPassTaskConfig>> _dailyBonusGroups;
};

} // namespace Orchardy::Scripts::Events::SeasonPass

namespace Orchardy::Scripts::Core {
template <>
struct SavedEnumValues<Events::SeasonPass::ESeasonPassState> {
    static constexpr std::array values{Events::SeasonPass::ESeasonPassState::Free, Events::SeasonPass::ESeasonPassState::Vip,
                                       Events::SeasonPass::ESeasonPassState::Deluxe};
    static constexpr const char* name = "season pass state";
};
} // namespace Orchardy::Scripts::Core
