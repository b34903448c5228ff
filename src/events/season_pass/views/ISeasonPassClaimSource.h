#pragma once
#include "events/season_pass/ISeasonPassSpecialEvent.h"

#include "platform/math/Vector.h"
#include "platform/task/Task.h"

namespace Orchardy::Scripts::Events::SeasonPass {

// Something on the track whose claim button the player tapped: the main
// window claims through it, flies the rewards from it and waits for its look.
class ISeasonPassClaimSource {
public:
    virtual ~ISeasonPassClaimSource() = default;
    // Empty when nothing could be claimed.
    virtual RewardPromises Claim() = 0;
    virtual task::Task<void> PlayClaimed() = 0;
    // Where the claimed rewards start their flight (world units).
    virtual platform::Vector2 rewardAnimationSource() = 0;
};

} // namespace Orchardy::Scripts::Events::SeasonPass
