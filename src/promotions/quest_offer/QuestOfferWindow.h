/*
 * Declares the quest offer's window as an instance of the one-plus-one template, with accessors
 * for the two promise lists of a purchase result.
 */
#pragma once
#include "promotions/quest_offer/IQuestOfferService.h"
#include "promotions/quest_offer/OnePlusOneOfferWindow.h"

namespace platform::scene {
class ComponentRegistry;
class ComponentSettings;
} // namespace platform::scene

namespace Orchardy::Scripts::Promotions {

// Both accessors return references into the result, so the lists are valid only while that result
// lives.
inline const std::vector<std::shared_ptr<Rewards::IRewardPromise>>& PaidPromisesOf(const QuestOfferBuyResult& result) { return result.paidPromises; }
inline const std::vector<std::shared_ptr<Rewards::IRewardPromise>>& FreePromisesOf(const QuestOfferBuyResult& result) { return result.freePromises; }

// The quest offer's one-plus-one window: a paid row bought with a free row beside it.
class QuestOfferWindow final : public OnePlusOneOfferWindow<QuestOfferWindowData, IQuestOfferService, QuestOfferBuyResult> {
public:
    explicit QuestOfferWindow(platform::scene::ComponentSettings& settings) : OnePlusOneOfferWindow(settings, "") {}

    using OnePlusOneOfferWindow::Construct;
    // Declaring this overload would hide the inherited ones, which the using declaration above
    // brings back.
    void Construct(di::Resolver& resolver) override;
};

bool RegisterQuestOfferComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::Promotions
