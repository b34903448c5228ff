#pragma once
#include "platform/math/Vector.h"

#include <functional>

namespace Orchardy::Scripts::MergeField {
class HexCell;
}

namespace Orchardy::Scripts::MergeScreen {

class ItemView;

// Flies an item view from a world position into a cell in its own way (a
// lucky product's flight, an event's chest) instead of the default flight.
class IItemFlightPresenter {
public:
    virtual ~IItemFlightPresenter() = default;
    // Calls `onArrived` once the view has landed.
    virtual void PlayFlight(ItemView& itemView, MergeField::HexCell& targetCell, platform::Vector3 startPosition,
                            std::function<void()> onArrived) = 0;
};

} // namespace Orchardy::Scripts::MergeScreen
