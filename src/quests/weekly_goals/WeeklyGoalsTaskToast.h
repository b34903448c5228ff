/*
 * Carries what a task toast needs to show itself: which task, by day and position, where its bar
 * starts, and a way back to the service.
 */
#pragma once
#include "ui/toasts/Toast.h"
#include "ui/views/ViewKey.h"

#include <cstdint>
#include <memory>

namespace Orchardy::Scripts::Quests {

class IWeeklyGoalsService;

// A task finished on an unlocked day; its bar fills from `lastAchievedGoal`.
class WeeklyGoalsTaskToast final : public Core::Toast {
public:
    WeeklyGoalsTaskToast(std::weak_ptr<IWeeklyGoalsService> service, int32_t dayIndex, int32_t index,
                         int32_t lastAchievedGoal)
        : _service(std::move(service)), _dayIndex(dayIndex), _index(index), _lastAchievedGoal(lastAchievedGoal) {}

    std::type_index viewKey() const override { return Core::InnerViewKey<WeeklyGoalsTaskToast>(); }

    // Null once the service is gone, because the toast holds it weakly and does not keep it alive;
    // test the result and hold it while working with it.
    std::shared_ptr<IWeeklyGoalsService> service() const { return _service.lock(); }
    int32_t dayIndex() const { return _dayIndex; }
    int32_t index() const { return _index; }
    int32_t lastAchievedGoal() const { return _lastAchievedGoal; }

private:
    std::weak_ptr<IWeeklyGoalsService> _service;
    int32_t _dayIndex;
    int32_t _index;
    int32_t _lastAchievedGoal;
};

} // namespace Orchardy::Scripts::Quests
