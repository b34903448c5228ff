#pragma once
#include "events/mini_merge/traveler/MiniMergeProgressOfferState.h"
#include "rewards/records/RewardData.h"

#include "platform/rx/IReadOnlyReactiveProperty.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Unit.h"
#include "platform/task/Task.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Orchardy::Scripts::Core {
class IReadOnlyTimer;
}
namespace Orchardy::Scripts::Rewards {
class IRewardPromise;
}

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

// The paid ladder sold beside every traveler run: each row unlocks with the
// discovery of its item and offers a free reward and one for the run's
// VIP ticket.
class IMiniMergeProgressOfferService {
public:
    using IsDiscovered = std::function<bool(const std::string& itemId)>;
    using Claimed = std::pair<std::string, std::shared_ptr<Rewards::IRewardPromise>>;

    virtual ~IMiniMergeProgressOfferService() = default;
    virtual const rx::IReadOnlyReactiveProperty<bool>& isActiveRx() const = 0;
    virtual rx::Observable<rx::Unit> changedRx() const = 0;
    virtual const rx::IReadOnlyReactiveProperty<int>& claimableCountRx() const = 0;
    // The active run's timer; null while no traveler run is held.
    virtual const Core::IReadOnlyTimer* timer() const = 0;
    virtual const MiniMergeProgressOfferConfig& currentConfig() const = 0;
    virtual bool isTicketBought() const = 0;
    virtual bool isBuying() const = 0;
    virtual std::vector<MiniMergeProgressOfferState::Row> GetRowStates() const = 0;
    // The registered reward, for the caller to present and grant; null when nothing was claimable.
    virtual std::shared_ptr<Rewards::IRewardPromise> Claim(const std::string& itemId, bool isPaidTrack) = 0;
    virtual std::vector<Claimed> ClaimAll(bool isPaidTrack) = 0;
    virtual std::vector<std::string> TakeNewlyUnlocked() = 0;
    virtual task::Task<bool> BuyTicket(std::string source) = 0;
    virtual std::string GetTicketPrice() const = 0;
    // What the player could still claim in that run; answered once per run.
    virtual std::vector<Rewards::RewardData> TakeEndOfRunRewards(const std::string& endedEventId, int32_t runGeneration,
                                                                 const IsDiscovered& isDiscovered) = 0;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
