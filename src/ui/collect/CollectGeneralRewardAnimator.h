#pragma once
#include "platform/math/Vector.h"
#include "platform/task/Task.h"

#include <functional>
#include <string>

namespace platform::scene {
class Node;
}

namespace Orchardy::Scripts::UI {

// Flies one reward icon (not a counted currency) to where its kind lands.
// Holds nothing between calls: each flight lives in its own tweens, tied to
// the icon, so destroying the icon ends them quietly. Several may run at once.
//
// The flight of `duration` seconds: with the reveal, a third growing from
// nothing (OutBack), then the move (OutQuad) to the anchor, read again on
// every step so the icon chases an anchor that moves; the icon shrinks to 0
// (InQuad) over the second half of the move and keeps its own z throughout.
class CollectGeneralRewardAnimator {
public:
    // The anchor's world position, asked again while the icon flies.
    using AnchorPosition = std::function<platform::Vector3()>;

    // Ends once the move and the shrink have started (after the reveal when
    // there is one); they go on by themselves. `id` names the reward in logs.
    // A failure is logged and the task still ends normally.
    task::Task<void> RunGeneralFlyingAnimation(platform::scene::Node* rewardView, std::string id,
                                               AnchorPosition anchor, float duration,
                                               bool isToPLayScaleReveal = true);
};

} // namespace Orchardy::Scripts::UI
