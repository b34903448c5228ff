#pragma once
#include "core/time/DateTime.h"
#include "events/mini_merge/traveler/offers/MiniMergeTraveler1Plus1OfferBalance.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

// When a one-plus-one offer starts and how long it may run.
class MiniMergeTraveler1Plus1OfferPolicy {
public:
    using Offers = decltype(MiniMergeTraveler1Plus1OfferBalanceData::offers);

    static bool IsNewOccurrence(const std::string& savedOccurrenceKey, const std::string& eventId, int32_t runGeneration);
    // The first offer of the stage; none when that one already started in
    // the run, even if a later entry names the same stage.
    static const MiniMergeTraveler1Plus1OfferBalanceEntry* FindTriggered(const Offers& offers, int stage,
                                                                          const std::vector<std::string>& startedOfferIds);
    // An offer never outlives its run.
    static Core::DateTime EndTime(Core::DateTime start, int durationHours, Core::DateTime eventEnd);
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
