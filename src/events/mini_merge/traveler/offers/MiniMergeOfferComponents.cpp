/*
 * Fills the component registry with the views of both traveler offers, so that templates can name
 * them. The names are plain text, so renaming one here means changing the templates that use it.
 */
#include "events/mini_merge/traveler/offers/MiniMergeOfferComponents.h"

#include "events/mini_merge/traveler/offers/MiniMergeOfferBadge.h"
#include "events/mini_merge/traveler/offers/MiniMergeOfferGroupView.h"
#include "events/mini_merge/traveler/offers/MiniMergeOfferWindow.h"
#include "events/mini_merge/traveler/offers/MiniMergeProgressOfferBadge.h"
#include "events/mini_merge/traveler/offers/MiniMergeProgressOfferClaimButtonView.h"
#include "events/mini_merge/traveler/offers/MiniMergeProgressOfferRowView.h"
#include "events/mini_merge/traveler/offers/MiniMergeProgressOfferWindow.h"

#include "platform/scene/ComponentRegistry.h"

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

// The chain stops at the first registration that returns false. If the row view failed, the window
// and badge before it would already have been registered, the four views after it would not be
// tried, and the result would be false; nothing here undoes the earlier ones.
bool RegisterMiniMergeOfferComponents(platform::scene::ComponentRegistry& registry) {
    return registry.Register<MiniMergeProgressOfferWindow>("MiniMergeProgressOfferWindow") &&
           registry.Register<MiniMergeProgressOfferBadge>("MiniMergeProgressOfferBadge") &&
           registry.Register<MiniMergeProgressOfferRowView>("MiniMergeProgressOfferRowView") &&
           registry.Register<MiniMergeProgressOfferClaimButtonView>("MiniMergeProgressOfferClaimButtonView") &&
           registry.Register<MiniMergeOfferWindow>("MiniMergeOfferWindow") && registry.Register<MiniMergeOfferBadge>("MiniMergeOfferBadge") &&
           registry.Register<MiniMergeOfferGroupView>("MiniMergeOfferGroupView");
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
