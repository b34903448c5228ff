#pragma once
#include "core/windows/WindowData.h"
#include "rewards/records/PendingRewardData.h"

#include <vector>

namespace Orchardy::Scripts::HardReset {

// The compensation listed by the reset window.
struct HardResetWindowData : Core::WindowData {
    std::vector<Rewards::PendingRewardData> rewards;
};

} // namespace Orchardy::Scripts::HardReset
