/*
 * Checks the helpers that turn a reactive stream or property into a task, plus two small utilities
 * for walking a list and testing a task for completion. The wait tests start a wait, push values,
 * errors, an end or a cancellation into the source by hand, and read the task straight afterwards
 * without running a loop. Many of them also check that the source has no observers left, since a
 * finished wait must not stay subscribed.
 */
#include "core/reporting/ReactiveEx.h"

#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/ReadOnlyReactiveProperty.h"
#include "platform/rx/Subject.h"
#include "platform/task/CancellationTokenSource.h"
#include "platform/task/CompletionSource.h"
#include "platform/task/OperationCanceledException.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

using Orchardy::Scripts::Core::ReactiveEx;

TEST(ReactiveWaitsTest, NextAsyncTakesTheFirstValueAfterTheCallAndLetsGo) {
    rx::Subject<int> stream;
    stream.OnNext(0);  // before the call: not seen
    task::Task<int> next = ReactiveEx::NextAsync<int>(stream);
    EXPECT_FALSE(next.IsCompleted());
    stream.OnNext(1);
    stream.OnNext(2);
    ASSERT_TRUE(next.IsCompletedSuccessfully());
    // The 2 arrived when the wait was already over and must not replace the first result.
    EXPECT_EQ(next.Result(), 1);
    EXPECT_FALSE(stream.HasObservers());
}

TEST(ReactiveWaitsTest, UntilAsyncTestsEveryValueUntilOnePasses) {
    rx::Subject<int> stream;
    std::vector<int> tested;
    // The predicate writes to the local list by reference, so the list has to outlive the wait.
    task::Task<int> until = ReactiveEx::UntilAsync<int>(stream, [&](const int& v) {
        tested.push_back(v);
        return v > 5;
    });
    for (int v : {3, 7, 9}) stream.OnNext(v);
    ASSERT_TRUE(until.IsCompletedSuccessfully());
    EXPECT_EQ(until.Result(), 7);
    // 3 fails and 7 passes, so the predicate must not see the 9 at all.
    EXPECT_EQ(tested, (std::vector<int>{3, 7}));
    EXPECT_FALSE(stream.HasObservers());
}

TEST(ReactiveWaitsTest, WaitNextAsyncSkipsTheValueThePropertyHoldsNow) {
    // The property already holds 4, which a plain wait for the next stream value could take as its
    // result; the wait has to pass over it.
    rx::ReactiveProperty<int> property(4);
    task::Task<int> next = ReactiveEx::WaitNextAsync<int>(property);
    EXPECT_FALSE(next.IsCompleted());
    property.SetValue(4);
    EXPECT_FALSE(next.IsCompleted()) << "an unchanged value is not a change";
    property.SetValue(6);
    ASSERT_TRUE(next.IsCompletedSuccessfully());
    EXPECT_EQ(next.Result(), 6);

    rx::ReactiveProperty<int> traced(1);
    // The variant with a label is held to the same result and the same unsubscribing.
    task::Task<int> debug = ReactiveEx::WaitNextAsyncDebug<int>(traced, task::CancellationToken::None(), "level");
    traced.SetValue(2);
    ASSERT_TRUE(debug.IsCompletedSuccessfully());
    EXPECT_EQ(debug.Result(), 2);
    EXPECT_FALSE(traced.HasObservers());
}

TEST(ReactiveWaitsTest, AReadOnlyPropertyWithoutAValueGivesItsFirstValue) {
    rx::Subject<int> source;
    rx::ReadOnlyReactiveProperty<int> property(source.AsObservable());
    // There is no current value to skip here. Dropping the first one regardless would lose the 8
    // and leave the task pending.
    task::Task<int> next = ReactiveEx::WaitNextAsync<int>(property);
    source.OnNext(8);
    ASSERT_TRUE(next.IsCompletedSuccessfully());
    EXPECT_EQ(next.Result(), 8);
}

TEST(ReactiveWaitsTest, CancellingEndsTheWaitAsCanceledAndUnsubscribes) {
    rx::Subject<int> stream;
    task::CancellationTokenSource cts;
    task::Task<int> next = ReactiveEx::NextAsync<int>(stream, cts.Token());
    // The predicate accepts anything, but no value is sent before the cancellation, so this wait
    // is still open when the shared token ends both.
    task::Task<int> until = ReactiveEx::UntilAsync<int>(stream, [](const int&) { return true; }, cts.Token());
    cts.Cancel();
    EXPECT_TRUE(next.IsCanceled());
    EXPECT_TRUE(until.IsCanceled());
    EXPECT_FALSE(stream.HasObservers());
    // A value after the cancellation must not turn the canceled task into a completed one.
    stream.OnNext(1);
    EXPECT_TRUE(next.IsCanceled());

    rx::ReactiveProperty<int> property(0);
    task::Task<int> late = ReactiveEx::WaitNextAsync<int>(property, cts.Token());
    EXPECT_TRUE(late.IsCanceled()) << "an already cancelled token never subscribes";
    EXPECT_FALSE(property.HasObservers());
}

TEST(ReactiveWaitsTest, StreamErrorsFailTheWaitAndAnEndWithoutValueIsAnError) {
    rx::Subject<int> failing;
    task::Task<int> failed = ReactiveEx::NextAsync<int>(failing);
    failing.OnError(std::make_exception_ptr(std::runtime_error("socket closed")));
    ASSERT_TRUE(failed.IsFaulted());
    // Reading the result throws the stream's own exception type, not a general wrapper.
    EXPECT_THROW(failed.Result(), std::runtime_error);

    rx::Subject<int> ending;
    task::Task<int> ended = ReactiveEx::UntilAsync<int>(ending, [](const int& v) { return v > 100; });
    // 1 does not pass the test, so the stream ends with the wait unanswered. That is reported as a
    // logic_error, a type distinct from the runtime_error of a failing stream.
    ending.OnNext(1);
    ending.OnCompleted();
    ASSERT_TRUE(ended.IsFaulted());
    EXPECT_THROW(ended.Result(), std::logic_error);
}

TEST(ReactiveWaitsTest, ForEachWalksInOrderAndLetsAFailureThrough) {
    std::vector<int> seen;
    ReactiveEx::ForEach(std::vector<int>{1, 2, 3}, [&](int v) { seen.push_back(v); });
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    seen.clear();
    // The throw at 2 comes before the push, so only 1 is recorded; 3 is not visited because the
    // exception leaves the walk.
    EXPECT_THROW(ReactiveEx::ForEach(std::vector<int>{1, 2, 3}, [&](int v) {
                     if (v == 2) throw std::runtime_error("stop");
                     seen.push_back(v);
                 }),
                 std::runtime_error);
    EXPECT_EQ(seen, (std::vector<int>{1}));
}

TEST(ReactiveWaitsTest, IsCompletedForDefaultFaultedAndPendingTasks) {
    // A default-made task has no source that could finish it and counts as completed.
    EXPECT_TRUE(ReactiveEx::IsCompleted(task::Task<int>{}));
    task::CompletionSource<int> faulted;
    faulted.TrySetException(std::make_exception_ptr(std::runtime_error("x")));
    task::Task<int> faultedTask = faulted.task();
    // Completed means finished in whatever way, so a fault counts as well.
    EXPECT_TRUE(ReactiveEx::IsCompleted(faultedTask));
    (void)faultedTask.Exception();
    task::CompletionSource<int> pending;
    EXPECT_FALSE(ReactiveEx::IsCompleted(pending.task()));
}

} // namespace
