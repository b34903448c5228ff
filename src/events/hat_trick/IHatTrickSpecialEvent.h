#pragma once
#include "events/hat_trick/HatTrickBalance.h"
#include "events/hat_trick/HatTrickRun.h"

#include "platform/math/Rect.h"
#include "platform/rx/IReadOnlyReactiveProperty.h"
#include "platform/rx/Observable.h"

#include <memory>
#include <stdexcept>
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
// Members other than the merge-screen pair have bodies that throw, so a double
// provides only what its test reads; the service overrides every one.
class IHatTrickSpecialEvent {
public:
    virtual ~IHatTrickSpecialEvent() = default;
    // A stage is live (Running).
    virtual const rx::IReadOnlyReactiveProperty<bool>& isEventActiveRx() const { Missing("isEventActiveRx"); }
    virtual const rx::IReadOnlyReactiveProperty<EHatTrickRunState>& stateRx() const { Missing("stateRx"); }
    virtual const rx::IReadOnlyReactiveProperty<int>& stageIndexRx() const { Missing("stageIndexRx"); }
    virtual Core::ITimer& stageTimer() { Missing("stageTimer"); }
    // The run's variant; null with no run or when the variant left the balance.
    virtual const HatTrickConfigBalanceData* config() { Missing("config"); }
    // The live stage; null unless a stage is live.
    virtual const HatTrickStageBalanceData* currentStage() { Missing("currentStage"); }
    virtual bool isActivationShown() const { Missing("isActivationShown"); }
    virtual const rx::IReadOnlyReactiveProperty<std::shared_ptr<Orders::OrderData>>& stageOrderRx() const { Missing("stageOrderRx"); }
    virtual rx::Observable<Orders::CollectOrderRewardHelperData> stageClaimedRx() const { Missing("stageClaimedRx"); }
    virtual const rx::IReadOnlyReactiveProperty<bool>& isStageReadyRx() const { Missing("isStageReadyRx"); }
    virtual void MarkActivationShown() { Missing("MarkActivationShown"); }
    virtual void ClaimStage(platform::Rect flightTarget) { (void)flightTarget, Missing("ClaimStage"); }
    virtual bool isStageTransitionPending() const { Missing("isStageTransitionPending"); }
    virtual bool isGrandPrizePending() const { Missing("isGrandPrizePending"); }
    virtual void MarkStageTransitionShown() { Missing("MarkStageTransitionShown"); }
    // Registers the grand prize once; the caller grants it. Null when nothing is owed.
    virtual std::shared_ptr<Rewards::IRewardPromise> ClaimGrandPrize() { Missing("ClaimGrandPrize"); }
    virtual void ShowWindowEnqueue(const std::string& source) { (void)source, Missing("ShowWindowEnqueue"); }
    virtual void BindMergeScreen(std::shared_ptr<const MergeField::IReadOnlyMergeFieldState> fieldState,
                                 std::shared_ptr<MergeField::IMergeFieldService> mergeFieldService,
                                 std::shared_ptr<Orders::IOrdersService> ordersService) = 0;
    virtual void UnbindMergeScreen() = 0;

protected:
    [[noreturn]] static void Missing(const char* member) {
        throw std::logic_error(std::string("this event has no '") + member + "'");
    }
};

} // namespace Orchardy::Scripts::Events::HatTrick
