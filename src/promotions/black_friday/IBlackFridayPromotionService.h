#pragma once
#include "core/time/TimerV2.h"
#include "core/windows/WindowData.h"
#include "platform/rx/Observable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/task/Task.h"
#include "rewards/records/RewardData.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Rewards {
class IRewardPromise;
class RewardPromise;
} // namespace Orchardy::Scripts::Rewards

namespace Orchardy::Scripts::Promotions {

struct BlackFridayPresentationWindowData : Core::WindowData {};
struct BlackFridayStampCardWindowData : Core::WindowData {};
struct BlackFridayMarketSlotBalanceData;
struct BlackFridaySamePriceActivationBalanceData;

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

    virtual const rx::IReadOnlyReactiveProperty<bool>& isMarketActiveRx() const = 0;
    // Counts to the next UTC midnight while the sale is open.
    virtual Core::TimerV2& marketResetTimer() = 0;
    virtual const std::vector<BlackFridayMarketSlotBalanceData>& marketSlots() const = 0;
    // The slot whose counter changed, or -1 when every counter was reset.
    virtual rx::Observable<int> onMarketChangedRx() const = 0;
    virtual int GetMarketBought(int slot) const = 0;
    // A reward that flies to the bar comes back registered, for the caller to grant.
    virtual bool TryBuyMarketSlot(int slot, std::shared_ptr<Rewards::RewardPromise>& promise) = 0;
    virtual void ShowMarketWindowEnqueue(std::string openSource) = 0;

    virtual const rx::IReadOnlyReactiveProperty<bool>& isSamePriceActiveRx() const = 0;
    virtual Core::TimerV2& samePriceTimer() = 0;
    virtual int samePriceStep() const = 0;
    virtual const BlackFridaySamePriceActivationBalanceData* currentSamePriceActivation() const = 0;
    virtual std::optional<std::string> samePriceSku() const = 0;
    // The step's rewards registered, not granted; empty when nothing was bought.
    virtual task::Task<std::vector<std::shared_ptr<Rewards::RewardPromise>>> BuySamePriceStep(std::string source) = 0;
    virtual void MarkSamePriceShown() = 0;
    virtual void ShowSamePriceWindowEnqueue(std::string openSource) = 0;
};

} // namespace Orchardy::Scripts::Promotions
