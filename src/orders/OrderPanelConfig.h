#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

namespace Orchardy::Scripts::Orders {

// The orders panel's tuning: one delay in seconds per reward-group rank,
// read by the reward flights and the delayed extra grants.
struct OrderPanelConfig {
    std::vector<float> _rewardGroupDelays{0.0f};

    // No delays give 0; a rank outside the list uses its nearest end.
    float RewardGroupDelayFor(int32_t group) const {
        if (_rewardGroupDelays.empty()) return 0.0f;
        const auto last = static_cast<int32_t>(_rewardGroupDelays.size()) - 1;
        return _rewardGroupDelays[static_cast<size_t>(std::clamp(group, 0, last))];
    }
};

} // namespace Orchardy::Scripts::Orders
