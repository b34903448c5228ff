#pragma once

namespace platform::scene {
class ComponentRegistry;
}

namespace Orchardy::Scripts::Progress {

// Adds "LevelProgressWindow", "LevelCompleteWindow" and the chores window with
// its "ChoreSegmentView" and "ChoreSegmentRewardTooltipView", and the profile window
// "PlayerProfileWindow" with its "AvatarSlotView", and the day-completed window
// "DayCompletedWindow" with "DayCompletedWindowAnimator", "FlyingWitchAnimator"
// and "SkyOrbitsAnimator", and the coming-soon window "ComingSoonWindow" with its
// "ComingSoonStickerPackOfferView". False when a name was taken.
bool RegisterLevelWindowComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::Progress
