#pragma once
#include "core/time/TimerV2.h"
#include "events/mini_merge/traveler/offers/MiniMergeOfferConfig.h"

#include "platform/rx/IReadOnlyReactiveProperty.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Unit.h"
#include "platform/task/Task.h"

#include <memory>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Rewards {
class IRewardPromise;
}

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

// What a purchase of the one-plus-one offer paid. The promises are
// registered, not granted: the window presents and grants each side.
struct MiniMergeOfferBuyResult {
    bool isSuccess = false;
    std::vector<std::shared_ptr<Rewards::IRewardPromise>> paidRewards;
    std::vector<std::shared_ptr<Rewards::IRewardPromise>> freeRewards;

    static MiniMergeOfferBuyResult Failed() { return {}; }
};

// The traveler's timed one-plus-one offer as its window and badge see it.
class IMiniMergeOfferService {
public:
    virtual ~IMiniMergeOfferService() = default;
    virtual const rx::IReadOnlyReactiveProperty<bool>& isActiveRx() const = 0;
    virtual const rx::IReadOnlyReactiveProperty<bool>& isRedDotActiveRx() const = 0;
    // Fires whenever an offer is set up (started or resumed): views re-read the config.
    virtual rx::Observable<rx::Unit> forceRefreshRx() const = 0;
    virtual const Core::TimerV2& timer() const = 0;
    virtual bool isBuying() const = 0;
    // The offer last started, also after it ended; empty when none is known.
    virtual MiniMergeOfferConfig currentConfig() const = 0;
    // Two calls while one purchase runs share that purchase's result.
    virtual task::Task<MiniMergeOfferBuyResult> BuyCurrent(std::string source) = 0;
    // The running purchase's result; failed at once when none runs.
    virtual task::Task<MiniMergeOfferBuyResult> WaitForBuyResult() = 0;
    // Empty while the store does not know the product.
    virtual std::string GetCurrentPrice() const = 0;
    virtual void ShowWindowEnqueue(std::string source) = 0;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
