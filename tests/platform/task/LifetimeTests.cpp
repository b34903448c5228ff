#include "TaskTestSupport.h"

#include "platform/task/CancellationTokenSource.h"
#include "platform/task/CompletionSource.h"
#include "platform/task/Lifetime.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/Waits.h"

#include <functional>
#include <string>
#include <vector>

using task::CancellationTokenSource;
using task::CompletionSource;
using task::Lifetime;
using task::Task;
using tasktest::TaskTest;

namespace {

class OwnedCoroutines : public TaskTest {};

// What an owned coroutine may be waiting on when its owner ends.
struct Pending {
    const char* name;
    std::function<Task<void>(CompletionSource<void>&, const task::CancellationToken& owner)> make;
};

Task<void> Await(Lifetime, std::function<Task<void>()> next, std::vector<std::string>& log) {
    log.push_back("before");
    co_await next();
    log.push_back("after");
}

Task<void> Inner(Lifetime, CompletionSource<void>& source) { co_await source.task(); }

TEST_F(OwnedCoroutines, LetGoOfWhatTheyAwaitTheMomentTheOwnerEnds) {
    const Pending cases[] = {
        {"a completion source", [](CompletionSource<void>& s, auto&) { return s.task(); }},
        {"a next-frame wait without a token", [](CompletionSource<void>&, auto&) { return task::NextFrame(); }},
        {"a long delay", [](CompletionSource<void>&, auto&) { return task::Delay(60'000); }},
        {"an unowned coroutine", [](CompletionSource<void>& s, auto&) {
             return [](Task<void> inner) -> Task<void> { co_await inner; }(s.task());
         }},
        // The wait itself watches the owner here, so the await leaves the watching to it.
        {"a next-frame wait on the owner's token", [](CompletionSource<void>&, auto& owner) { return task::NextFrame(owner); }},
        {"a long delay on the owner's token", [](CompletionSource<void>&, auto& owner) { return task::Delay(60'000, owner); }},
        {"a long delay on another token", [](CompletionSource<void>&, auto&) {
             static CancellationTokenSource other;
             return task::Delay(60'000, other.Token());
         }},
    };
    for (const auto& pending : cases) {
        SCOPED_TRACE(pending.name);
        CancellationTokenSource owner;
        CompletionSource<void> source;
        std::vector<std::string> log;
        auto t = Await(owner.Token(), [&] { return pending.make(source, owner.Token()); }, log);
        owner.Cancel();
        EXPECT_TRUE(t.IsCanceled());
        // Whatever it waited on ending later resumes nothing.
        source.TrySetResult();
        loop.Step(3);
        EXPECT_EQ(log, (std::vector<std::string>{"before"}));
    }
}

// A wait whose loop is gone never resumes; the owned coroutine awaiting it
// must still end with its owner, although it left the watching to the wait.
TEST_F(OwnedCoroutines, EndWithTheOwnerAfterTheLoopOfTheirWaitIsGone) {
    CancellationTokenSource owner;
    std::vector<std::string> log;
    Task<void> t;
    {
        platform::FrameLoop gone;
        t = Await(owner.Token(), [&] { return task::NextFrame(owner.Token(), &gone); }, log);
    }
    // Asking for a scheduler sweeps away the one the gone loop left behind.
    EXPECT_EQ(task::Scheduler::For(&loop), &scheduler);
    EXPECT_FALSE(t.IsCompleted());
    owner.Cancel();
    EXPECT_TRUE(t.IsCanceled());
    loop.Step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"before"}));
}

// Views swallow cancellations of what they await to carry on; the owner's
// end must not be swallowed with them.
TEST_F(OwnedCoroutines, CatchingCancellationsOrStdExceptionsDoesNotKeepThemRunning) {
    CancellationTokenSource owner;
    CompletionSource<void> source;
    std::vector<std::string> log;
    auto t = [](Lifetime, Task<void> awaited, std::vector<std::string>& notes) -> Task<void> {
        try {
            co_await awaited;
        } catch (const task::OperationCanceledException&) {
            notes.push_back("caught a cancellation");
        } catch (const std::exception&) {
            notes.push_back("caught an exception");
        }
        notes.push_back("carried on");
    }(owner.Token(), source.task(), log);
    owner.Cancel();
    EXPECT_TRUE(log.empty());
    ASSERT_TRUE(t.IsCanceled());
    // Awaiters outside see an ordinary cancellation carrying the owner's token.
    try {
        t.Result();
        ADD_FAILURE() << "the task did not end canceled";
    } catch (const task::OperationCanceledException& e) {
        EXPECT_TRUE(e.token() == owner.Token());
    }
}

TEST_F(OwnedCoroutines, AnEndedLifetimeStopsTheBodyAtItsFirstAwait) {
    CancellationTokenSource owner;
    owner.Cancel();
    std::vector<std::string> log;
    auto t = Await(owner.Token(), [] { return task::CompletedTask(); }, log);
    EXPECT_TRUE(t.IsCanceled());
    EXPECT_EQ(log, (std::vector<std::string>{"before"}));
}

TEST_F(OwnedCoroutines, RunOnWhileTheOwnerLivesAndCoroutinesWithoutALifetimeAreUnaffected) {
    CancellationTokenSource owner;
    std::vector<std::string> owned, unowned;
    auto a = Await(owner.Token(), [] { return task::NextFrame(); }, owned);
    auto b = Await(Lifetime(), [] { return task::NextFrame(); }, unowned);
    loop.Step(1);
    EXPECT_TRUE(a.IsCompletedSuccessfully());
    EXPECT_TRUE(b.IsCompletedSuccessfully());
    EXPECT_EQ(owned, (std::vector<std::string>{"before", "after"}));
    EXPECT_EQ(unowned, owned);
}

// The owner ends from code the awaited task resumes first, while that task
// is handing out its ending: the owned coroutine must resume once, canceled.
TEST_F(OwnedCoroutines, AnOwnerEndingWhileTheAwaitedTaskFinishesResumesThemOnce) {
    CancellationTokenSource owner;
    CompletionSource<void> source;
    int resumed = 0;
    auto owned = [](Lifetime, Task<void> done, int& count) -> Task<void> {
        try {
            co_await done;
        } catch (...) {
            ++count;
            throw;
        }
        ++count;
    }(owner.Token(), source.task(), resumed);
    // Awaiting second, this one is resumed before the owned coroutine.
    auto ender = [](Task<void> done, CancellationTokenSource& end) -> Task<void> {
        co_await done;
        end.Cancel();
    }(source.task(), owner);
    source.TrySetResult();
    EXPECT_TRUE(ender.IsCompletedSuccessfully());
    EXPECT_TRUE(owned.IsCanceled());
    EXPECT_EQ(resumed, 1);
}

TEST_F(OwnedCoroutines, AnOwnedCoroutineAwaitingAnotherEndsWithItsOwnerAndTheInnerOneToo) {
    CancellationTokenSource owner;
    CompletionSource<void> source;
    auto inner = Inner(owner.Token(), source);
    auto outer = [](Lifetime, Task<void> wait) -> Task<void> { co_await wait; }(owner.Token(), inner);
    owner.Cancel();
    EXPECT_TRUE(inner.IsCanceled());
    EXPECT_TRUE(outer.IsCanceled());
    EXPECT_TRUE(unobserved.empty());
}

} // namespace
