/*
 * Holds what the season pass keeps between starts of the game: the run, the bought pass, points,
 * claims and task progress, with defaults that stand for no run at all.
 */
#pragma once
#include "events/season_pass/SeasonPassTasks.h"

#include "core/time/DateTime.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Events::SeasonPass {

// The record "SeasonPassSpecialEvent" (docs/season-pass.md).
struct SeasonPassSaveData {
    bool isInited = false;
    // Empty in a record from before the calendar: a legacy run.
    std::string eventId;
    bool isCheatRun = false;
    Core::DateTime seasonFinishDate{};
    ESeasonPassState state = ESeasonPassState::Free;
    bool isPresentationShown = false;
    bool isFullTutorialShown = false;
    // Set when the season expires and cleared once the end flow has paid out; Vip stays
    // purchasable in between.
    bool isEndFlowPending = false;
    bool isSettled = false;
    // Read only by the load migration of older records.
    int32_t seasonId = 0;
    int32_t endFlowSeasonId = 0;
    int32_t points = 0;
    std::vector<int32_t> claimedFreeLevels;
    std::vector<int32_t> claimedPremiumLevels;
    // Counts single endless steps, not full rounds: with 3 steps, 4 means one round plus the first
    // step.
    int32_t claimedEndlessCycles = 0;
    Core::DateTime dailyTasksDate{};
    // Parallel to dailyTaskCompleted, one entry per regular task of dailyTasksDate; resize both
    // together.
    std::vector<int32_t> dailyTaskProgress;
    std::vector<bool> dailyTaskCompleted;
    // Position in the day's bonus list; completing a bonus task moves it on.
    int32_t dailyBonusIndex = 0;
    int32_t dailyBonusProgress = 0;
    int32_t tasksDailyCompleted = 0;
    int32_t tasksBonusCompleted = 0;
    int32_t tasksRepeatableCompleted = 0;
    int32_t repeatableTaskProgress = 0;
    std::vector<SeasonPassPendingTask> pendingTasks;

    bool isLegacyRun() const { return isInited && eventId.empty(); }
    bool operator==(const SeasonPassSaveData&) const = default;
};

void to_json(nlohmann::json& json, const SeasonPassPendingTask& task);
void from_json(const nlohmann::json& json, SeasonPassPendingTask& task);
void to_json(nlohmann::json& json, const SeasonPassSaveData& save);
void from_json(const nlohmann::json& json, SeasonPassSaveData& save);

} // namespace Orchardy::Scripts::Events::SeasonPass
