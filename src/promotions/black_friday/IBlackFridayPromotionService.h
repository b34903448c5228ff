#pragma once
#include "core/time/TimerV2.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/task/Task.h"
#include "rewards/records/RewardData.h"
#include "ui/windows/WindowData.h"

#include <memory>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Rewards {
class IRewardPromise;
}

namespace Orchardy::Scripts::Promotions {

struct BlackFridayPresentationWindowData : Core::WindowData {};
struct BlackFridayStampCardWindowData : Core::WindowData {};

// The seasonal market sale as its windows and badges see it.
class IBlackFridayPromotionService {
public:
    virtual ~IBlackFridayPromotionService() = default;

    virtual const rx::IReadOnlyReactiveProperty<bool>& isSaleActiveRx() const = 0;
    virtual const rx::IReadOnlyReactiveProperty<bool>& isRunActiveRx() const = 0;
    virtual float GetChorePriceMultiplier() = 0;
    virtual Core::TimerV2& saleTimer() = 0;
    // 1 on the sale's first UTC day, 0 or less before it.
    virtual int saleDay() const = 0;
    virtual bool isPresentationShown() const = 0;
    virtual void MarkPresentationShown() = 0;
    virtual void ShowPresentationWindowEnqueue(std::string openSource) = 0;

    virtual const rx::IReadOnlyReactiveProperty<bool>& isStampCardActiveRx() const = 0;
    virtual const rx::IReadOnlyReactiveProperty<int>& stampsCollectedRx() const = 0;
    virtual int stampCardSize() const = 0;
    virtual bool isStampCardCompleted() const = 0;
    virtual void ShowStampCardWindowEnqueue(std::string openSource) = 0;
    // The card after a purchase waits for `hold` too, within the same budget.
    virtual void HoldStampCardUntil(task::Task<void> hold) = 0;
    // Null when nothing is due; the caller grants the promise.
    virtual std::shared_ptr<Rewards::IRewardPromise> ClaimGrandPrize() = 0;
    virtual std::vector<Rewards::RewardData> GetGrandPrize() = 0;
};

} // namespace Orchardy::Scripts::Promotions
