/*
 * Checks how WhenAll and WhenAny merge the outcomes of several tasks, and how a CompletionSource
 * settles the one task it hands out. The tests end their sources by hand in a chosen order, and
 * the combined task follows within the same call, so no frames are stepped. A failure that no
 * combined task passes on has to reach the fixture's unobserved list, which is filled once the
 * tasks holding it are gone.
 */
#include "TaskTestSupport.h"

#include "platform/task/CancellationTokenSource.h"
#include "platform/task/CompletedTasks.h"
#include "platform/task/CompletionSource.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/WhenAll.h"
#include "platform/task/WhenAny.h"

#include <memory>
#include <stdexcept>
#include <tuple>

using task::CompletionSource;
using task::Task;
using tasktest::TaskTest;

namespace {

class Combinators : public TaskTest {
protected:
    static std::exception_ptr Error(const char* message) { return std::make_exception_ptr(std::runtime_error(message)); }
};

TEST_F(Combinators, WhenAllWaitsForEveryTaskAndKeepsArgumentOrder) {
    CompletionSource<int> a, b, c;
    auto all = task::WhenAll(std::vector<Task<int>>{a.task(), b.task(), c.task()});
    // Ended in the order c, a, b, so a result list built by arrival would read 3, 1, 2.
    c.TrySetResult(3);
    a.TrySetResult(1);
    EXPECT_FALSE(all.IsCompleted());
    b.TrySetResult(2);
    ASSERT_TRUE(all.IsCompletedSuccessfully());
    EXPECT_EQ(all.Result(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(a.task().Result(), 1) << "results stay readable on the inputs";
}

TEST_F(Combinators, WhenAllVariadicFormsAndEmptyList) {
    CompletionSource<int> number;
    CompletionSource<std::string> text;
    auto pair = task::WhenAll(number.task(), text.task());
    text.TrySetResult("x");
    number.TrySetResult(4);
    // Mixed result types come back as a tuple in argument order, though the text was ready first.
    EXPECT_EQ(pair.Result(), std::make_tuple(4, std::string("x")));

    CompletionSource<> first, second;
    auto both = task::WhenAll(first.task(), second.task());
    first.TrySetResult();
    EXPECT_FALSE(both.IsCompleted());
    second.TrySetResult();
    EXPECT_TRUE(both.IsCompletedSuccessfully());

    // With no task to wait for, nothing could complete the result later, so it has to be complete
    // at once.
    EXPECT_TRUE(task::WhenAll(std::vector<Task<int>>{}).IsCompletedSuccessfully());
    EXPECT_TRUE(task::WhenAll(std::vector<Task<void>>{}).IsCompletedSuccessfully());
}

TEST_F(Combinators, WhenAllMovesOutMoveOnlyResults) {
    // unique_ptr cannot be copied, so this compiles only while results are moved from the input
    // into the list.
    auto all = task::WhenAll(std::vector<Task<std::unique_ptr<int>>>{task::FromResult(std::make_unique<int>(9))});
    ASSERT_TRUE(all.IsCompletedSuccessfully());
    EXPECT_EQ(*all.Result().at(0), 9);
}

TEST_F(Combinators, WhenAllOutcomeWithFailuresAndCancellations) {
    // A failure outranks a cancellation, and among several failures the first in argument order
    // wins. For {2, 0, 2} the result carries f0, while f2 has to be reported as unobserved.
    struct Case {
        const char* name;
        std::vector<int> outcomes; // 0 success, 1 cancel, 2 failure "f<index>"
        task::TaskStatus expected;
        std::string error;
        std::vector<std::string> unobserved;
    };
    const std::vector<Case> cases{
        {"cancel then failure", {1, 2, 0}, task::TaskStatus::Faulted, "f1", {}},
        {"only cancellations", {0, 1, 1}, task::TaskStatus::Canceled, "The operation was canceled.", {}},
        {"two failures", {2, 0, 2}, task::TaskStatus::Faulted, "f0", {"f2"}},
    };
    for (const auto& c : cases) {
        unobserved.clear();
        {
            // The inner block destroys sources and tasks before the unobserved list is compared; a
            // failure nobody read is reported only then.
            std::vector<CompletionSource<>> sources(c.outcomes.size());
            std::vector<Task<void>> tasks;
            for (auto& s : sources) tasks.push_back(s.task());
            auto all = task::WhenAll(std::move(tasks));
            // Ended in reverse order, so argument order and not arrival decides.
            for (size_t i = c.outcomes.size(); i-- > 0;) {
                if (c.outcomes[i] == 0) sources[i].TrySetResult();
                if (c.outcomes[i] == 1) sources[i].TrySetCanceled();
                // The temporary string lives to the end of the statement, and runtime_error keeps
                // its own copy of the text.
                if (c.outcomes[i] == 2) sources[i].TrySetException(Error(("f" + std::to_string(i)).c_str()));
            }
            EXPECT_EQ(all.Status(), c.expected) << c.name;
            EXPECT_EQ(tasktest::What(all.Exception()), c.error) << c.name;
        }
        EXPECT_EQ(unobserved, c.unobserved) << c.name << ": a failure not passed on must not be lost";
    }
}

TEST_F(Combinators, WhenAnyGivesTheFirstIndexAndLeavesTheRestRunning) {
    CompletionSource<int> a, b;
    auto any = task::WhenAny(a.task(), b.task());
    EXPECT_FALSE(any.IsCompleted());
    b.TrySetResult(2);
    // The result is the zero-based position of the winner, here b at 1, and not its value 2.
    EXPECT_EQ(any.Result(), 1);
    EXPECT_FALSE(a.task().IsCompleted());
    a.TrySetResult(1);
    EXPECT_EQ(any.Result(), 1) << "a later finisher changes nothing";
    EXPECT_EQ(a.task().Result(), 1);

    // Nobody completes the task at position 0, so the finished one at position 1 decides at once.
    auto ready = task::WhenAny(std::vector<Task<int>>{CompletionSource<int>().task(), task::FromResult(5)});
    EXPECT_EQ(ready.Result(), 1);
}

TEST_F(Combinators, WhenAnyEndsLikeTheFirstTaskToEnd) {
    {
        CompletionSource<> a, b;
        auto any = task::WhenAny(std::vector<Task<void>>{a.task(), b.task()});
        a.TrySetException(Error("first failed"));
        EXPECT_TRUE(any.IsFaulted());
        EXPECT_EQ(tasktest::What(any.Exception()), "first failed");
        // The losing task fails after the result is settled. Its error cannot change that any
        // more, but is reported when the block ends.
        b.TrySetException(Error("second failed"));
    }
    EXPECT_EQ(unobserved, std::vector<std::string>{"second failed"}) << "the loser's failure is not lost";

    CompletionSource<> c, d;
    auto any = task::WhenAny(c.task(), d.task());
    d.TrySetCanceled();
    EXPECT_TRUE(any.IsCanceled());
}

TEST_F(Combinators, WhenAnyOfNothingFaults) {
    auto any = task::WhenAny(std::vector<Task<int>>{});
    EXPECT_TRUE(any.IsFaulted());
    // Fails at once instead of waiting for a winner that cannot come.
    EXPECT_THROW(any.Result(), std::invalid_argument);
}

TEST_F(Combinators, CompletionSourceIsDecidedOnce) {
    CompletionSource<int> source;
    EXPECT_TRUE(source.TrySetResult(1));
    // The return value tells a caller whether its outcome was taken; a late one is turned away and
    // the first result stays.
    EXPECT_FALSE(source.TrySetResult(2));
    EXPECT_FALSE(source.TrySetException(Error("late")));
    EXPECT_FALSE(source.TrySetCanceled());
    EXPECT_EQ(source.task().Result(), 1);

    CompletionSource<> failed;
    EXPECT_TRUE(failed.TrySetException(Error("x")));
    EXPECT_FALSE(failed.TrySetResult());
    EXPECT_TRUE(failed.task().IsFaulted());
}

TEST_F(Combinators, CompletionSourceCancellationForms) {
    task::CancellationTokenSource cts;
    CompletionSource<int> byToken;
    // The source of this token was never cancelled: the token only labels the cancellation, so
    // that a catcher can tell whose it is.
    byToken.TrySetCanceled(cts.Token());
    try {
        byToken.task().Result();
        ADD_FAILURE() << "expected a throw";
    } catch (const task::OperationCanceledException& e) {
        EXPECT_TRUE(e.token() == cts.Token());
    }
    CompletionSource<int> byException;
    // An OperationCanceledException set as an error ends the task as canceled, not as faulted.
    byException.TrySetException(std::make_exception_ptr(task::OperationCanceledException()));
    EXPECT_TRUE(byException.task().IsCanceled());
}

TEST_F(Combinators, CompletionSourceResumesTheAwaiterWhenSet) {
    CompletionSource<std::string> source;
    std::string seen;
    // The lambda takes all it needs as parameters and captures nothing. The lambda object is gone
    // after this statement while the coroutine is still suspended, so captures would dangle; the
    // task parameter lives in the coroutine itself, and the reference points to seen, which
    // outlives it.
    auto t = [](Task<std::string> awaited, std::string& out) -> Task<void> { out = co_await awaited; }(source.task(), seen);
    EXPECT_TRUE(seen.empty());
    source.TrySetResult("ready");
    // The awaiter has already run to its end inside TrySetResult, without a frame of the loop.
    EXPECT_EQ(seen, "ready");
    EXPECT_TRUE(t.IsCompletedSuccessfully());
}

} // namespace
