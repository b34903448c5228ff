#pragma once
#include "platform/rx/IReadOnlyReactiveProperty.h"

namespace Orchardy::Scripts::SpecialEvents::StarterBonus {

class IStarterBonusSpecialEvent {
public:
    virtual ~IStarterBonusSpecialEvent() = default;
    // True while the event runs: the tower badge shows.
    virtual const rx::IReadOnlyReactiveProperty<bool>& isStarterBonusActiveRx() const = 0;
    // Queues the goal window of the current mission.
    virtual void OpenMainPopup() = 0;
};

} // namespace Orchardy::Scripts::SpecialEvents::StarterBonus
