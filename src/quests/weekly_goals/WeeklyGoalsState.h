/*
 * Keeps one week's goal progress as plain values and lets views read it through an abstract,
 * read-only face. The interface hands out counts and references, while the concrete record owns
 * its days, tasks and milestones by value in vectors, and code holding the concrete type changes
 * the public fields directly. A reader takes a count, walks the indexes from zero below it, and
 * must not keep a returned reference once the vectors may have changed. Equality and the JSON
 * functions work on the concrete record, not on the interface.
 */
#pragma once
#include "analytics/messages/special_event/EWeeklyGoalsDayState.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstdint>
#include <vector>

namespace Orchardy::Scripts::Quests {

// Tasks, milestones and the star progress share these states; saved as numbers.
enum class EWeeklyGoalsTaskState : int32_t {
    // Saves hold these numbers, so renumbering a state would change the meaning of progress
    // already stored; a new state needs a number of its own.
    InProgress = 0,
    Completed = 1,
    Claimed = 2,
};

// What views read of the week. Kinds, goals, tokens and rewards live in the
// variant the week names; the state keeps positions and progress only.
class IWeeklyGoalsState {
public:
    class ITask {
    public:
        virtual ~ITask() = default;
        virtual EWeeklyGoalsTaskState state() const = 0;
        virtual int32_t progress() const = 0;
    };
    class IDay {
    public:
        virtual ~IDay() = default;
        virtual EWeeklyGoalsDayState state() const = 0;
        virtual int32_t taskCount() const = 0;
        virtual const ITask& task(int32_t index) const = 0;
    };
    class IMilestone {
    public:
        virtual ~IMilestone() = default;
        virtual EWeeklyGoalsTaskState state() const = 0;
    };
    class IStarProgress {
    public:
        virtual ~IStarProgress() = default;
        virtual EWeeklyGoalsTaskState state() const = 0;
        virtual int32_t stars() const = 0;
    };

    virtual ~IWeeklyGoalsState() = default;
    virtual int32_t weekSinceEpoch() const = 0;
    virtual int32_t configVariantIndex() const = 0;
    virtual int32_t dayIndex() const = 0;
    virtual int32_t tokens() const = 0;
    virtual int32_t dayCount() const = 0;
    virtual const IDay& day(int32_t index) const = 0;
    virtual int32_t milestoneCount() const = 0;
    virtual const IMilestone& milestone(int32_t index) const = 0;
    virtual const IStarProgress& starProgress() const = 0;
};

// The record "WeeklyGoalsService": one week's progress.
struct WeeklyGoalsState final : IWeeklyGoalsState {
    struct Task final : ITask {
        EWeeklyGoalsTaskState taskState = EWeeklyGoalsTaskState::InProgress;
        int32_t taskProgress = 0;

        EWeeklyGoalsTaskState state() const override { return taskState; }
        int32_t progress() const override { return taskProgress; }
        // The ITask base has no data of its own, so comparing these two fields is complete. A
        // field added to Task must be added here too.
        bool operator==(const Task& other) const {
            return taskState == other.taskState && taskProgress == other.taskProgress;
        }
    };
    struct Day final : IDay {
        EWeeklyGoalsDayState dayState = EWeeklyGoalsDayState::Locked;
        std::vector<Task> tasks;

        EWeeklyGoalsDayState state() const override { return dayState; }
        int32_t taskCount() const override { return static_cast<int32_t>(tasks.size()); }
        // A negative index turns into a huge size_t, so at() throws std::out_of_range for -1 just
        // as it does for an index equal to the size: with 3 tasks, 0 to 2 are valid.
        const ITask& task(int32_t index) const override { return tasks.at(static_cast<size_t>(index)); }
        bool operator==(const Day& other) const { return dayState == other.dayState && tasks == other.tasks; }
    };
    struct Milestone final : IMilestone {
        EWeeklyGoalsTaskState milestoneState = EWeeklyGoalsTaskState::InProgress;

        EWeeklyGoalsTaskState state() const override { return milestoneState; }
        bool operator==(const Milestone& other) const { return milestoneState == other.milestoneState; }
    };
    struct StarProgress final : IStarProgress {
        int32_t starCount = 0;
        EWeeklyGoalsTaskState starState = EWeeklyGoalsTaskState::InProgress;

        EWeeklyGoalsTaskState state() const override { return starState; }
        int32_t stars() const override { return starCount; }
        bool operator==(const StarProgress& other) const {
            return starCount == other.starCount && starState == other.starState;
        }
    };

    // Not reachable through IWeeklyGoalsState; code that needs it must hold the concrete record.
    bool isActive = false;
    // This and the next three fields go by other names outside: variantIndex is read and saved as
    // configVariantIndex, week as weekSinceEpoch, newestDay as dayIndex, tokenCount as tokens.
    int32_t variantIndex = 0;
    int32_t week = 0;
    int32_t newestDay = 0;
    int32_t tokenCount = 0;
    // Growing or replacing this vector invalidates the references that day() has given out.
    std::vector<Day> days;
    std::vector<Milestone> milestones;
    StarProgress stars;

    int32_t weekSinceEpoch() const override { return week; }
    int32_t configVariantIndex() const override { return variantIndex; }
    int32_t dayIndex() const override { return newestDay; }
    int32_t tokens() const override { return tokenCount; }
    int32_t dayCount() const override { return static_cast<int32_t>(days.size()); }
    const IDay& day(int32_t index) const override { return days.at(static_cast<size_t>(index)); }
    int32_t milestoneCount() const override { return static_cast<int32_t>(milestones.size()); }
    const IMilestone& milestone(int32_t index) const override { return milestones.at(static_cast<size_t>(index)); }
    const IStarProgress& starProgress() const override { return stars; }

    // Covers every field, nested lists included, so one task going from progress 2 to 3 makes two
    // records unequal. If a new field is left out, records that differ only in it compare as
    // equal.
    bool operator==(const WeeklyGoalsState& other) const {
        return isActive == other.isActive && variantIndex == other.variantIndex && week == other.week &&
               newestDay == other.newestDay && tokenCount == other.tokenCount && days == other.days &&
               milestones == other.milestones && stars == other.stars;
    }
};

// Keys "isActive", "configVariantIndex", "weekSinceEpoch", "dayIndex", "tokens",
// "days" [{"state", "tasks": [{"state", "progress"}]}], "milestones" [{"state"}],
// "starProgress" {"stars", "state"}; states as numbers. A missing key keeps its
// default; a state number that names no state is damage (the reader throws,
// naming the member).
void to_json(nlohmann::json& json, const WeeklyGoalsState& state);
void from_json(const nlohmann::json& json, WeeklyGoalsState& state);

} // namespace Orchardy::Scripts::Quests

namespace Orchardy::Scripts::Core {
template <>
struct SavedEnumValues<Quests::EWeeklyGoalsTaskState> {
    // The list does not follow the enum by itself: a state added to EWeeklyGoalsTaskState has to
    // be added here too.
    static constexpr std::array values{Quests::EWeeklyGoalsTaskState::InProgress, Quests::EWeeklyGoalsTaskState::Completed,
                                       Quests::EWeeklyGoalsTaskState::Claimed};
    static constexpr const char* name = "weekly goals task state";
};
} // namespace Orchardy::Scripts::Core
