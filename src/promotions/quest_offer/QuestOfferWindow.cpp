/*
 * Resolves the window's services from the container, running the base step first and then the
 * inherited overload that stores them.
 */
#include "promotions/quest_offer/QuestOfferWindow.h"

#include "platform/di/Resolver.h"
#include "rewards/presentation/IRewardPresentationService.h"

namespace Orchardy::Scripts::Promotions {

void QuestOfferWindow::Construct(di::Resolver& resolver) {
    Base::Construct(resolver);
    Construct(resolver.Resolve<IQuestOfferService>(), resolver.Resolve<Rewards::IRewardPresentationService>());
}

} // namespace Orchardy::Scripts::Promotions
