#pragma once
#include "core/windows/WindowData.h"
#include "rewards/records/RewardData.h"

#include <cstdint>
#include <string>
#include <utility>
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

// The upgrades' offer; `placement` says where it was opened from ("main_window", "out_of_energy").
struct SeasonPassOfferWindowData : Core::WindowData {
    SeasonPassOfferWindowData() = default;
    explicit SeasonPassOfferWindowData(std::string placement) : placement(std::move(placement)) {}
    std::string placement;
};

struct SeasonPassRewardSlotViewData {
    int32_t level = 0;
    std::vector<Rewards::RewardData> rewards;
};

} // namespace Orchardy::Scripts::Events::SeasonPass
