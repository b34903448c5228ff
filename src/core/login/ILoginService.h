#pragma once
#include "core/time/DateTime.h"
#include "core/time/TimeSpan.h"
#include "platform/rx/IReadOnlyReactiveProperty.h"

namespace Orchardy::Scripts::Core {

// What passed since the player last came into the game, reported at every
// login: app start, each return from the background and each UTC midnight
// passed while playing. Each value is published at every login, also when
// it repeats; a later subscriber gets the last report at once.
class ILoginService {
public:
    virtual ~ILoginService() = default;
    // Calendar days (UTC) between the previous login's date and this one's.
    virtual const rx::IReadOnlyReactiveProperty<int>& daysSinceLastLoginRx() const = 0;
    // Never negative.
    virtual const rx::IReadOnlyReactiveProperty<TimeSpan>& timeSinceLastLoginRx() const = 0;
    virtual const rx::IReadOnlyReactiveProperty<DateTime>& loginTimeRx() const = 0;
};

} // namespace Orchardy::Scripts::Core
