#pragma once
#include "rewards/records/RewardData.h"
#include "ui/windows/WindowData.h"

#include <cstdint>
#include <vector>

namespace Orchardy::Scripts::Events::SeasonPass {

// The windows the pass opens; their views come with the pass's screens.
struct SeasonPassPresentationWindowData : Core::WindowData {};
struct SeasonPassMainWindowData : Core::WindowData {};
struct SeasonPassEndWindowData : Core::WindowData {};
struct SeasonPassTasksCompletedWindowData : Core::WindowData {};
struct SeasonPassLastChanceWindowData : Core::WindowData {
    SeasonPassLastChanceWindowData() = default;
    explicit SeasonPassLastChanceWindowData(std::vector<Rewards::RewardData> lockedRewards)
        : lockedRewards(std::move(lockedRewards)) {}
    std::vector<Rewards::RewardData> lockedRewards;
};

struct SeasonPassRewardSlotViewData {
    int32_t level = 0;
    std::vector<Rewards::RewardData> rewards;
};

} // namespace Orchardy::Scripts::Events::SeasonPass
