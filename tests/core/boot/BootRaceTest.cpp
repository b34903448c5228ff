/*
 * Checks the helpers that race a task against a time budget: one answers true or false, one raises
 * a named time-out, and one merely pauses between attempts. The budget is a callback returning the
 * milliseconds left, and the tests move its clock by hand, separately from the frames. Work in
 * progress is noticed when the frame loop steps, so a test changes the clock, the task or the
 * token first, then steps the loop, then looks at the result.
 */
#include "core/boot/BootRace.h"

#include "core/boot/BootTimeoutError.h"
#include "platform/core/FrameLoop.h"
#include "platform/task/CancellationTokenSource.h"
#include "platform/task/CompletionSource.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/Scheduler.h"

#include <gtest/gtest.h>

#include <stdexcept>

using Orchardy::Scripts::Core::BootRace;
using Orchardy::Scripts::Core::BootTimeoutError;

namespace {

constexpr double kFrame = 0.1; // seconds of game time per stepped frame

// The budget counts on its own clock (the boot gate's stopwatch), which the
// test moves by hand: frames and their game time say nothing about it.
class BootRaceTest : public ::testing::Test {
protected:
    // Starts a countdown at the current clock value, so a budget made late in a test is still
    // full. Remaining(500) made at 0 returns 100 after Pass(400), and goes negative once
    // overspent. The callback captures the fixture and must not outlive it.
    BootRace::RemainingMs Remaining(int64_t ms) {
        const int64_t start = budgetClockMs;
        return [this, ms, start] {
            ++remainingAsked;
            return ms - (budgetClockMs - start);
        };
    }
    // `ms` pass on the budget's clock, then one frame runs.
    void Pass(int64_t ms) {
        // The clock moves before the frame because the frame is what checks the budget; in the
        // other order the race would still see the old remaining time.
        budgetClockMs += ms;
        loop.Step(1, kFrame);
    }

