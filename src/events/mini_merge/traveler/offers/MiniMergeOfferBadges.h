#pragma once
#include "platform/rx/CompositeDisposable.h"

#include <memory>

namespace Orchardy::Scripts::UI {
class BadgeService;
}

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

class IMiniMergeOfferService;
class IMiniMergeProgressOfferService;

// Puts the traveler offers' badges into the tower's right holder while
// their offers run; while both run, their group stands there instead.
class MiniMergeOfferBadges {
public:
    MiniMergeOfferBadges(std::shared_ptr<IMiniMergeProgressOfferService> progressOffer, std::shared_ptr<UI::BadgeService> badges,
                         std::shared_ptr<IMiniMergeOfferService> onePlusOneOffer = nullptr);
    ~MiniMergeOfferBadges();

private:
    rx::CompositeDisposable _registrations;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
