#pragma once
#include "core/windows/WindowData.h"
#include "rewards/records/PendingRewardData.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Rewards {

// What the grant flow hands its window. The window pays from a snapshot of
// the promised rewards taken when paying starts: every confirmation erases
// from the flow's list, so the live list must never be walked while paying.
struct GrantRewardWindowData : Core::WindowData {
    GrantRewardWindowData() = default;
    GrantRewardWindowData(std::function<std::vector<PendingRewardData>()> rewardsToGrant, bool withSummaryView,
                          std::function<void()> onAllRewardsGranted,
                          std::function<void(const PendingRewardData&)> onRewardGrantConfirmed,
                          std::optional<std::string> sourceId)
        : sourceId(std::move(sourceId)), rewardsToGrant(std::move(rewardsToGrant)), withSummaryView(withSummaryView),
          onAllRewardsGranted(std::move(onAllRewardsGranted)), onRewardGrantConfirmed(std::move(onRewardGrantConfirmed)) {}

    // The paying feature; selects the window's icon and title.
    std::optional<std::string> sourceId;
    // The flow's promised rewards as they stand at the call.
    std::function<std::vector<PendingRewardData>()> rewardsToGrant;
    bool withSummaryView = false;
    // Called once, after the window has started closing.
    std::function<void()> onAllRewardsGranted;
    // Called for every reward the window pays.
    std::function<void(const PendingRewardData&)> onRewardGrantConfirmed;
};

} // namespace Orchardy::Scripts::Rewards
