/*
 * Binds each component class of the level, chores, profile, day-completed and coming-soon windows
 * to a name in the component registry, and folds the results into a single flag.
 */
#include "progress/windows/LevelWindowComponents.h"

#include "progress/days/windows/ComingSoonWindow.h"
#include "progress/days/windows/DayCompletedAnimators.h"
#include "progress/days/windows/DayCompletedWindow.h"
#include "progress/profile/windows/AvatarSlotView.h"
#include "progress/profile/windows/PlayerProfileWindow.h"
#include "progress/windows/ChoreSegmentRewardTooltipView.h"
#include "progress/windows/ChoreSegmentView.h"
#include "progress/windows/ChoresWindow.h"
#include "progress/windows/LevelCompleteWindow.h"
#include "progress/windows/LevelProgressWindow.h"

#include "platform/scene/ComponentRegistry.h"

namespace Orchardy::Scripts::Progress {

// Each name is the string under which the registry knows the class, so changing one here means
// changing whatever refers to it by that string.
bool RegisterLevelWindowComponents(platform::scene::ComponentRegistry& registry) {
    bool ok = registry.Register<LevelProgressWindow>("LevelProgressWindow");
    // The call stands left of && on purpose: with ok first, one failure would short-circuit and
    // skip the registrations after it. If this one fails, ok turns false, yet the remaining
    // classes are still registered.
    ok = registry.Register<LevelCompleteWindow>("LevelCompleteWindow") && ok;
    ok = registry.Register<ChoresWindow>("ChoresWindow") && ok;
    ok = registry.Register<ChoreSegmentView>("ChoreSegmentView") && ok;
    ok = registry.Register<ChoreSegmentRewardTooltipView>("ChoreSegmentRewardTooltipView") && ok;
    ok = registry.Register<PlayerProfileWindow>("PlayerProfileWindow") && ok;
    ok = registry.Register<AvatarSlotView>("AvatarSlotView") && ok;
    ok = registry.Register<DayCompletedWindow>("DayCompletedWindow") && ok;
    ok = registry.Register<DayCompletedWindowAnimator>("DayCompletedWindowAnimator") && ok;
    ok = registry.Register<FlyingWitchAnimator>("FlyingWitchAnimator") && ok;
    ok = registry.Register<SkyOrbitsAnimator>("SkyOrbitsAnimator") && ok;
    ok = registry.Register<ComingSoonWindow>("ComingSoonWindow") && ok;
    ok = registry.Register<ComingSoonStickerPackOfferView>("ComingSoonStickerPackOfferView") && ok;
    // True only if every registration succeeded; a false result does not tell which name failed.
    return ok;
}

} // namespace Orchardy::Scripts::Progress
