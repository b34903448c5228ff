/*
 * Exercises the coroutine task type itself: eager start, results, failures, cancellation, several
 * awaiters, very long chains and lifetimes. Most tests start a coroutine that runs to its first
 * wait, then either step the fixture's loop or complete a CompletionSource by hand, and read the
 * outcome from the handle. Coroutine lambdas here take their state as parameters, because
 * parameters live in the coroutine frame while captures would die with the temporary lambda.
 */
#include "TaskTestSupport.h"

#include "platform/task/CancellationTokenSource.h"
#include "platform/task/CompletedTasks.h"
#include "platform/task/CompletionSource.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/Waits.h"

#include <coroutine>
#include <memory>
#include <stdexcept>

using task::Task;
using tasktest::TaskTest;

namespace {

class TaskBasics : public TaskTest {};

// Runs synchronously up to the wait, so the caller sees 1 in the log at once and 2 after a frame.
// The log is a reference and must outlive the coroutine, not just the handle.
Task<int> StepsAndReturns(std::vector<int>& log, int value) {
    log.push_back(1);
    co_await task::NextFrame();
    log.push_back(2);
    co_return value;
}

TEST_F(TaskBasics, StartsWhenCalledAndRunsOnWithoutAnAwaiter) {
    std::vector<int> log;
    {
        auto t = StepsAndReturns(log, 7);
        EXPECT_EQ(log, std::vector<int>{1});
        EXPECT_FALSE(t.IsCompleted());
        EXPECT_EQ(t.Status(), task::TaskStatus::Pending);
        // Asking a pending task for its result throws instead of blocking.
        EXPECT_THROW(t.Result(), std::logic_error);
    }
    // The handle is gone; the coroutine is not.
    loop.Step(1);
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

TEST_F(TaskBasics, ResultIsReadableAndAwaitable) {
    std::vector<int> log;
    auto inner = StepsAndReturns(log, 21);
    auto outer = [](Task<int> t) -> Task<int> { co_return 2 * co_await t; }(inner);
    // One step finishes both: inner returns 21 and resumes outer within the same frame, giving 2 *
    // 21 = 42.
    loop.Step(1);
    ASSERT_TRUE(outer.IsCompletedSuccessfully());
    EXPECT_EQ(outer.Result(), 42);
    EXPECT_EQ(inner.Result(), 21);
}

TEST_F(TaskBasics, AwaitingATemporaryMovesAMoveOnlyResultOut) {
    auto make = []() -> Task<std::unique_ptr<int>> {
        co_await task::NextFrame();
        co_return std::make_unique<int>(5);
    };
    // The factory is passed by value so that it lives in this coroutine's frame. unique_ptr cannot
    // be copied, so this compiles and works because awaiting a temporary task moves the result
    // out.
    auto take = [](auto makeOne) -> Task<int> {
        std::unique_ptr<int> p = co_await makeOne();
        co_return *p;
    }(make);
    loop.Step(1);
    EXPECT_EQ(take.Result(), 5);
}

TEST_F(TaskBasics, SeveralAwaitersOfOneTaskAllResume) {
    task::CompletionSource<int> source;
    auto shared = source.task();
    auto plusOne = [](Task<int> t) -> Task<int> { co_return co_await t + 1; };
    auto a = plusOne(shared);
    auto b = plusOne(shared);
    auto c = plusOne(shared);
    // No step follows: the three awaiters resume inside this call, each computing 10 + 1 from the
    // shared result.
    source.TrySetResult(10);
    EXPECT_EQ(a.Result(), 11);
    EXPECT_EQ(b.Result(), 11);
    EXPECT_EQ(c.Result(), 11);
}

// message is a reference read after the suspension. Callers must await in the same full expression
// that creates the string, which keeps the temporary alive in their own frame.
Task<int> FailsAfterAFrame(const std::string& message) {
    co_await task::NextFrame();
    throw std::runtime_error(message);
}

TEST_F(TaskBasics, FailuresReachTheAwaiterAndPassUpUncaught) {
    std::string caught;
    auto catcher = [](std::string& out) -> Task<void> {
        try {
            co_await FailsAfterAFrame("boom");
        } catch (const std::runtime_error& e) {
            out = e.what();
        }
    }(caught);
    auto passer = []() -> Task<int> { co_return co_await FailsAfterAFrame("deep"); }();
    // The failure crosses two coroutines that do not catch it, so both end faulted and the
    // original exception, text included, arrives at the top.
    auto top = [](Task<int> t) -> Task<int> { co_return co_await t; }(passer);
    loop.Step(1);

    EXPECT_EQ(caught, "boom");
    EXPECT_TRUE(catcher.IsCompletedSuccessfully());
    EXPECT_TRUE(passer.IsFaulted());
    EXPECT_TRUE(top.IsFaulted());
    EXPECT_EQ(tasktest::What(top.Exception()), "deep");
    EXPECT_THROW(top.Result(), std::runtime_error);
    EXPECT_TRUE(unobserved.empty());
}

TEST_F(TaskBasics, CancellationEndsCanceledNotFaulted) {
    task::CancellationTokenSource cts;
    auto t = [](task::CancellationToken token) -> Task<int> {
        // The wait is not given the token, so the request is noticed after the frame, when the
        // next line throws.
        co_await task::NextFrame();
        token.ThrowIfCancellationRequested();
        co_return 1;
    }(cts.Token());
    cts.Cancel();
    loop.Step(1);
    EXPECT_TRUE(t.IsCanceled());
    EXPECT_FALSE(t.IsFaulted());
    EXPECT_TRUE(t.IsCompleted());
    try {
        t.Result();
        // Keeps the test from passing when Result returns quietly.
        ADD_FAILURE() << "Result of a canceled task must throw";
    } catch (const task::OperationCanceledException& e) {
        EXPECT_TRUE(e.token() == cts.Token());
    }
}

TEST_F(TaskBasics, EmptyHandleThrowsWhenAwaited) {
    // A default-constructed task has nothing behind it. Awaiting it throws inside the outer
    // coroutine, which is therefore faulted at once, without a frame.
    auto t = []() -> Task<void> { co_await Task<void>(); }();
    EXPECT_TRUE(t.IsFaulted());
    EXPECT_THROW(t.Result(), std::logic_error);
}

TEST_F(TaskBasics, CompletedTasksCarryTheirOutcome) {
    EXPECT_EQ(task::FromResult(std::string("x")).Result(), "x");
    EXPECT_TRUE(task::CompletedTask().IsCompletedSuccessfully());
    auto failed = task::FromException<int>(std::make_exception_ptr(std::out_of_range("r")));
    EXPECT_TRUE(failed.IsFaulted());
    EXPECT_THROW(failed.Result(), std::out_of_range);
    // The exception type decides the outcome: wrapping an OperationCanceledException gives a
    // canceled task, not a faulted one.
    EXPECT_TRUE(task::FromException(std::make_exception_ptr(task::OperationCanceledException())).IsCanceled());
    EXPECT_TRUE(task::FromCanceled<int>().IsCanceled());
}

// Returns its depth: the innermost call waits a frame and yields 0, and each level adds 1, so
// Chain(3) ends with 3. The calls themselves nest on the stack while starting, which limits how
// deep this form can go.
Task<int> Chain(int depth) {
    if (depth == 0) {
        co_await task::NextFrame();
        co_return 0;
    }
    co_return co_await Chain(depth - 1) + 1;
}

// Without symmetric transfer every link would resume the next one from inside
// its own stack frame. The recursive chain is what game code writes; the long
// built-up one is deep enough to overflow a default stack if resumption nested.
TEST_F(TaskBasics, LongChainsResumeWithoutDeepeningTheStack) {
    auto recursive = Chain(10000);
    loop.Step(1);
    EXPECT_EQ(recursive.Result(), 10000);

    constexpr int kLinks = 200000;
    task::CompletionSource<int> root;
    // Awaiting a temporary moved out of the parameter releases this link's hold on its predecessor
    // when the expression ends, not when the frame dies.
    auto link = [](Task<int> previous) -> Task<int> { co_return co_await Task<int>(std::move(previous)) + 1; };
    Task<int> last = root.task();
    // Built iteratively, so starting the links does not nest; each one suspends on the one before,
    // back to root.
    for (int i = 0; i < kLinks; ++i) last = link(last);
    EXPECT_FALSE(last.IsCompleted());
    root.TrySetResult(0);
    EXPECT_EQ(last.Result(), kLinks);

    auto sum = []() -> Task<long> {
        long total = 0;
        // These tasks are already complete, so 200000 awaits in a row must run straight through
        // without growing the stack.
        for (int i = 0; i < kLinks; ++i) total += co_await task::FromResult(i);
        co_return total;
    }();
    // The cast comes first because 200000 * 199999 does not fit a 32-bit int.
    EXPECT_EQ(sum.Result(), static_cast<long>(kLinks) * (kLinks - 1) / 2);
}

// A coroutine type owned by its caller: destroying it while it waits must
// unhook it from the task it waits on.
struct Owned {
    struct promise_type {
        Owned get_return_object() { return Owned{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        // The body starts at once and runs to its first co_await.
        std::suspend_never initial_suspend() noexcept { return {}; }
        // Staying suspended at the end keeps the frame alive for the destructor; a frame that
        // freed itself would be destroyed twice.
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    explicit Owned(std::coroutine_handle<promise_type> h) : handle(h) {}
    // A copy would destroy the same frame a second time.
    Owned(const Owned&) = delete;
    ~Owned() { handle.destroy(); }
    std::coroutine_handle<promise_type> handle;
};

TEST_F(TaskBasics, AnAwaiterDestroyedFirstIsNeverResumed) {
    task::CompletionSource<int> source;
    bool resumed = false;
    {
        auto waiter = [](Task<int> t, bool& flag) -> Owned {
            co_await t;
            flag = true;
        }(source.task(), resumed);
    }
    // Registers after the dead waiter was unhooked, showing that the task still serves its other
    // awaiters.
    auto survivor = [](Task<int> t) -> Task<int> { co_return co_await t; }(source.task());
    source.TrySetResult(3);
    EXPECT_FALSE(resumed);
    EXPECT_EQ(survivor.Result(), 3);
}

TEST_F(TaskBasics, DestroyingTheSchedulerCancelsItsWaits) {
    auto loop2 = std::make_unique<platform::FrameLoop>();
    auto scheduler2 = std::make_unique<task::Scheduler>(*loop2);
    bool sawCancel = false;
    auto t = [](platform::FrameLoop* l, bool& flag) -> Task<void> {
        try {
            co_await task::Delay(10000, task::CancellationToken::None(), task::DelayType::Scaled, l);
        } catch (const task::OperationCanceledException&) {
            flag = true;
        }
        // Waiting again on a scheduler that is going away ends at once.
        co_await task::NextFrame(task::CancellationToken::None(), l);
    }(loop2.get(), sawCancel);
    loop2->Step(3);
    EXPECT_EQ(scheduler2->pendingCount(), 1u);
    // No frame runs from here on. The delay ends canceled and is caught, then the second wait is
    // canceled too and, uncaught, makes the whole task canceled.
    scheduler2.reset();
    EXPECT_TRUE(sawCancel);
    EXPECT_TRUE(t.IsCanceled());
    loop2.reset();
}

TEST_F(TaskBasics, TheLastCompletionSourceCopyToGoCancelsAnUnsetTask) {
    auto source = std::make_unique<task::CompletionSource<int>>();
    auto t = source->task();
    { auto copy = *source; }
    // One copy going away does not cancel while another source remains.
    EXPECT_FALSE(t.IsCompleted());
    source.reset();
    EXPECT_TRUE(t.IsCanceled());
    EXPECT_TRUE(unobserved.empty());
}

} // namespace
