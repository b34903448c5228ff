#pragma once
#include "analytics/messages/purchase/AdPlacementStage.h"
#include "core/loading/ILoading.h"
#include "core/loading/IRetryableLoading.h"

#include <functional>
#include <string>

namespace Orchardy::Scripts::Shop {

// The advert service as the boot waits for it: it loads like any service and
// can be asked to start its SDK again after a failed or stalled start (it
// runs its start through a RetryGuard, so only one attempt is ever in flight).
// Features that pay for watching show rewarded adverts through it.
class IAdMediationService : public Core::ILoading, public Core::IRetryableLoading {
public:
    virtual bool IsRewardAdAvailable() const = 0;
    // `onAdSucceed` once the advert was watched to its end; `onAdClosed` when it
    // closes without that. False when none could be shown.
    virtual bool TryShowRewardAd(const std::string& placementType, AdPlacementStage stage, std::function<void()> onAdSucceed,
                                 std::function<void()> onAdClosed) = 0;
};

} // namespace Orchardy::Scripts::Shop
