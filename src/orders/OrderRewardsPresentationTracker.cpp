/*
 * Keeps one entry per running presentation and lets callers wait until the list is empty. Begin
 * adds a reason and hands back the disposable that takes it out through End. The timed wait races
 * the untimed one against a delay and logs the open reasons if time runs out first.
 */
#include "orders/OrderRewardsPresentationTracker.h"

#include "platform/core/Log.h"
#include "platform/task/Waits.h"
#include "platform/task/WhenAny.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace Orchardy::Scripts::Orders {

std::string OrderRewardsPresentationTracker::activeReasons() const {
    std::string joined;
    for (const auto& reason : _activeReasons) {
        if (!joined.empty()) joined += ", ";
        joined += reason;
    }
    return joined;
}

rx::Disposable OrderRewardsPresentationTracker::Begin(const std::string& reason) {
    _activeReasons.push_back(reason);
    // Weak, so a span that outlives the tracker does nothing on disposal; the tracker itself has
    // to be owned by a shared_ptr for this to work.
    std::weak_ptr<OrderRewardsPresentationTracker> owner = weak_from_this();
    return rx::Disposable::Create([owner, reason] {
        if (auto tracker = owner.lock()) tracker->End(reason);
    });
}

void OrderRewardsPresentationTracker::End(const std::string& reason) {
    // Takes out one entry, so two spans with the same reason need two disposals before the tracker
    // is idle.
    auto it = std::find(_activeReasons.begin(), _activeReasons.end(), reason);
    if (it != _activeReasons.end()) _activeReasons.erase(it);
}

task::Task<void> OrderRewardsPresentationTracker::WaitUntilIdle() {
    if (isIdle()) co_return;
    std::weak_ptr<OrderRewardsPresentationTracker> self = weak_from_this();
    auto idle = [self] {
        auto tracker = self.lock();
        // A destroyed tracker counts as idle, or the wait would never end.
        return !tracker || tracker->isIdle();
    };
    co_await task::WaitUntil(std::move(idle), task::CancellationToken::None(), _loop);
}

task::Task<void> OrderRewardsPresentationTracker::WaitUntilIdle(Core::TimeSpan timeout, std::string waiter) {
    if (isIdle()) co_return;
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(timeout).count();
    std::vector<task::Task<void>> first = {WaitUntilIdle(),
                                           task::Delay(static_cast<int>(milliseconds), task::CancellationToken::None(),
                                                       task::DelayType::Scaled, _loop)};
    const int winner = co_await task::WhenAny(first);
    // Index 1 is the delay; idleness is checked again because the last span may close just as the
    // time runs out.
    if (winner == 1 && !isIdle()) {
        const double seconds = std::chrono::duration<double>(timeout).count();
        platform::Log::Warning("[{}] order-rewards presentation still running after {:.0f}s, going on anyway. Open spans: {}",
                               waiter, seconds, activeReasons());
    }
}

} // namespace Orchardy::Scripts::Orders
