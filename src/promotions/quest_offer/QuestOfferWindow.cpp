#include "promotions/quest_offer/QuestOfferWindow.h"

#include "platform/di/Resolver.h"
#include "rewards/presentation/IRewardPresentationService.h"

namespace Orchardy::Scripts::Promotions {

void QuestOfferWindow::Construct(di::Resolver& resolver) {
    Base::Construct(resolver);
    // Optional here: the window side (a container without window inputs).
    Construct(resolver.Resolve<IQuestOfferService>(), resolver.TryResolve<Rewards::IRewardPresentationService>());
}

} // namespace Orchardy::Scripts::Promotions
