/*
 * Connects the badge to its service through the resolver and registers the offer's window, badge
 * and animation controller for use in scenes.
 */
#include "promotions/quest_offer/QuestOfferBadge.h"

#include "platform/di/Resolver.h"
#include "platform/scene/ComponentRegistry.h"
#include "promotions/quest_offer/QuestOfferAnimationController.h"
#include "promotions/quest_offer/QuestOfferWindow.h"

namespace Orchardy::Scripts::Promotions {

void QuestOfferBadge::Construct(di::Resolver& resolver) {
    OnePlusOneOfferBadge::Construct(resolver);
    Construct(resolver.Resolve<IQuestOfferService>());
}

bool RegisterQuestOfferComponents(platform::scene::ComponentRegistry& registry) {
    // The chain stops at the first registration that returns false, leaving the later ones undone.
    return registry.Register<QuestOfferWindow>("QuestOfferWindow") && registry.Register<QuestOfferBadge>("QuestOfferBadge") &&
           registry.Register<QuestOfferAnimationController>("QuestOfferAnimationController");
}

} // namespace Orchardy::Scripts::Promotions
