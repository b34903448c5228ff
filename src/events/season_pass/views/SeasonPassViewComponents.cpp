/*
 * Binds the season pass view classes to the string keys they are registered under, in one chained
 * expression that yields a single success flag. Register is a template instantiated with each
 * class, which is why the view headers are included here rather than forward declared.
 * SeasonPassPresentationWindow and SeasonPassEndWindow have no header of their own name in the
 * list; their declarations arrive through one of the other includes, so removing an include that
 * looks unused can break the chain.
 */
#include "events/season_pass/views/SeasonPassViewComponents.h"

#include "events/season_pass/views/SeasonPassBadge.h"
#include "events/season_pass/views/SeasonPassContinueWindow.h"
#include "events/season_pass/views/SeasonPassEndlessRewardsToastView.h"
#include "events/season_pass/views/SeasonPassEndlessView.h"
#include "events/season_pass/views/SeasonPassFreeRewardSlotView.h"
#include "events/season_pass/views/SeasonPassLastChanceWindow.h"
#include "events/season_pass/views/SeasonPassLevelView.h"
#include "events/season_pass/views/SeasonPassMainWindow.h"
#include "events/season_pass/views/SeasonPassMultiplierLabel.h"
#include "events/season_pass/views/SeasonPassOfferEntryView.h"
#include "events/season_pass/views/SeasonPassOfferWindow.h"
#include "events/season_pass/views/SeasonPassPointsPayoutView.h"
#include "events/season_pass/views/SeasonPassStatePayoutView.h"
#include "events/season_pass/views/SeasonPassPremiumRewardSlotView.h"
#include "events/season_pass/views/SeasonPassProgressCurrencyView.h"
#include "events/season_pass/views/SeasonPassTrackPanelView.h"
#include "events/season_pass/views/SeasonPassUnlockVfxView.h"
#include "events/season_pass/views/SeasonPassTaskToastView.h"
#include "events/season_pass/views/SeasonPassTaskView.h"
#include "events/season_pass/views/SeasonPassTasksPanelView.h"
#include "events/season_pass/views/SeasonPassBonusTaskPreviewView.h"
#include "events/season_pass/views/SeasonPassTasksCompletedWindow.h"
#include "events/season_pass/views/SeasonPassWidget.h"

#include "platform/scene/ComponentRegistry.h"

namespace Orchardy::Scripts::Events::SeasonPass {

// Returns true only when every registration succeeded. The chain stops at the first one that
// returns false, and nothing here undoes those already made: if SeasonPassLevelView, the fifth,
// were refused, the four before it would have been registered and SeasonPassMainWindow and the
// rest would not be tried.
bool RegisterSeasonPassViewComponents(platform::scene::ComponentRegistry& registry) {
    // Each key is spelled the same as its class, but the two are not linked by the compiler:
    // renaming a class leaves its string as it was, and a mistyped key still builds. A new view
    // needs both its include above and its own link in this chain. The position of a link matters
    // to this function only on failure, when it decides which views were reached.
    return registry.Register<SeasonPassBadge>("SeasonPassBadge") && registry.Register<SeasonPassWidget>("SeasonPassWidget") &&
           registry.Register<SeasonPassFreeRewardSlotView>("SeasonPassFreeRewardSlotView") &&
           registry.Register<SeasonPassPremiumRewardSlotView>("SeasonPassPremiumRewardSlotView") &&
           registry.Register<SeasonPassLevelView>("SeasonPassLevelView") &&
           registry.Register<SeasonPassMainWindow>("SeasonPassMainWindow") &&
           registry.Register<SeasonPassPresentationWindow>("SeasonPassPresentationWindow") &&
           registry.Register<SeasonPassEndWindow>("SeasonPassEndWindow") &&
           registry.Register<SeasonPassOfferWindow>("SeasonPassOfferWindow") &&
           registry.Register<SeasonPassOfferEntryView>("SeasonPassOfferEntryView") &&
           registry.Register<SeasonPassTaskToastView>("SeasonPassTaskToastView") &&
           registry.Register<SeasonPassLastChanceWindow>("SeasonPassLastChanceWindow") &&
           registry.Register<SeasonPassTasksCompletedWindow>("SeasonPassTasksCompletedWindow") &&
           registry.Register<SeasonPassEndlessView>("SeasonPassEndlessView") &&
           registry.Register<SeasonPassPointsPayoutView>("SeasonPassPointsPayoutView") &&
           registry.Register<SeasonPassStatePayoutView>("SeasonPassStatePayoutView") &&
           registry.Register<SeasonPassTrackPanelView>("SeasonPassTrackPanelView") &&
           registry.Register<SeasonPassProgressCurrencyView>("SeasonPassProgressCurrencyView") &&
           registry.Register<SeasonPassUnlockVfxView>("SeasonPassUnlockVfxView") &&
           registry.Register<SeasonPassMultiplierLabel>("SeasonPassMultiplierLabel") &&
           registry.Register<SeasonPassEndlessRewardsToastView>("SeasonPassEndlessRewardsToastView") &&
           registry.Register<SeasonPassTaskView>("SeasonPassTaskView") &&
           registry.Register<SeasonPassTasksPanelView>("SeasonPassTasksPanelView") &&
           registry.Register<SeasonPassBonusTaskPreviewView>("SeasonPassBonusTaskPreviewView");
}

} // namespace Orchardy::Scripts::Events::SeasonPass
