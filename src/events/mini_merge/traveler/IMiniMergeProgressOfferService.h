#pragma once
#include "rewards/records/RewardData.h"

#include "platform/rx/IReadOnlyReactiveProperty.h"

#include <functional>
#include <string>
#include <vector>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

// The paid ladder beside a traveler run, as the run's end sees it.
class IMiniMergeProgressOfferService {
public:
    using IsDiscovered = std::function<bool(const std::string& itemId)>;

    virtual ~IMiniMergeProgressOfferService() = default;
    virtual const rx::IReadOnlyReactiveProperty<bool>& isActiveRx() const = 0;
    virtual const rx::IReadOnlyReactiveProperty<int>& claimableCountRx() const = 0;
    virtual bool isTicketBought() const = 0;
    // What the player could still claim in that run; answered once per run.
    virtual std::vector<Rewards::RewardData> TakeEndOfRunRewards(const std::string& endedEventId, int32_t runGeneration,
                                                                 const IsDiscovered& isDiscovered) = 0;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
