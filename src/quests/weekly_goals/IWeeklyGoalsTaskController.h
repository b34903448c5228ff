#pragma once
#include "quests/tables/WeeklyGoalsConfig.h"

namespace Orchardy::Scripts::Quests {

// Counts one kind of weekly task and reports it to the weekly goals service
// while active.
class IWeeklyGoalsTaskController {
public:
    virtual ~IWeeklyGoalsTaskController() = default;
    virtual EWeeklyGoalsTaskType type() const = 0;
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
    virtual void Reset() = 0;
};

} // namespace Orchardy::Scripts::Quests
