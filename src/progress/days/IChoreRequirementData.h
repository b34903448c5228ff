#pragma once
#include "platform/rx/IReadOnlyReactiveProperty.h"

#include <cstdint>

namespace Orchardy::Scripts::Progress {

// What the current chore asks for and how far the player is.
class IChoreRequirementData {
public:
    virtual ~IChoreRequirementData() = default;
    virtual const rx::IReadOnlyReactiveProperty<int32_t>& progressRx() const = 0;
    virtual int32_t goal() const = 0;
    // Pays the requirement (coins) or checks it (flask); true when met.
    virtual bool tryPass() = 0;
};

} // namespace Orchardy::Scripts::Progress
