/*
 * Awaits tweens as tasks and checks how each way of ending is reported: completion resumes the
 * waiter normally, while a kill, a cancelled token or a vanished manager throws a cancellation
 * into it. A small coroutine turns the outcome into a journal entry, so its order against the
 * tween's own callbacks can be compared. The entry appears during the call or frame that ends the
 * tween, with no extra frame needed.
 */
#include "TweenTestSupport.h"

#include "platform/task/CancellationTokenSource.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/Task.h"
#include "platform/tween/TweenTask.h"
#include "platform/tween/Tweens.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace platform::tween;
using testing::ElementsAre;

struct TweenTasks : tweentest::TweenFixture, testing::Test {
    float value = 0;

    Tween FloatTo(float end, float seconds) {
        return To([this] { return value; }, [this](float v) { value = v; }, end, seconds).SetEase(Ease::Linear);
    }
};

// Awaits the tween and writes what happened, the way view code awaits its animations.
task::Task<void> AwaitAndNote(Tween tween, task::CancellationToken token, std::vector<std::string>& journal) {
    try {
        // Tween and token are parameters by value, so the coroutine keeps its own copies while
        // suspended. The journal is a reference and must outlive the wait.
        co_await AsTask(tween, token);
        journal.push_back("awaited");
    } catch (const task::OperationCanceledException&) {
        journal.push_back("canceled");
    }
}

TEST_F(TweenTasks, SucceedsOnCompletionAfterTheTweensOwnCallback) {
    Tween tween = FloatTo(1, 0.5f).OnComplete(Note("own callback"));
    task::Task<void> wait = AwaitAndNote(tween, {}, journal);
    // One frame short of the 30 that make up half a second.
    Frames(29);
    EXPECT_FALSE(wait.IsCompleted());
    Frames(1);
    EXPECT_TRUE(wait.IsCompletedSuccessfully());
    EXPECT_THAT(journal, ElementsAre("own callback", "awaited"));
}

TEST_F(TweenTasks, EndsByHowTheTweenEnds) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, because the lambdas in the table capture nothing.
        void (*end)(Tween&);
        const char* outcome;
    };
    const Case cases[] = {
        {"kill", [](Tween& t) { t.Kill(); }, "canceled"},
        {"kill completing", [](Tween& t) { t.Kill(true); }, "awaited"},
        {"complete", [](Tween& t) { t.Complete(); }, "awaited"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        Tween tween = FloatTo(1, 0.5f);
        task::Task<void> wait = AwaitAndNote(tween, {}, journal);
        Frames(5);
        c.end(tween);
        // No frame is stepped after the ending, so the waiter must have resumed inside that call.
        EXPECT_THAT(journal, ElementsAre(c.outcome));
        EXPECT_TRUE(wait.IsCompleted());
    }
}

TEST_F(TweenTasks, CancellingTheTokenKillsTheTweenWhereItStands) {
    task::CancellationTokenSource source;
    Tween tween = FloatTo(10, 1).OnKill(Note("tween killed"));
    task::Task<void> wait = AwaitAndNote(tween, source.Token(), journal);
    Frames(30);
    // Cancelling kills the tween before this call returns: its kill callback runs first, then the
    // waiter sees the cancellation.
    source.Cancel();
    EXPECT_FALSE(tween.IsActive());
    EXPECT_THAT(journal, ElementsAre("tween killed", "canceled"));
    const float stopped = value;
    EXPECT_NEAR(stopped, 5, 1e-3f);
    Frames(30);
    EXPECT_EQ(value, stopped);
}

TEST_F(TweenTasks, TweensThatAlreadyEndedDoNotWait) {
    Tween done = FloatTo(1, 0.1f);
    Tween killed = FloatTo(1, 0.1f);
    killed.Kill();
    // Six frames would finish a tween of 0.1 seconds, so the first has completed by now.
    Frames(10);
    EXPECT_TRUE(AsTask(done).IsCompletedSuccessfully());
    EXPECT_TRUE(AsTask(killed).IsCanceled());
    // An empty handle has nothing to complete, so it counts as canceled.
    EXPECT_TRUE(AsTask(Tween()).IsCanceled());

    task::CancellationTokenSource source;
    source.Cancel();
    Tween fresh = FloatTo(1, 0.1f);
    // A token cancelled beforehand also kills the tween it is given with, rather than leaving it
    // to play unawaited.
    EXPECT_TRUE(AsTask(fresh, source.Token()).IsCanceled());
    EXPECT_FALSE(fresh.IsActive());
}

TEST_F(TweenTasks, ManagerGoingAwayEndsTheWaitCanceled) {
    // Lives outside the block so the task can be examined after the manager is destroyed.
    task::Task<void> wait;
    {
        platform::FrameLoop otherLoop;
        // Declared after its loop and therefore destroyed before it. The tween is 5 frames into 60
        // at that point, so it cannot have completed.
        TweenManager other(&otherLoop);
        Tween tween = To([] { return 0.0f; }, [](float) {}, 1.0f, 1, &other);
        wait = AwaitAndNote(tween, {}, journal);
        otherLoop.Step(5, tweentest::kFrame);
    }
    EXPECT_TRUE(wait.IsCompleted());
    EXPECT_THAT(journal, ElementsAre("canceled"));
}

} // namespace
