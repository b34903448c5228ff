#pragma once
#include "orders/IOrderRewardsPresentationTracker.h"

#include <memory>
#include <vector>

namespace platform {
class FrameLoop;
}

namespace Orchardy::Scripts::Orders {

// The app-wide count of order-reward presentations; it outlives the merge screen.
class OrderRewardsPresentationTracker final : public IOrderRewardsPresentationTracker,
                                              public std::enable_shared_from_this<OrderRewardsPresentationTracker> {
public:
    // `loop` counts the waits; the current one when none is given.
    explicit OrderRewardsPresentationTracker(platform::FrameLoop* loop = nullptr) : _loop(loop) {}

    bool isIdle() const override { return _activeReasons.empty(); }
    std::string activeReasons() const override;
    rx::Disposable Begin(const std::string& reason) override;
    task::Task<void> WaitUntilIdle() override;
    task::Task<void> WaitUntilIdle(Core::TimeSpan timeout, std::string waiter) override;
    void End(const std::string& reason);

private:
    platform::FrameLoop* _loop;
    std::vector<std::string> _activeReasons;
};

} // namespace Orchardy::Scripts::Orders
