/*
 * Declares the chest animation component, which keeps two animation names and chooses between them
 * by a single flag whenever the chest is opened.
 */
#pragma once
#include "ui/skeleton/SkeletonAnimationControllerBase.h"

#include <string>

namespace platform::scene {
class ComponentSettings;
}

namespace Orchardy::Scripts::Quests {

// The chest of the weekly goals reward window. Settings:
// "finalMilestoneChestAnimation", "starProgressChestAnimation" (animation names).
class GrantWeeklyRewardChestAnimationController final : public UI::SkeletonAnimationControllerBase {
public:
    explicit GrantWeeklyRewardChestAnimationController(platform::scene::ComponentSettings& settings);

    platform::tween::Tween OpenChest(bool isFinalMilestoneChest);
    // True gives the final milestone's animation, false the star progress one; the reference
    // points into this component and lasts no longer than it does.
    const std::string& animationFor(bool isFinalMilestoneChest) const {
        return isFinalMilestoneChest ? _finalMilestoneChestAnimationName : _starProgressChestAnimationName;
    }

private:
    std::string _finalMilestoneChestAnimationName, _starProgressChestAnimationName;
};

} // namespace Orchardy::Scripts::Quests