    // Declared before the scheduler that is built on it, since members are destroyed in reverse
    // order.
    platform::FrameLoop loop;
    task::Scheduler scheduler{loop};
    task::CompletionSource<void> work;
    int remainingAsked = 0;
    int64_t budgetClockMs = 0;
};

TEST_F(BootRaceTest, NoTimeLeftAnswersAtOnceWithoutWaiting) {
    for (int64_t left : {int64_t{0}, int64_t{-50}}) {
        task::Task<bool> pending = BootRace::TryAwaitAsync(work.task(), Remaining(left), {}, &loop);
        // No frame has been stepped yet, so the answer must come from the call itself.
        ASSERT_TRUE(pending.IsCompleted()) << left;
        EXPECT_FALSE(pending.Result());
    }
    work.TrySetResult();
    // A finished task counts as true even with nothing left, so the task is looked at before the
    // budget decides.
    task::Task<bool> done = BootRace::TryAwaitAsync(work.task(), Remaining(0), {}, &loop);
    ASSERT_TRUE(done.IsCompleted());
    EXPECT_TRUE(done.Result());
    // Three calls, three questions: the budget is read once per call when the answer is immediate.
    EXPECT_EQ(remainingAsked, 3);
}

TEST_F(BootRaceTest, TaskFinishingFirstWinsTheRace) {
    task::Task<bool> race = BootRace::TryAwaitAsync(work.task(), Remaining(1000), {}, &loop);
    loop.Step(3, kFrame);
    EXPECT_FALSE(race.IsCompleted());

    work.TrySetResult();
    // The completion is picked up on the next frame.
    loop.Step(1, kFrame);
    ASSERT_TRUE(race.IsCompleted());
    EXPECT_TRUE(race.Result());
    EXPECT_EQ(scheduler.pendingCount(), 0) << "the losing delay must not linger";
}

TEST_F(BootRaceTest, BudgetRunningOutFirstAnswersFalseOnTheBudgetsClockNotInFrames) {
    task::Task<bool> race = BootRace::TryAwaitAsync(work.task(), Remaining(500), {}, &loop);
    // A headless run makes frames far faster than real time: 100000 frames
    // of game time are 1667 s, yet the budget has not moved.
    loop.Step(100000, kFrame);
    EXPECT_FALSE(race.IsCompleted()) << "no budget time has passed";
    Pass(400);
    EXPECT_FALSE(race.IsCompleted()) << "0.4 s of 0.5 s";
    Pass(100);
    ASSERT_TRUE(race.IsCompleted());
    EXPECT_FALSE(race.Result());
    EXPECT_EQ(scheduler.pendingCount(), 0) << "nothing lingers on the scheduler";
}

TEST_F(BootRaceTest, PauseBetweenAttemptsCountsOnTheBudgetsClockAndEndsWithTheBudget) {
    // endsAfterMs is the smaller of budget and wait: a 2000 ms pause with 1500 ms left ends after
    // 1500.
    struct Case {
        const char* name;
        int64_t budgetMs;
        int64_t waitMs;
        int64_t endsAfterMs;
    };
    for (const Case& c : {Case{"within the budget", 10000, 2000, 2000}, Case{"cut by the budget", 1500, 2000, 1500},
                          Case{"no budget left", 0, 2000, 0}}) {
        SCOPED_TRACE(c.name);
        // The pause sees time only through the callback: with a budget of 10000, 2000 ms have
        // passed once 8000 are left.
        task::Task<void> wait = BootRace::WaitAsync(c.waitMs, Remaining(c.budgetMs), {}, &loop);
        loop.Step(1000, kFrame);
        // With nothing left the pause is already over. Going on would also call Pass with -1 and
        // turn the clock back.
        if (c.endsAfterMs == 0) {
            EXPECT_TRUE(wait.IsCompletedSuccessfully());
            continue;
        }
        EXPECT_FALSE(wait.IsCompleted()) << "frames alone do not end it";
        Pass(c.endsAfterMs - 1);
        EXPECT_FALSE(wait.IsCompleted());
        Pass(1);
        // A pause cut short by the budget still ends successfully, not as a time-out or a
        // cancellation.
        EXPECT_TRUE(wait.IsCompletedSuccessfully());
    }
    task::CancellationTokenSource cancel;
    task::Task<void> cancelled = BootRace::WaitAsync(2000, Remaining(10000), cancel.Token(), &loop);
    cancel.Cancel();
    loop.Step(1, kFrame);
    EXPECT_TRUE(cancelled.IsCanceled());
}

TEST_F(BootRaceTest, CancellationEndsTheWaitCancelled) {
    task::CancellationTokenSource cancel;
    task::Task<bool> race = BootRace::TryAwaitAsync(work.task(), Remaining(1000), cancel.Token(), &loop);
    loop.Step(1, kFrame);
    cancel.Cancel();
    loop.Step(1, kFrame);
    // Cancellation leaves the race cancelled instead of answering false, so callers can tell it
    // from a spent budget.
    EXPECT_TRUE(race.IsCanceled());
}

TEST_F(BootRaceTest, AwaitRaisesATimeOutNamingTheStep) {
    task::Task<void> step = BootRace::AwaitAsync(work.task(), Remaining(200), {}, "consent", &loop);
    Pass(200);
    ASSERT_TRUE(step.IsFaulted());
    try {
        // Result rethrows the stored exception, which is how the time-out reaches the handler
        // below.
        step.Result();
        FAIL() << "expected a time-out";
    } catch (const BootTimeoutError& e) {
        EXPECT_STREQ(e.what(), "consent: exceeded the budget");
    }
}

TEST_F(BootRaceTest, AwaitRethrowsTheTasksOwnFailure) {
    task::Task<void> step = BootRace::AwaitAsync(work.task(), Remaining(1000), {}, "identity", &loop);
    work.TrySetException(std::make_exception_ptr(std::invalid_argument("token rejected")));
    loop.Step(1, kFrame);
    ASSERT_TRUE(step.IsFaulted());
    // The original exception type must survive, so a caller can tell a rejected token from a
    // time-out.
    EXPECT_THROW(step.Result(), std::invalid_argument);
}

TEST_F(BootRaceTest, AwaitEndsNormallyForACompletedOrCancelledTask) {
    task::Task<void> completed = BootRace::AwaitAsync(work.task(), Remaining(1000), {}, "cloud", &loop);
    work.TrySetResult();
    loop.Step(1, kFrame);
    EXPECT_TRUE(completed.IsCompletedSuccessfully());

    // A new source is needed because work has already completed and cannot be cancelled any more.
    task::CompletionSource<void> cancelledWork;
    task::Task<void> cancelled = BootRace::AwaitAsync(cancelledWork.task(), Remaining(1000), {}, "cloud", &loop);
    cancelledWork.TrySetCanceled(task::CancellationToken::None());
    loop.Step(1, kFrame);
    // Cancelling the awaited task is not a failure of the step. It differs from cancelling the
    // token passed to the race, which is left empty here.
    EXPECT_TRUE(cancelled.IsCompletedSuccessfully());
}

TEST_F(BootRaceTest, WorksForTasksWithResults) {
    task::CompletionSource<int> answer;
    // The race reports whether the task finished; the value 7 stays with the task itself.
    task::Task<bool> race = BootRace::TryAwaitAsync(answer.task(), Remaining(1000), {}, &loop);
    answer.TrySetResult(7);
    loop.Step(1, kFrame);
    ASSERT_TRUE(race.IsCompleted());
    EXPECT_TRUE(race.Result());
}

} // namespace
