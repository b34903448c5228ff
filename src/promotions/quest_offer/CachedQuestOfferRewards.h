#pragma once
#include "platform/math/Vector.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Rewards {
class IRewardPromise;
}

namespace Orchardy::Scripts::Promotions {

// A bought one-plus-one offer's promises, held by its window until the
// player has claimed each row; the sources are where each reward's flight
// starts on screen, by promise uid. The window reads and writes the fields.
class CachedQuestOfferRewards {
public:
    std::vector<std::shared_ptr<Rewards::IRewardPromise>> paidRewards;
    std::vector<std::shared_ptr<Rewards::IRewardPromise>> freeRewards;
    std::map<std::string, platform::Vector2> paidSources;
    std::map<std::string, platform::Vector2> freeSources;
    bool isPaidClaimed = false;
    bool isFreeClaimed = false;

    // A row still counts while its flights run: it is emptied when they end.
    bool hasPaidRewards() const { return !paidRewards.empty(); }
    bool hasFreeRewards() const { return !freeRewards.empty(); }
    bool hasAnyRewards() const { return hasPaidRewards() || hasFreeRewards(); }

    void Reset();
};

} // namespace Orchardy::Scripts::Promotions
