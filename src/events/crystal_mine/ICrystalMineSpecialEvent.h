#pragma once
#include "events/crystal_mine/CrystalMineBalance.h"
#include "events/crystal_mine/CrystalMineRun.h"

#include "platform/rx/IReadOnlyReactiveProperty.h"

#include <cstdint>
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
}
namespace Orchardy::Scripts::Rewards {
class IRewardPromise;
}

namespace Orchardy::Scripts::Events::CrystalMine {

// The crystal mine as its windows, its widget and the merge screen meet it.
// Members other than the merge-screen pair have bodies that throw, so a
// double provides only what its test reads; the event overrides every one.
class ICrystalMineSpecialEvent {
public:
    virtual ~ICrystalMineSpecialEvent() = default;
    // A run is Running: the widget's availability.
    virtual const rx::IReadOnlyReactiveProperty<bool>& isEventActiveRx() const { Missing("isEventActiveRx"); }
    virtual const rx::IReadOnlyReactiveProperty<ECrystalMineRunState>& stateRx() const { Missing("stateRx"); }
    virtual Core::ITimer& timer() { Missing("timer"); }
    // The run's variant; null with no run or when the variant left the balance.
    virtual const CrystalMineConfigBalanceData* config() { Missing("config"); }
    virtual int32_t currency() const { Missing("currency"); }
    // Trails the counted currency while its icons fly.
    virtual const rx::IReadOnlyReactiveProperty<int32_t>& shownCurrencyRx() const { Missing("shownCurrencyRx"); }
    virtual const rx::IReadOnlyReactiveProperty<int>& claimedMissionIndexRx() const { Missing("claimedMissionIndexRx"); }
    // Claims every reached, unclaimed mission as one registered reward container; the caller grants it.
    virtual bool TryClaim(int32_t& from, int32_t& to, std::shared_ptr<Rewards::IRewardPromise>& promise) {
        (void)from, (void)to, (void)promise, Missing("TryClaim");
    }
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

} // namespace Orchardy::Scripts::Events::CrystalMine
