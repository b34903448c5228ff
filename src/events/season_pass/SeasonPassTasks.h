#pragma once
#include "events/season_pass/SeasonPassConfigRepository.h"

#include "ui/toasts/Toast.h"
#include "ui/views/ViewKey.h"

#include <cstdint>

namespace Orchardy::Scripts::Events::SeasonPass {

// A completed task whose points the track has not taken yet.
struct SeasonPassPendingTask {
    ESeasonPassTaskType type = ESeasonPassTaskType::EarnCoins;
    int32_t goal = 0;
    // The task's points before any multiplier.
    int32_t basePoints = 0;
    bool isBonus = false;
    bool operator==(const SeasonPassPendingTask&) const = default;
};

struct SeasonPassTaskState {
    SeasonPassTaskConfig config;
    int32_t progress = 0;
    bool isCompleted = false;
    bool operator==(const SeasonPassTaskState&) const = default;
};

// Announces a completed task; one per task type and report.
class SeasonPassTaskToast final : public Core::Toast {
public:
    SeasonPassTaskToast(SeasonPassPendingTask task, int32_t grantedPoints, int32_t startProgress)
        : task(task), grantedPoints(grantedPoints), startProgress(startProgress) {}
    std::type_index viewKey() const override { return Core::InnerViewKey<SeasonPassTaskToast>(); }

    SeasonPassPendingTask task;
    int32_t grantedPoints = 0;
    // The task's progress before the report that completed it.
    int32_t startProgress = 0;
};

} // namespace Orchardy::Scripts::Events::SeasonPass
