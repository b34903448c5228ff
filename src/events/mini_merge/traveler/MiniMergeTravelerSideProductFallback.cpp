/*
 * Hands each side product it is sent to the traveler event's EnqueueItem, with a count of one.
 */
#include "events/mini_merge/traveler/MiniMergeTravelerSideProductFallback.h"

#include "events/mini_merge/traveler/MiniMergeTravelerEvent.h"

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

void MiniMergeTravelerSideProductFallback::Send(const std::string& itemId) { _travelerEvent.EnqueueItem(itemId, 1); }

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
