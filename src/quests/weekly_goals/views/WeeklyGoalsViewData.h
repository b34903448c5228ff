/*
 * Carries what the weekly goals views are set up with: mostly an index and the shared service, not
 * copies of state. The task and milestone lookups go to the service on each call, so a view that
 * keeps its data still sees current state, and a missing service or state gives a null or a
 * default.
 */
#pragma once
#include "quests/weekly_goals/IWeeklyGoalsService.h"

#include "core/windows/WindowData.h"
#include "ui/tabs/ITabButtonViewData.h"

#include <memory>

namespace Orchardy::Scripts::Quests {

// The week's window, opened from the order panel's widget.
struct WeeklyGoalsWindowData : Core::WindowData {};

// The tab's index comes from the base type; just the service is added here.
struct WeeklyGoalsTabButtonViewData : Core::ITabButtonViewData {
    std::shared_ptr<IWeeklyGoalsService> service;
};

struct WeeklyGoalsPageViewData {
    int tabIndex = 0;
    std::shared_ptr<IWeeklyGoalsService> service;
};

// One task of the week by its place; what it reads comes from the service.
struct WeeklyGoalsTaskViewData {
    std::shared_ptr<IWeeklyGoalsService> service;
    int32_t dayIndex = 0;
    int32_t index = 0;

    // Null when there is no state or either index is out of range. The pointer leads into the
    // service's state, so fetch it again rather than keep it.
    const IWeeklyGoalsState::ITask* task() const {
        const IWeeklyGoalsState* state = service ? service->state() : nullptr;
        if (!state || dayIndex < 0 || dayIndex >= state->dayCount()) return nullptr;
        const auto& day = state->day(dayIndex);
        return index >= 0 && index < day.taskCount() ? &day.task(index) : nullptr;
    }
    // Checked against the configured days and tasks, apart from task(), because state and config
    // may differ in length or the state may be absent; callers that need both test both.
    const WeeklyGoalsTaskConfig* config() const {
        if (!service) return nullptr;
        const auto& days = service->config().days;
        if (dayIndex < 0 || dayIndex >= static_cast<int32_t>(days.size())) return nullptr;
        const auto& tasks = days[static_cast<size_t>(dayIndex)].tasks;
        return index >= 0 && index < static_cast<int32_t>(tasks.size()) ? &tasks[static_cast<size_t>(index)] : nullptr;
    }
    // Falls back to locked when the day cannot be found, so a view without data offers no claim.
    EWeeklyGoalsDayState dayState() const {
        const IWeeklyGoalsState* state = service ? service->state() : nullptr;
        return state && dayIndex >= 0 && dayIndex < state->dayCount() ? state->day(dayIndex).state() : EWeeklyGoalsDayState::Locked;
    }
    // Also true for a day that is ready to unlock, so isLocked and isJustUnlocked can both hold at
    // once.
    bool isLocked() const { return dayState() != EWeeklyGoalsDayState::Open; }
    bool isJustUnlocked() const { return dayState() == EWeeklyGoalsDayState::ReadyToUnlock; }
};

struct WeeklyGoalsMilestoneViewData {
    // Held by value, unlike a task's config, which is looked up through the service.
    WeeklyGoalsMilestoneConfig config;
    int32_t position = 0;
    std::shared_ptr<IWeeklyGoalsService> service;

    // Without a state, or past the last milestone, it reads as in progress and so as not yet
    // earned.
    EWeeklyGoalsTaskState milState() const {
        const IWeeklyGoalsState* state = service ? service->state() : nullptr;
        return state && position < state->milestoneCount() ? state->milestone(position).state() : EWeeklyGoalsTaskState::InProgress;
    }
};

} // namespace Orchardy::Scripts::Quests
