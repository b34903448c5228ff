#pragma once
#include "platform/rx/CompositeDisposable.h"

#include <memory>

namespace Orchardy::Scripts::UI {
class BadgeService;
}

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

class IMiniMergeProgressOfferService;

// Puts the traveler offers' badges into the tower's right holder while
// their offers run.
class MiniMergeOfferBadges {
public:
    MiniMergeOfferBadges(std::shared_ptr<IMiniMergeProgressOfferService> progressOffer, std::shared_ptr<UI::BadgeService> badges);
    ~MiniMergeOfferBadges();

private:
    rx::CompositeDisposable _registrations;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
