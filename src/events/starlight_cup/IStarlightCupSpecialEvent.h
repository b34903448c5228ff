#pragma once
#include "events/starlight_cup/StarlightCupRoundData.h"

#include "platform/rx/IReadOnlyReactiveProperty.h"

#include <memory>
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
class IStarlightCupSpecialEvent {
public:
    virtual ~IStarlightCupSpecialEvent() = default;
    virtual const rx::IReadOnlyReactiveProperty<bool>& isEventActiveRx() const = 0;
    virtual const rx::IReadOnlyReactiveProperty<bool>& isComingSoonActiveRx() const = 0;
    virtual const rx::IReadOnlyReactiveProperty<bool>& isRedDotActiveRx() const = 0;
    // Re-notified with the same round after every ranking.
    virtual const rx::IReadOnlyReactiveProperty<std::shared_ptr<SpecialEvents::StarlightCup::Data::StarlightCupRoundData>>&
    raceProgressDataRx() const = 0;
    virtual const rx::IReadOnlyReactiveProperty<int>& playerPlaceRx() const = 0;
    // None before the first run.
    virtual Core::ITimer* timer() = 0;
    // None before the first coming-soon phase.
    virtual Core::ITimer* comingSoonTimer() = 0;
    virtual const std::string& selectedBalloonId() const = 0;
    // A test run of two days; nothing in the game calls it.
    virtual void Activate() = 0;
    virtual void BindMergeScreen(std::shared_ptr<Orders::IOrdersService> ordersService,
                                 std::shared_ptr<MergeField::IMergeFieldService> mergeFieldService) = 0;
    virtual void UnbindMergeScreen() = 0;
    virtual void ShowWindowEnqueue(const std::string& source) = 0;
    virtual void StartNewRound(const std::string& selectedKey) = 0;
    virtual void ClaimRound() = 0;
    virtual void AddScore(int starlightCoins) = 0;
};

} // namespace Orchardy::Scripts::Events::StarlightCup
