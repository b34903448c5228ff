/*
 * Answers three questions about one-plus-one offers from its arguments alone, keeping no state:
 * whether a saved key belongs to another occurrence, which offer a stage starts, and when that
 * offer ends.
 */
#include "events/mini_merge/traveler/offers/MiniMergeTraveler1Plus1OfferPolicy.h"

#include "core/time/TimeSpan.h"
#include "events/mini_merge/traveler/MiniMergeTravelerEvent.h"

#include <algorithm>
#include <chrono>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

bool MiniMergeTraveler1Plus1OfferPolicy::IsNewOccurrence(const std::string& savedOccurrenceKey, const std::string& eventId,
                                                         int32_t runGeneration) {
    return savedOccurrenceKey != MiniMergeTravelerEvent::OccurrenceKey(eventId, runGeneration);
}

const MiniMergeTraveler1Plus1OfferBalanceEntry* MiniMergeTraveler1Plus1OfferPolicy::FindTriggered(
    const Offers& offers, int stage, const std::vector<std::string>& startedOfferIds) {
    if (!offers) return nullptr;
    for (const auto& entry : *offers) {
        if (!entry || entry->triggerStage != stage) continue;
        const bool started = std::find(startedOfferIds.begin(), startedOfferIds.end(), entry->id) != startedOfferIds.end();
        return started ? nullptr : &*entry;
    }
    return nullptr;
}

Core::DateTime MiniMergeTraveler1Plus1OfferPolicy::EndTime(Core::DateTime start, int durationHours, Core::DateTime eventEnd) {
    const Core::DateTime end = start + std::chrono::duration_cast<Core::TimeSpan>(std::chrono::hours(durationHours));
    // With a start at 20:00 and 4 hours, an event end at 22:00 gives 22:00, while an event end at
    // 02:00 the next day leaves the offer its full time until midnight.
    return end < eventEnd ? end : eventEnd;
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
