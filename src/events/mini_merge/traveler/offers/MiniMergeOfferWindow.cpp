/*
 * Resolves the offer service and the reward presentation service once the base has taken its own
 * dependencies, then passes both to the inherited Construct.
 */
#include "events/mini_merge/traveler/offers/MiniMergeOfferWindow.h"

#include "platform/di/Resolver.h"
#include "rewards/presentation/IRewardPresentationService.h"

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

void MiniMergeOfferWindow::Construct(di::Resolver& resolver) {
    Base::Construct(resolver);
    Construct(resolver.Resolve<IMiniMergeOfferService>(), resolver.Resolve<Rewards::IRewardPresentationService>());
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
