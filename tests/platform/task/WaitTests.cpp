/*
 * Pins down when each kind of wait ends and how it reacts to cancellation, a stopped clock and
 * schedulers that go away. Tests start waits on the fixture's loop, step it by whole frames and
 * compare frame counts, resume order or task status. Several also check the scheduler's pending
 * count, so that a finished or canceled wait leaves nothing behind.
 */
#include "TaskTestSupport.h"

#include "platform/task/CancellationTokenSource.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/Waits.h"

#include <memory>
#include <stdexcept>

using task::CancellationToken;
using task::DelayType;
using task::Task;
using tasktest::TaskTest;

namespace {

class Waits : public TaskTest {};

TEST_F(Waits, NextFrameResumesOnEachFollowingFrameEvenFromInsideTheScheduler) {
    std::vector<int64_t> frames;
    auto t = [](std::vector<int64_t>& seen, platform::FrameLoop& l) -> Task<void> {
        // Each new wait starts while the scheduler is resuming the previous one and must not end
        // in that same pass. Hence one entry per frame, 1 to 3, with Yield adding frame 4.
        for (int i = 0; i < 3; ++i) {
            co_await task::NextFrame();
            seen.push_back(l.frameCount());
        }
        co_await task::Yield();
        seen.push_back(l.frameCount());
    }(frames, loop);
    loop.Step(10);
    EXPECT_EQ(frames, (std::vector<int64_t>{1, 2, 3, 4}));
    EXPECT_TRUE(t.IsCompletedSuccessfully());
}

TEST_F(Waits, ResumeInTheEarlyPhaseBeforeUpdate) {
    std::vector<std::string> order;
    // Registered before the wait starts, so the expected order comes from the phases and not from
    // who came first.
    auto update = loop.Add(platform::FramePhase::Update, [&] { order.push_back("update"); });
    auto t = [](std::vector<std::string>& log) -> Task<void> {
        co_await task::NextFrame();
        log.push_back("resumed");
    }(order);
    loop.Step(1);
    EXPECT_EQ(order, (std::vector<std::string>{"resumed", "update"}));
}

TEST_F(Waits, DelayFrameCountsFramesFromTheCurrentOne) {
    // Starting at frame 5 tells a relative count from an absolute one: DelayFrame(7) must take 7
    // more steps, not end at frame 7.
    loop.Step(5);
    for (int n : {1, 2, 7}) {
        auto t = task::DelayFrame(n);
        EXPECT_EQ(FramesUntilDone(t), n) << n;
    }
    EXPECT_EQ(FramesUntilDone(task::DelayFrame(0)), 1) << "every wait lasts a frame";
}

// One delay and the clock it runs on: step is the length of a frame in seconds, and expectedFrames
// counts the steps until the delay ends.
struct DelayCase {
    int milliseconds;
    DelayType type;
    double timeScale;
    double step;
    int expectedFrames;
};

class DelayTiming : public TaskTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(DelayTiming, EndsOnTheFrameTheClockAddsUpTo) {
    const auto c = GetParam();
    loop.setTimeScale(c.timeScale);
    auto t = task::Delay(c.milliseconds, CancellationToken::None(), c.type);
    int frames = 0;
    // The cap turns a delay that never ends into a failed comparison instead of a hang.
    while (!t.IsCompleted() && frames < 1000) {
        loop.Step(1, c.step);
        ++frames;
    }
    EXPECT_EQ(frames, c.expectedFrames);
    EXPECT_TRUE(t.IsCompletedSuccessfully());
}

// A delay ends on the first frame whose summed time reaches it: 250 ms in 0.1 s steps is short at
// 0.2 and ends on the third. Where the steps add up exactly, as 6 / 60 s for 100 ms, rounding must
// not cost another frame. Half speed doubles the scaled case to 12 frames, while Unscaled and
// Realtime ignore the scale. Zero and negative delays still last one frame.
INSTANTIATE_TEST_SUITE_P(Clocks, DelayTiming,
                         ::testing::Values(DelayCase{100, DelayType::Scaled, 1.0, 1.0 / 60, 6},
                                           DelayCase{1000, DelayType::Scaled, 1.0, 1.0 / 60, 60},
                                           DelayCase{300, DelayType::Scaled, 1.0, 0.1, 3},
                                           DelayCase{250, DelayType::Scaled, 1.0, 0.1, 3},
                                           DelayCase{100, DelayType::Scaled, 0.5, 1.0 / 60, 12},
                                           DelayCase{100, DelayType::Unscaled, 0.5, 1.0 / 60, 6},
                                           DelayCase{100, DelayType::Realtime, 0.25, 1.0 / 60, 6},
                                           DelayCase{0, DelayType::Scaled, 1.0, 1.0 / 60, 1},
                                           DelayCase{-5, DelayType::Unscaled, 1.0, 1.0 / 60, 1}));

TEST_F(Waits, ScaledDelayStandsStillWhileTimeIsStopped) {
    loop.setTimeScale(0);
    auto scaled = task::Delay(100);
    auto unscaled = task::Delay(100, CancellationToken::None(), DelayType::Unscaled);
    loop.Step(30);
    EXPECT_FALSE(scaled.IsCompleted());
    EXPECT_TRUE(unscaled.IsCompleted());
    loop.setTimeScale(1);
    // The 30 stopped frames counted for nothing, so the full 100 ms is still to run.
    EXPECT_EQ(FramesUntilDone(scaled), 6);
}

TEST_F(Waits, WaitsOfOneFrameResumeInTheOrderTheyStarted) {
    std::vector<int> order;
    auto waitThenLog = [](Task<void> wait, std::vector<int>& log, int id) -> Task<void> {
        co_await wait;
        log.push_back(id);
    };
    auto late = waitThenLog(task::Delay(50), order, 1);
    auto early = waitThenLog(task::Delay(20), order, 2);
    auto same = waitThenLog(task::Delay(50), order, 3);
    loop.Step(10);
    // The 20 ms wait ends first. The two 50 ms waits end in the same frame, where their starting
    // order decides: 1 before 3.
    EXPECT_EQ(order, (std::vector<int>{2, 1, 3}));
}

TEST_F(Waits, WaitUntilAndWaitWhileWatchThePredicateEachFrame) {
    int value = 0;
    auto counter = loop.Add(platform::FramePhase::Update, [&] { ++value; });
    auto until = task::WaitUntil([&] { return value >= 3; });
    auto whileLow = task::WaitWhile([&] { return value < 5; });
    EXPECT_EQ(FramesUntilDone(until), 4) << "value reaches 3 in frame 3's Update, seen in frame 4's Early";
    // Counted from frame 4: value reaches 5 in frame 5's Update and is seen in frame 6, two steps
    // on.
    EXPECT_EQ(FramesUntilDone(whileLow), 2);

    EXPECT_TRUE(task::WaitUntil([] { return true; }).IsCompletedSuccessfully()) << "already true ends at once";
    EXPECT_TRUE(task::WaitWhile([] { return false; }).IsCompletedSuccessfully());
}

TEST_F(Waits, AThrowingPredicateFaultsTheWait) {
    int calls = 0;
    auto t = task::WaitUntil([&]() -> bool {
        if (++calls == 3) throw std::runtime_error("predicate broke");
        return false;
    });
    // The predicate is first called when the wait is created, then once per frame, so the third
    // call, which throws, falls in frame 2.
    EXPECT_EQ(FramesUntilDone(t), 2);
    EXPECT_TRUE(t.IsFaulted());
    EXPECT_EQ(tasktest::What(t.Exception()), "predicate broke");
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

TEST_F(Waits, CancelingTheTokenEndsEveryKindOfWaitAtOnce) {
    task::CancellationTokenSource cts;
    auto token = cts.Token();
    std::vector<Task<void>> waits{task::NextFrame(token), task::DelayFrame(10, token), task::Delay(1000, token),
                                  task::Delay(1000, token, DelayType::Realtime), task::WaitUntil([] { return false; }, token)};
    // Lets the NextFrame wait finish, which is why the loops below start at index 1 and waits[0]
    // must keep its success.
    loop.Step(1);
    EXPECT_FALSE(waits[1].IsCompleted());
    cts.Cancel();
    for (size_t i = 1; i < waits.size(); ++i) EXPECT_TRUE(waits[i].IsCanceled()) << i;
    EXPECT_TRUE(waits[0].IsCompletedSuccessfully());
    EXPECT_EQ(scheduler.pendingCount(), 0u);
    // Runs past the 10 frames of DelayFrame, which must not complete a second time.
    loop.Step(20);
    for (size_t i = 1; i < waits.size(); ++i) EXPECT_TRUE(waits[i].IsCanceled()) << "stays canceled " << i;
}

TEST_F(Waits, ASourceDestroyedMidWaitLeavesTheWaitToEndNormally) {
    auto cts = std::make_unique<task::CancellationTokenSource>();
    auto t = task::DelayFrame(3, cts->Token());
    loop.Step(1);
    cts.reset();
    // Destroying a source is not canceling it: one of the three frames has passed and two remain.
    EXPECT_EQ(FramesUntilDone(t), 2);
    EXPECT_TRUE(t.IsCompletedSuccessfully());
}

TEST_F(Waits, AnAlreadyCanceledTokenGivesCanceledWaitsWithoutScheduling) {
    task::CancellationTokenSource cts;
    cts.Cancel();
    EXPECT_TRUE(task::NextFrame(cts.Token()).IsCanceled());
    EXPECT_TRUE(task::Delay(10, cts.Token()).IsCanceled());
    // Cancellation wins even over a predicate that is already true.
    EXPECT_TRUE(task::WaitUntil([] { return true; }, cts.Token()).IsCanceled());
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

TEST_F(Waits, ManyCanceledWaitsDoNotDisturbTheLiveOnes) {
    std::vector<Task<void>> live;
    for (int round = 0; round < 50; ++round) {
        task::CancellationTokenSource cts;
        // Ten waits per round are canceled before they see a frame, interleaved with two that must
        // survive. After 50 rounds exactly the 100 live ones may be pending.
        for (int i = 0; i < 10; ++i) (void)task::Delay(100000, cts.Token());
        live.push_back(task::Delay(2000 + round * 10));
        live.push_back(task::DelayFrame(200 + round));
        cts.Cancel();
        loop.Step(1);
    }
    EXPECT_EQ(scheduler.pendingCount(), live.size());
    // Enough for the longest of both kinds: DelayFrame(249), and 2490 ms, which is about 150
    // frames of 1/60 s.
    loop.Step(300);
    for (auto& t : live) EXPECT_TRUE(t.IsCompletedSuccessfully());
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

TEST_F(Waits, WithoutAnyLoopWaitsFault) {
    // With no current loop and none passed, the wait has nowhere to run. The error arrives as a
    // faulted task, not as a throw from NextFrame.
    platform::FrameLoop::SetCurrent(nullptr);
    auto t = task::NextFrame();
    // Restored before the checks, so the fixture's loop is current again whatever they find.
    platform::FrameLoop::SetCurrent(&loop);
    EXPECT_TRUE(t.IsFaulted());
    EXPECT_THROW(t.Result(), std::logic_error);
}

TEST_F(Waits, ALoopWithoutItsOwnSchedulerGetsOneOnDemand) {
    // The second round's loop may well get the first one's address, so a scheduler left over from
    // a destroyed loop would show up here.
    for (int round = 0; round < 2; ++round) {
        platform::FrameLoop other;
        auto t = task::DelayFrame(2, CancellationToken::None(), &other);
        other.Step(1);
        EXPECT_FALSE(t.IsCompleted());
        other.Step(1);
        EXPECT_TRUE(t.IsCompletedSuccessfully()) << "round " << round;
        EXPECT_NE(task::Scheduler::For(&other), &scheduler);
    }
    EXPECT_EQ(task::Scheduler::For(&loop), &scheduler);
}

} // namespace

namespace {

// A quit ends the waits while the code they resume into is still alive: a
// wait pending then ends canceled at once, and one started during that
// resumption ends canceled too instead of waiting for frames that never come.
TEST_F(Waits, EndingPendingWaitsCancelsThemNowAndEveryLaterOne) {
    std::vector<std::string> log;
    auto t = [](std::vector<std::string>& seen) -> Task<void> {
        try {
            co_await task::Delay(60000);
            seen.push_back("ran out");
        } catch (const task::OperationCanceledException&) {
            seen.push_back("canceled");
        }
        try {
            co_await task::NextFrame();
            seen.push_back("next frame");
        } catch (const task::OperationCanceledException&) {
            seen.push_back("canceled again");
        }
    }(log);
    loop.Step(1);
    ASSERT_TRUE(log.empty());
    auto* scheduler = task::Scheduler::For(&loop);
    ASSERT_NE(scheduler, nullptr);
    // Both entries are logged inside this call: the delay is canceled, the coroutine catches that
    // and starts NextFrame, and this wait is canceled in turn. Since both are caught, the task
    // completes successfully.
    scheduler->EndPendingWaits();
    EXPECT_EQ(log, (std::vector<std::string>{"canceled", "canceled again"}));
    EXPECT_TRUE(t.IsCompletedSuccessfully());
    scheduler->EndPendingWaits(); // a second call is harmless
}

} // namespace
