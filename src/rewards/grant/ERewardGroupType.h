#pragma once
#include <cstdint>

namespace Orchardy::Scripts::Rewards {

// How a grant pays a group of promised rewards: tower and messenger kinds as
// story steps, everything else (Other) through the grant-reward window.
enum class ERewardGroupType : int32_t {
    RoomUnlock = 0,
    Renovation = 1,
    StoryMessenger = 2,
    Other = 3,
    Cleanup = 4,
};

} // namespace Orchardy::Scripts::Rewards
