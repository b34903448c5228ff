#pragma once
#include "events/mini_merge/traveler/offers/IMiniMergeOfferService.h"
#include "events/mini_merge/traveler/offers/MiniMergeOfferWindowData.h"
#include "promotions/quest_offer/OnePlusOneOfferWindow.h"

namespace platform::scene {
class ComponentSettings;
}

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

inline const std::vector<std::shared_ptr<Rewards::IRewardPromise>>& PaidPromisesOf(const MiniMergeOfferBuyResult& result) { return result.paidRewards; }
inline const std::vector<std::shared_ptr<Rewards::IRewardPromise>>& FreePromisesOf(const MiniMergeOfferBuyResult& result) { return result.freeRewards; }

// The traveler's one-plus-one window: a chest opening over a paid bundle
// with a free bundle beside it. A product the store cannot price yet shows
// a dash and is not sold.
class MiniMergeOfferWindow final
    : public Promotions::OnePlusOneOfferWindow<MiniMergeOfferWindowData, IMiniMergeOfferService, MiniMergeOfferBuyResult> {
public:
    explicit MiniMergeOfferWindow(platform::scene::ComponentSettings& settings) : OnePlusOneOfferWindow(settings, "\u2014") {}

    using OnePlusOneOfferWindow::Construct;
    void Construct(di::Resolver& resolver) override;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
