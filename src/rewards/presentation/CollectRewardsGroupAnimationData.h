#pragma once
#include "rewards/presentation/CollectRewardAnimationData.h"

#include <vector>

namespace platform::scene { class Node; }

namespace Orchardy::Scripts::Rewards {

// The rewards one collect-animation controller flies together.
struct CollectRewardsGroupAnimationData {
    static constexpr float _DURATION = 1.0f;

    std::vector<CollectRewardAnimationData> rewards;
    float duration = _DURATION;
    // The window canvas the icons fly over; null while none is loaded.
    platform::scene::Node* animationLayer = nullptr;
};

} // namespace Orchardy::Scripts::Rewards
