#pragma once
#include "platform/rx/Observable.h"
#include "platform/rx/Unit.h"

namespace Orchardy::Scripts::Rewards {

// A shown explanation whose closing can be tied to another one's: a tooltip
// opened from inside it hands over its own close trigger, so the outer one
// stays open exactly as long as the inner one.
class IInfoVIew {
public:
    virtual ~IInfoVIew() = default;
    // Drops the current auto-close and closes when `closeTrigger` fires;
    // without a trigger nothing changes.
    virtual void RescheduleAutoClose(const rx::Observable<rx::Unit>* closeTrigger) = 0;
};

} // namespace Orchardy::Scripts::Rewards
