/*
 * Checks how the tracker counts running reward presentations and how waits on it end. `Begin`
 * hands out a span, the tracker is idle once every span is disposed, and a wait ends at idle or,
 * if it was given a timeout, when that runs out. The tests drive time by hand through the frame
 * loop, so 15 second timeouts take no real time.
 */
#include "orders/OrderRewardsPresentationTracker.h"

#include "platform/core/FrameLoop.h"
#include "platform/task/Scheduler.h"
#include "support/LogLines.h"

#include <gtest/gtest.h>

namespace {

using namespace Orchardy::Scripts::Orders;

class PresentationTrackerTest : public testing::Test {
protected:
    // The log is cleared first because the tests count matching lines, and lines from an earlier
    // test would be counted too.
    void SetUp() override {
        platform::Log::ClearRecent();
        platform::FrameLoop::SetCurrent(&loop);
    }
    void TearDown() override { platform::FrameLoop::SetCurrent(nullptr); }
    // Turns seconds into steps of 0.1 s; adding 0.5 before the cast rounds to the nearest step, so
    // 14.8 gives 148 steps even if the product comes out slightly below 148.
    void Wait(double seconds) { loop.Step(static_cast<int>(seconds * 10 + 0.5), 0.1); }

    // Declared first because the scheduler and the tracker are both built on it; members are
    // destroyed in reverse order, so it also outlives them.
    platform::FrameLoop loop;
    task::Scheduler scheduler{loop};
    std::shared_ptr<OrderRewardsPresentationTracker> tracker = std::make_shared<OrderRewardsPresentationTracker>(&loop);
};

TEST_F(PresentationTrackerTest, ASpanEndsOnePresentationOnceAndEqualReasonsCountApart) {
    EXPECT_TRUE(tracker->isIdle());
    auto first = tracker->Begin("order_3_flights");
    auto second = tracker->Begin("order_3_flights");
    auto removal = tracker->Begin("order_4_removal");
    EXPECT_EQ(tracker->activeReasons(), "order_3_flights, order_3_flights, order_4_removal");
    first.Dispose();
    // The second Dispose must do nothing. If it counted, it would also end the other span with the
    // same reason, and the list below would lack "order_3_flights".
    first.Dispose();
    EXPECT_EQ(tracker->activeReasons(), "order_3_flights, order_4_removal");
    removal.Dispose();
    EXPECT_FALSE(tracker->isIdle());
    second.Dispose();
    EXPECT_TRUE(tracker->isIdle());
    EXPECT_EQ(tracker->activeReasons(), "");
}

TEST_F(PresentationTrackerTest, AWaitOnAnIdleTrackerEndsAtOnceAndOtherwiseWhenTheLastSpanEnds) {
    EXPECT_TRUE(tracker->WaitUntilIdle().IsCompleted());
    EXPECT_TRUE(tracker->WaitUntilIdle(std::chrono::seconds(15), "HatTrick").IsCompleted());

    auto span = tracker->Begin("order_2_extra_arrival");
    auto wait = tracker->WaitUntilIdle();
    auto timed = tracker->WaitUntilIdle(std::chrono::seconds(15), "CrystalMine");
    Wait(1.0);
    EXPECT_FALSE(wait.IsCompleted());
    span.Dispose();
    // The waits are resumed by the loop, so a step is run before they are checked.
    Wait(0.1);
    EXPECT_TRUE(wait.IsCompletedSuccessfully());
    EXPECT_TRUE(timed.IsCompletedSuccessfully());
    EXPECT_EQ(testsupport::LogLinesWith("order-rewards presentation still running"), 0);
}

TEST_F(PresentationTrackerTest, ATimedWaitGoesOnAfterItsTimeoutAndSaysWhatIsStillOpen) {
    auto flights = tracker->Begin("order_7_flights");
    auto timed = tracker->WaitUntilIdle(std::chrono::seconds(15), "HatTrick");
    // 14.8 s is just short of the timeout; the 0.3 s that follow bring the total to 15.1 s, just
    // past it.
    Wait(14.8);
    EXPECT_FALSE(timed.IsCompleted());
    Wait(0.3);
    // Running out of time is no failure: the task completes successfully and only the log line
    // tells that a span was still open.
    EXPECT_TRUE(timed.IsCompletedSuccessfully());
    EXPECT_EQ(testsupport::LogLinesWith(
                  "[HatTrick] order-rewards presentation still running after 15s, going on anyway. Open spans: order_7_flights"),
              1);
    Wait(5.0);
    // The timeout did not close the span; the tracker becomes idle only when its owner disposes
    // it.
    flights.Dispose();
    EXPECT_TRUE(tracker->isIdle());
}

} // namespace
