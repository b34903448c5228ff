/*
 * Returns the holder to its newly built state, dropping its shares in the promises without
 * granting them.
 */
#include "promotions/quest_offer/CachedQuestOfferRewards.h"

namespace Orchardy::Scripts::Promotions {

void CachedQuestOfferRewards::Reset() {
    paidRewards.clear();
    freeRewards.clear();
    paidSources.clear();
    freeSources.clear();
    isPaidClaimed = false;
    isFreeClaimed = false;
}

} // namespace Orchardy::Scripts::Promotions
