#pragma once
#include "core/time/TimeSpan.h"
#include "platform/rx/Disposable.h"
#include "platform/task/Task.h"

#include <string>

namespace Orchardy::Scripts::Orders {

// Counts the order-reward presentations running on the merge screen (flights,
// card removals, extra reward arrivals), so that windows and adverts can wait
// for them instead of covering them.
class IOrderRewardsPresentationTracker {
public:
    virtual ~IOrderRewardsPresentationTracker() = default;
    virtual bool isIdle() const = 0;
    // The running reasons joined with ", "; empty when idle.
    virtual std::string activeReasons() const = 0;
    // Disposing the span ends that presentation; a second disposal does nothing.
    [[nodiscard]] virtual rx::Disposable Begin(const std::string& reason) = 0;
    virtual task::Task<void> WaitUntilIdle() = 0;
    // Ends when idle or after `timeout` of game time, whichever comes first; never fails.
    virtual task::Task<void> WaitUntilIdle(Core::TimeSpan timeout, std::string waiter) = 0;
};

} // namespace Orchardy::Scripts::Orders
