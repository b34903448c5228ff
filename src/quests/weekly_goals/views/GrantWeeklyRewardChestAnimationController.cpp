/*
 * Reads two animation names from the component's settings and opens the chest with the one that
 * fits the reward.
 */
#include "quests/weekly_goals/views/GrantWeeklyRewardChestAnimationController.h"

#include "platform/scene/ComponentSettings.h"

namespace Orchardy::Scripts::Quests {

GrantWeeklyRewardChestAnimationController::GrantWeeklyRewardChestAnimationController(platform::scene::ComponentSettings& s)
    : _finalMilestoneChestAnimationName(s.GetString("finalMilestoneChestAnimation", "")),
      _starProgressChestAnimationName(s.GetString("starProgressChestAnimation", "")) {}

platform::tween::Tween GrantWeeklyRewardChestAnimationController::OpenChest(bool isFinalMilestoneChest) {
    // The tween is returned for callers that want to follow it; the rewards view ignores it.
    return PlayAnimationTween(animationFor(isFinalMilestoneChest), false, 0, 1.f, -1.f);
}

} // namespace Orchardy::Scripts::Quests
