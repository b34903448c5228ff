#pragma once
#include "quests/tables/WeeklyGoalsConfig.h"
#include "quests/weekly_goals/WeeklyGoalsState.h"

#include "platform/rx/IReadOnlyReactiveProperty.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Unit.h"

#include <map>
#include <memory>

namespace Orchardy::Scripts::Core {
class ITimer;
}
namespace Orchardy::Scripts::Rewards {
class RewardPromise;
}

namespace Orchardy::Scripts::Quests {

class IWeeklyGoalsTaskController;

// What one claim registered; the window grants it.
struct WeeklyGoalsRewardsBatch {
    int32_t dayIndex = 0;
    int32_t taskIndex = 0;
    std::shared_ptr<Rewards::RewardPromise> taskRewardPromise;
    // By milestone position; empty when the claim reached no milestone.
    std::map<int32_t, std::shared_ptr<Rewards::RewardPromise>> milestoneRewardPromises;
    std::shared_ptr<Rewards::RewardPromise> starChestPromise;
};

class IWeeklyGoalsService {
public:
    virtual ~IWeeklyGoalsService() = default;

    virtual const rx::IReadOnlyReactiveProperty<bool>& isActiveRx() const = 0;
    // Completed, unclaimed tasks on days that are not Locked.
    virtual const rx::IReadOnlyReactiveProperty<int32_t>& tasksToClaim() const = 0;
    // To the next UTC midnight, and to the next Monday 00:00 UTC.
    virtual Core::ITimer& timer() = 0;
    virtual Core::ITimer& weeklyTimer() = 0;
    // A new day of the same week began while running.
    virtual rx::Observable<rx::Unit> onDayAdvancedRx() const = 0;
    // A new week began while running.
    virtual rx::Observable<rx::Unit> onWeekRewardsRx() const = 0;
    virtual rx::Observable<rx::Unit> onTaskProgressChangedRx() const = 0;
    // Null before the first week starts.
    virtual const IWeeklyGoalsState* state() const = 0;
    virtual const WeeklyGoalsConfig& config() const = 0;

    virtual void RegisterTaskController(EWeeklyGoalsTaskType type, IWeeklyGoalsTaskController* controller) = 0;
    virtual void DeregisterTaskController(EWeeklyGoalsTaskType type) = 0;
    virtual void ReportProgress(EWeeklyGoalsTaskType type, int32_t value) = 0;
    virtual WeeklyGoalsRewardsBatch ClaimTask(int32_t dayIndex, int32_t taskIndex) = 0;
    // The window has shown the day's unlock.
    virtual void MarkDayAsOpen(int32_t dayIndex) = 0;
};

} // namespace Orchardy::Scripts::Quests
