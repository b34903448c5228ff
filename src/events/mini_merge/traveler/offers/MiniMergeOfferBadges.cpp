#include "events/mini_merge/traveler/offers/MiniMergeOfferBadges.h"

#include "events/mini_merge/traveler/IMiniMergeProgressOfferService.h"
#include "events/mini_merge/traveler/offers/MiniMergeProgressOfferBadge.h"

#include "ui/badges/BadgeService.h"

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

MiniMergeOfferBadges::MiniMergeOfferBadges(std::shared_ptr<IMiniMergeProgressOfferService> progressOffer,
                                           std::shared_ptr<UI::BadgeService> badges) {
    if (progressOffer && badges)
        badges->Register(UI::EBadgeHolderType::TowerRight, MiniMergeProgressOfferBadge::ADDRESS, progressOffer->isActiveRx().AsObservable(),
                         MiniMergeProgressOfferBadge::PRIORITY)
            .AddTo(_registrations);
}

MiniMergeOfferBadges::~MiniMergeOfferBadges() { _registrations.Dispose(); }

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
