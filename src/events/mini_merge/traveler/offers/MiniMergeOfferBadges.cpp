/*
 * Registers the badges with conditions that follow the activity of the two offers, either of which
 * may be null. When both services are given, each badge's condition combines both states, so one
 * offer starting or ending can swap a single badge for the group or back. When just one is given,
 * its badge follows that offer alone. The registrations are held until this object is destroyed.
 */
#include "events/mini_merge/traveler/offers/MiniMergeOfferBadges.h"

#include "events/mini_merge/traveler/IMiniMergeProgressOfferService.h"
#include "events/mini_merge/traveler/offers/IMiniMergeOfferService.h"
#include "events/mini_merge/traveler/offers/MiniMergeOfferBadge.h"
#include "events/mini_merge/traveler/offers/MiniMergeOfferGroupView.h"
#include "events/mini_merge/traveler/offers/MiniMergeOfferService.h"
#include "events/mini_merge/traveler/offers/MiniMergeProgressOfferBadge.h"

#include "ui/badges/BadgeService.h"

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

MiniMergeOfferBadges::MiniMergeOfferBadges(std::shared_ptr<IMiniMergeProgressOfferService> progressOffer,
                                           std::shared_ptr<UI::BadgeService> badges, std::shared_ptr<IMiniMergeOfferService> onePlusOneOffer) {
    if (!badges) return;
    const auto holder = UI::EBadgeHolderType::TowerRight;
    if (progressOffer && onePlusOneOffer) {
        auto progress = progressOffer->isActiveRx().AsObservable();
        auto onePlusOne = onePlusOneOffer->isActiveRx().AsObservable();
        // The three conditions exclude one another: with progress on and one-plus-one off this one
        // alone holds, with both on only the group's does, and with both off none does.
        badges->Register(holder, MiniMergeProgressOfferBadge::ADDRESS, progress.CombineLatest(onePlusOne, [](bool p, bool o) { return p && !o; }),
                         MiniMergeProgressOfferBadge::PRIORITY)
            .AddTo(_registrations);
        // The streams are combined in the opposite order here, so the lambda's parameters are
        // swapped too.
        badges->Register(holder, MiniMergeOfferBadge::ADDRESS, onePlusOne.CombineLatest(progress, [](bool o, bool p) { return o && !p; }),
                         MiniMergeOfferService::BADGE_PRIORITY)
            .AddTo(_registrations);
        badges->Register(holder, MiniMergeOfferGroupView::ADDRESS, progress.CombineLatest(onePlusOne, [](bool p, bool o) { return p && o; }),
                         MiniMergeOfferService::BADGE_PRIORITY)
            .AddTo(_registrations);
        // Without this return the single registrations below would add the same two addresses a
        // second time.
        return;
    }
    // At most one of these two branches runs, since the case with both services has returned; no
    // group is needed for a lone offer.
    if (progressOffer)
        badges->Register(holder, MiniMergeProgressOfferBadge::ADDRESS, progressOffer->isActiveRx().AsObservable(), MiniMergeProgressOfferBadge::PRIORITY)
            .AddTo(_registrations);
    if (onePlusOneOffer)
        badges->Register(holder, MiniMergeOfferBadge::ADDRESS, onePlusOneOffer->isActiveRx().AsObservable(), MiniMergeOfferService::BADGE_PRIORITY)
            .AddTo(_registrations);
}

MiniMergeOfferBadges::~MiniMergeOfferBadges() { _registrations.Dispose(); }

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
