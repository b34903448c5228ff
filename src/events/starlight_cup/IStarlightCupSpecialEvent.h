#pragma once
#include "events/starlight_cup/StarlightCupRoundData.h"

#include "platform/rx/IReadOnlyReactiveProperty.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace Orchardy::Scripts::Core {
class ITimer;
}
namespace Orchardy::Scripts::MergeField {
class IMergeFieldService;
}
namespace Orchardy::Scripts::Orders {
class IOrdersService;
}

namespace Orchardy::Scripts::Events::StarlightCup {

// The starlight cup as its windows and the merge screen meet it: race rounds
// against simulated opponents on points from orders and merges.
// Members other than the merge-screen pair have bodies that throw, so a double
// provides only what its test reads; the service overrides every one.
class IStarlightCupSpecialEvent {
public:
    virtual ~IStarlightCupSpecialEvent() = default;
    virtual const rx::IReadOnlyReactiveProperty<bool>& isEventActiveRx() const { Missing("isEventActiveRx"); }
    virtual const rx::IReadOnlyReactiveProperty<bool>& isComingSoonActiveRx() const { Missing("isComingSoonActiveRx"); }
    virtual const rx::IReadOnlyReactiveProperty<bool>& isRedDotActiveRx() const { Missing("isRedDotActiveRx"); }
    // Re-notified with the same round after every ranking.
    virtual const rx::IReadOnlyReactiveProperty<std::shared_ptr<SpecialEvents::StarlightCup::Data::StarlightCupRoundData>>&
    raceProgressDataRx() const { Missing("raceProgressDataRx"); }
    virtual const rx::IReadOnlyReactiveProperty<int>& playerPlaceRx() const { Missing("playerPlaceRx"); }
    // None before the first run.
    virtual Core::ITimer* timer() { Missing("timer"); }
    // None before the first coming-soon phase.
    virtual Core::ITimer* comingSoonTimer() { Missing("comingSoonTimer"); }
    virtual const std::string& selectedBalloonId() const { Missing("selectedBalloonId"); }
    // A test run of two days; nothing in the game calls it.
    virtual void Activate() { Missing("Activate"); }
    virtual void BindMergeScreen(std::shared_ptr<Orders::IOrdersService> ordersService,
                                 std::shared_ptr<MergeField::IMergeFieldService> mergeFieldService) = 0;
    virtual void UnbindMergeScreen() = 0;
    virtual void ShowWindowEnqueue(const std::string& source) { (void)source, Missing("ShowWindowEnqueue"); }
    virtual void StartNewRound(const std::string& selectedKey) { (void)selectedKey, Missing("StartNewRound"); }
    virtual void ClaimRound() { Missing("ClaimRound"); }
    virtual void AddScore(int starlightCoins) { (void)starlightCoins, Missing("AddScore"); }

protected:
    [[noreturn]] static void Missing(const char* member) {
        throw std::logic_error(std::string("this event has no '") + member + "'");
    }
};

} // namespace Orchardy::Scripts::Events::StarlightCup
