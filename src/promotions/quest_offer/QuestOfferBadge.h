/*
 * Binds the shared one-plus-one badge to the quest offer's service and declares the registration
 * of the offer's components.
 */
#pragma once
#include "promotions/quest_offer/IQuestOfferService.h"
#include "promotions/quest_offer/OnePlusOneOfferBadge.h"

namespace platform::scene {
class ComponentRegistry;
}

namespace Orchardy::Scripts::Promotions {

// The tower's badge of a running quest offer.
class QuestOfferBadge final : public OnePlusOneOfferBadge<IQuestOfferService> {
public:
    explicit QuestOfferBadge(platform::scene::ComponentSettings& settings) : OnePlusOneOfferBadge(settings, "QuestOfferBadge") {}

    using OnePlusOneOfferBadge::Construct;
    // Without the using-declaration above, this override would hide the base's other Construct
    // overloads, including the one taking the service.
    void Construct(di::Resolver& resolver) override;
};

bool RegisterQuestOfferComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::Promotions
