/*
 * Sets the badge up from one resolver: first what the base class needs, then the offer service.
 */
#include "events/mini_merge/traveler/offers/MiniMergeOfferBadge.h"

#include "platform/di/Resolver.h"

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

void MiniMergeOfferBadge::Construct(di::Resolver& resolver) {
    OnePlusOneOfferBadge::Construct(resolver);
    // Picks the inherited overload that takes the service, so this is not a recursive call.
    Construct(resolver.Resolve<IMiniMergeOfferService>());
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
