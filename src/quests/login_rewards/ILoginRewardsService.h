#pragma once
#include "quests/tables/LoginRewardsConfig.h"

#include "platform/rx/IReadOnlyReactiveProperty.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Unit.h"
#include "platform/task/CompletionSource.h"
#include "platform/task/Task.h"

#include <memory>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Rewards {
class IRewardPromise;
}

namespace Orchardy::Scripts::Quests {

// Today's claimed rewards, registered and not yet granted.
struct LoginRewardsClaim {
    std::vector<std::shared_ptr<Rewards::IRewardPromise>> dayPromises;
    // None when the claim reaches no milestone.
    std::shared_ptr<Rewards::IRewardPromise> milestonePromise;
};

// A claim the story made: the open window presents it and then completes it.
struct ClaimRequest {
    std::vector<std::shared_ptr<Rewards::IRewardPromise>> dayPromises;
    std::shared_ptr<Rewards::IRewardPromise> milestonePromise;
    task::CompletionSource<void> completion;
};

// A reward for each UTC date the game is played, along a row of seven day
// cards, and milestone chests for the count of days claimed.
class ILoginRewardsService {
public:
    virtual ~ILoginRewardsService() = default;
    virtual const rx::IReadOnlyReactiveProperty<bool>& isActiveRx() const = 0;
    // The player level from which login rewards are on.
    virtual int minLevel() const = 0;
    // Asks the open window to rebuild itself (a new date while it is shown).
    virtual rx::Observable<rx::Unit> forceRefreshRx() const = 0;
    virtual rx::Observable<ClaimRequest> claimRequestedRx() const = 0;
    // The index of today's card, 0 to 6.
    virtual int concurrentDays() const = 0;
    virtual int milestoneDays() const = 0;
    virtual bool hasClaimed() const = 0;
    virtual const LoginRewardsConfig& config() const = 0;
    // Registers today's rewards; callers make sure today is unclaimed.
    virtual LoginRewardsClaim ClaimToday() = 0;
    // Queues the window as a game event.
    virtual void ShowWindowEnqueue(const std::string& source) = 0;
    // Opens the window outside the presentation queue; done at once when it is already listed.
    virtual task::Task<void> ShowWindowDirect(const std::string& source) = 0;
    // The login rewards window is listed by the window service: only then is
    // there anyone to present a claim.
    virtual bool isWindowOpen() const = 0;
    // Claims today and has the open window present it; done at once when today is claimed.
    virtual task::Task<void> TriggerClaimInline() = 0;
    // Closes the window when it is listed, else done at once.
    virtual task::Task<void> CloseWindowDirect() = 0;
};

} // namespace Orchardy::Scripts::Quests
