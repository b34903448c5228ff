#pragma once
#include "platform/rx/IReadOnlyReactiveProperty.h"

namespace Orchardy::Scripts::Progress {

// The player's level progression as the merge field reads it.
class IPlayerProgressService {
public:
    virtual ~IPlayerProgressService() = default;
    // The current player level.
    virtual const rx::IReadOnlyReactiveProperty<int>& playerLevelRx() const = 0;
};

} // namespace Orchardy::Scripts::Progress
