#pragma once
#include "rewards/records/PendingRewardData.h"
#include "ui/windows/WindowData.h"

#include <vector>

namespace Orchardy::Scripts::HardReset {

// The compensation listed by the reset window.
struct HardResetWindowData : Core::WindowData {
    std::vector<Rewards::PendingRewardData> rewards;
};

} // namespace Orchardy::Scripts::HardReset
