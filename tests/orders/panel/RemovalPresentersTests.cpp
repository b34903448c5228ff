/*
 * Checks that a registry of removal presenters starts them together for an order and hands back
 * one task that ends with the last of them. Presenters whose completion the test controls make it
 * possible to look at the moment between the start and the end of a removal. Null and repeated
 * registrations are covered, as is a presenter that fails.
 */
#include "orders/OrderData.h"
#include "orders/OrderRemovalPresenterRegistry.h"

#include "platform/core/FrameLoop.h"
#include "platform/task/CompletionSource.h"
#include "platform/task/Scheduler.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace Orchardy::Scripts;
using namespace Orchardy::Scripts::Orders;

// Plays until its test finishes it, and remembers every order it played on.
class HeldPresenter final : public IOrderRemovalPresenter {
public:
    task::Task<void> PlayBeforeRemoval(const OrderData& order, OrderView*) override {
        played.push_back(order.id());
        // Every call returns the task of the same completion source, so one result ends all plays
        // of this presenter.
        return done.task();
    }
    std::vector<int32_t> played;
    task::CompletionSource<void> done;
};

class RemovalPresentersTest : public testing::Test {
protected:
    // The loop is made current before a test body runs and cleared in TearDown, while the
    // fixture's loop still exists, so no dangling pointer stays behind for the next test.
    void SetUp() override { platform::FrameLoop::SetCurrent(&loop); }
    void TearDown() override { platform::FrameLoop::SetCurrent(nullptr); }
    platform::FrameLoop loop;
    task::Scheduler scheduler{loop};
    OrderRemovalPresenterRegistry registry;
    // Its id, 7, is what the presenters note down in `played`.
    OrderData order{7, -1, Data::EStaticOrderDifficulty::Easy, nullptr, "", -1, false};
};

TEST_F(RemovalPresentersTest, WithNoPresentersTheRemovalGoesOnAtOnce) {
    EXPECT_TRUE(registry.PlayAll(order, nullptr).IsCompletedSuccessfully());
    // A null presenter is ignored, so the count stays 0 and PlayAll has nothing null to call.
    registry.Add(nullptr);
    EXPECT_EQ(registry.count(), 0u);
}

TEST_F(RemovalPresentersTest, EveryPresenterPlaysOnceAtOnceAndTheRemovalWaitsForTheLast) {
    auto first = std::make_shared<HeldPresenter>();
    auto second = std::make_shared<HeldPresenter>();
    registry.Add(first);
    registry.Add(second);
    // Adding the same presenter again changes nothing; otherwise the count would be 3 and `played`
    // would hold 7 twice.
    registry.Add(first);
    EXPECT_EQ(registry.count(), 2u) << "a presenter registers once";
    auto removal = registry.PlayAll(order, nullptr);
    EXPECT_EQ(first->played, std::vector<int32_t>{7});
    EXPECT_EQ(second->played, std::vector<int32_t>{7}) << "started without waiting for the first";
    // The second one finishes first on purpose: the removal must still wait for the first,
    // whatever the order of registration.
    second->done.TrySetResult();
    // Continuations run in the loop, so frames are stepped before the state is judged; without
    // them the check that the removal is still pending would prove little.
    loop.Step(2, 0.1);
    EXPECT_FALSE(removal.IsCompleted());
    first->done.TrySetResult();
    loop.Step(2, 0.1);
    EXPECT_TRUE(removal.IsCompletedSuccessfully());

    registry.Remove(first);
    // Removing null is allowed and leaves the other presenter registered.
    registry.Remove(nullptr);
    EXPECT_EQ(registry.count(), 1u);
}

TEST_F(RemovalPresentersTest, APresentersFailureIsTheRemovalsToReport) {
    auto failing = std::make_shared<HeldPresenter>();
    registry.Add(failing);
    auto removal = registry.PlayAll(order, nullptr);
    failing->done.TrySetException(std::make_exception_ptr(std::runtime_error("no card")));
    loop.Step(2, 0.1);
    // The exception is kept in the returned task and not thrown out of PlayAll, so whoever awaits
    // the removal gets it.
    EXPECT_TRUE(removal.IsFaulted());
}

} // namespace
