#pragma once
#include "events/hat_trick/HatTrickBalance.h"
#include "events/hat_trick/HatTrickRun.h"

#include "platform/math/Rect.h"
#include "platform/rx/IReadOnlyReactiveProperty.h"
#include "platform/rx/Observable.h"

#include <memory>
#include <string>

namespace Orchardy::Scripts::Core {
class ITimer;
}
namespace Orchardy::Scripts::MergeField {
class IMergeFieldService;
class IReadOnlyMergeFieldState;
}
namespace Orchardy::Scripts::Orders {
class IOrdersService;
class OrderData;
struct CollectOrderRewardHelperData;
}
namespace Orchardy::Scripts::Rewards {
class IRewardPromise;
}

namespace Orchardy::Scripts::Events::HatTrick {

// The hat trick as its windows, its widget and the merge screen meet it: five
// timed stage orders in a row, delivered from the field, and a grand prize.
class IHatTrickSpecialEvent {
public:
    virtual ~IHatTrickSpecialEvent() = default;
    // A stage is live (Running).
    virtual const rx::IReadOnlyReactiveProperty<bool>& isEventActiveRx() const = 0;
    virtual const rx::IReadOnlyReactiveProperty<EHatTrickRunState>& stateRx() const = 0;
    virtual const rx::IReadOnlyReactiveProperty<int>& stageIndexRx() const = 0;
    virtual Core::ITimer& stageTimer() = 0;
    // The run's variant; null with no run or when the variant left the balance.
    virtual const HatTrickConfigBalanceData* config() = 0;
    // The live stage; null unless a stage is live.
    virtual const HatTrickStageBalanceData* currentStage() = 0;
    virtual bool isActivationShown() const = 0;
    virtual const rx::IReadOnlyReactiveProperty<std::shared_ptr<Orders::OrderData>>& stageOrderRx() const = 0;
    virtual rx::Observable<Orders::CollectOrderRewardHelperData> stageClaimedRx() const = 0;
    virtual const rx::IReadOnlyReactiveProperty<bool>& isStageReadyRx() const = 0;
    virtual void MarkActivationShown() = 0;
    virtual void ClaimStage(platform::Rect flightTarget) = 0;
    virtual bool isStageTransitionPending() const = 0;
    virtual bool isGrandPrizePending() const = 0;
    virtual void MarkStageTransitionShown() = 0;
    // Registers the grand prize once; the caller grants it. Null when nothing is owed.
    virtual std::shared_ptr<Rewards::IRewardPromise> ClaimGrandPrize() = 0;
    virtual void ShowWindowEnqueue(const std::string& source) = 0;
    virtual void BindMergeScreen(std::shared_ptr<const MergeField::IReadOnlyMergeFieldState> fieldState,
                                 std::shared_ptr<MergeField::IMergeFieldService> mergeFieldService,
                                 std::shared_ptr<Orders::IOrdersService> ordersService) = 0;
    virtual void UnbindMergeScreen() = 0;
};

} // namespace Orchardy::Scripts::Events::HatTrick
