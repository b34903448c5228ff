#include "events/mini_merge/traveler/offers/MiniMergeOfferWindow.h"

#include "platform/di/Resolver.h"
#include "rewards/presentation/IRewardPresentationService.h"

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

void MiniMergeOfferWindow::Construct(di::Resolver& resolver) {
    Base::Construct(resolver);
    // Optional here: the window side (a container without window inputs).
    Construct(resolver.Resolve<IMiniMergeOfferService>(), resolver.TryResolve<Rewards::IRewardPresentationService>());
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
