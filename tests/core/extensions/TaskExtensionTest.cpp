/*
 * Drives the waiting helpers with sources the test settles by hand, so the outcome depends on
 * which source moves first. WaitOrCancel joins a task with a token, WhenCanceled turns a token
 * into a task, and RefreshToken swaps a held cancellation source for a new one. The expectations
 * follow the settling call with no frame in between, so they also require a wait to end inside
 * TrySetResult, TrySetException or Cancel.
 */
#include "ExtensionsFixture.h"

#include "core/extensions/TaskExtension.h"
#include "platform/task/CancellationTokenSource.h"
#include "platform/task/CompletionSource.h"
#include "platform/task/OperationCanceledException.h"

#include <optional>
#include <stdexcept>

namespace {

using Orchardy::Scripts::Core::TaskExtension;

struct TaskExtensionFixture : extensionstest::LoopFixture, testing::Test {
    task::CompletionSource<void> work;
    task::CancellationTokenSource source;
};

TEST_F(TaskExtensionFixture, WaitOrCancelRaisesAtOnceOnACancelledToken) {
    source.Cancel();
    // The work is still pending, so only the token can have ended this wait.
    task::Task<void> wait = TaskExtension::WaitOrCancel(work.task(), source.Token());
    EXPECT_TRUE(wait.IsCanceled());
}

TEST_F(TaskExtensionFixture, WaitOrCancelEndsWithTheTaskOrTheTokenWhicheverIsFirst) {
    task::Task<void> wait = TaskExtension::WaitOrCancel(work.task(), source.Token());
    EXPECT_FALSE(wait.IsCompleted());
    work.TrySetResult();
    EXPECT_TRUE(wait.IsCompletedSuccessfully());
    source.Cancel(); // too late to matter
    EXPECT_TRUE(wait.IsCompletedSuccessfully());

    // The first wait is settled for good, so the opposite order needs its own task and token.
    task::CompletionSource<void> slow;
    task::CancellationTokenSource second;
    task::Task<void> cancelled = TaskExtension::WaitOrCancel(slow.task(), second.Token());
    second.Cancel();
    ASSERT_TRUE(cancelled.IsCanceled());
    try {
        // Result throws for a cancelled task, which gives access to the exception and the token it
        // carries.
        cancelled.Result();
    } catch (const task::OperationCanceledException& e) {
        EXPECT_TRUE(e.token().IsCancellationRequested()) << "the token's own cancellation";
    }
}

TEST_F(TaskExtensionFixture, WaitOrCancelSwallowsTheTasksFailureOnlyWithoutAResult) {
    // A wait without a result only says that the work has ended, and a failure is an end too. With
    // a result there would be no value to hand over, so there the failure has to surface.
    task::Task<void> wait = TaskExtension::WaitOrCancel(work.task(), source.Token());
    work.TrySetException(std::make_exception_ptr(std::runtime_error("broken")));
    EXPECT_TRUE(wait.IsCompletedSuccessfully());

    task::CompletionSource<int> failing;
    task::Task<int> withResult = TaskExtension::WaitOrCancel(failing.task(), source.Token());
    failing.TrySetException(std::make_exception_ptr(std::runtime_error("broken")));
    EXPECT_TRUE(withResult.IsFaulted());
    EXPECT_THROW(withResult.Result(), std::runtime_error);
}

TEST_F(TaskExtensionFixture, WaitOrCancelWithAResultPassesItOnOrCancels) {
    task::CompletionSource<int> value;
    task::Task<int> wait = TaskExtension::WaitOrCancel(value.task(), source.Token());
    value.TrySetResult(42);
    ASSERT_TRUE(wait.IsCompletedSuccessfully());
    EXPECT_EQ(wait.Result(), 42);

    // The first wait ended through its value, so source is still uncancelled and can serve this
    // one.
    task::CompletionSource<int> never;
    task::Task<int> cancelled = TaskExtension::WaitOrCancel(never.task(), source.Token());
    source.Cancel();
    EXPECT_TRUE(cancelled.IsCanceled());
}

TEST_F(TaskExtensionFixture, WhenCanceledCompletesTrueOnlyOnCancellation) {
    task::Task<bool> whenCancelled = TaskExtension::WhenCanceled(source.Token());
    task::Task<bool> never = TaskExtension::WhenCanceled(task::CancellationToken::None());
    // Passing frames alone must end neither wait.
    Frames(3);
    EXPECT_FALSE(whenCancelled.IsCompleted());
    source.Cancel();
    ASSERT_TRUE(whenCancelled.IsCompletedSuccessfully());
    EXPECT_TRUE(whenCancelled.Result());
    Frames(3);
    EXPECT_FALSE(never.IsCompleted()) << "a token that cannot be cancelled never ends the wait";
}

TEST_F(TaskExtensionFixture, RefreshTokenCancelsTheOldSourceBeforeHandingOutANewOne) {
    // Starts empty, so the first call has nothing to cancel and only creates a source.
    std::optional<task::CancellationTokenSource> held;
    task::CancellationToken first = TaskExtension::RefreshToken(held);
    ASSERT_TRUE(held.has_value());
    EXPECT_TRUE(first.CanBeCanceled());
    EXPECT_FALSE(first.IsCancellationRequested());

    bool oldCancelledBeforeReturn = false;
    // Hooked to the old token, so the flag can only be set if RefreshToken cancels that source
    // instead of just dropping it.
    first.Register([&] { oldCancelledBeforeReturn = true; });
    task::CancellationToken second = TaskExtension::RefreshToken(held);
    EXPECT_TRUE(oldCancelledBeforeReturn);
    EXPECT_TRUE(first.IsCancellationRequested());
    EXPECT_FALSE(second.IsCancellationRequested());
    held->Cancel();
    EXPECT_TRUE(second.IsCancellationRequested()) << "the reference holds the new source";
}

} // namespace
