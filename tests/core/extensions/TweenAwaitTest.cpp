/*
 * Turns tweens into tasks and checks how each way of ending shows up in the wait: completion gives
 * success, while a kill without completion or a destroyed node gives cancellation. A cancelled
 * token acts through the tween's next update, so a frame has to be stepped before the wait
 * changes. Frames last 1/60 s, which makes a 0.5 s tween take 30 of them.
 */
#include "ExtensionsFixture.h"

#include "core/extensions/TweenExtensions.h"
#include "platform/task/CancellationTokenSource.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/Tweens.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

using Orchardy::Scripts::Core::TweenExtensions;
using platform::Vector3;
using namespace platform::tween;
using testing::ElementsAre;

struct TweenAwait : extensionstest::LoopFixture, testing::Test {
    std::vector<std::string> journal;
    // The text is copied into the callback, which runs long after the argument is gone.
    Callback Note(std::string what) {
        return [this, what] { journal.push_back(what); };
    }
};

TEST_F(TweenAwait, FinishedOrMissingTweensGiveADoneTaskAtOnce) {
    Tween killed = DOLocalMove(node, {10, 0, 0}, 0.5f);
    Frames(2);
    killed.Kill();
    Tween completed = DOLocalMove(node, {10, 0, 0}, 0.5f);
    completed.Complete();

    // An empty handle, a killed tween and a completed one will send no further signal, so the task
    // must already be settled when AsTask returns, or the wait would never end.
    for (const Tween& tween : {Tween(), killed, completed}) {
        task::Task<void> wait = TweenExtensions::AsTask(tween);
        EXPECT_TRUE(wait.IsCompletedSuccessfully());
    }
}

TEST_F(TweenAwait, SucceedsOnCompletionAfterTheTweensOwnCallbacks) {
    Tween tween = DOLocalMove(node, {10, 0, 0}, 0.5f).OnComplete(Note("own complete")).OnKill(Note("own kill"));
    task::Task<void> wait = TweenExtensions::AsTask(tween);
    // Added after AsTask, so it runs after the wait's own hook and finds the wait completed. A new
    // hook joins the earlier ones and replaces none of them.
    tween.OnComplete([&] { journal.push_back(wait.IsCompleted() ? "later: done" : "later: pending"); });

    // 29/60 s falls just short of 0.5 s, and the thirtieth frame completes the tween.
    Frames(29);
    EXPECT_FALSE(wait.IsCompleted());
    Frames(1);
    EXPECT_TRUE(wait.IsCompletedSuccessfully());
    // The earlier hook ran first and the wait was decided by the time a later one ran.
    EXPECT_THAT(journal, ElementsAre("own complete", "later: done", "own kill"));
}

TEST_F(TweenAwait, KillWithoutCompletionCancelsAndLaterSignalsAreIgnored) {
    Tween tween = DOLocalMove(node, {10, 0, 0}, 0.5f);
    task::Task<void> wait = TweenExtensions::AsTask(tween);
    Frames(3);
    tween.Kill(false);
    EXPECT_TRUE(wait.IsCanceled());
    EXPECT_THROW(wait.Result(), task::OperationCanceledException);

    Tween other = DOLocalMove(node, {10, 0, 0}, 0.5f);
    task::Task<void> completedWait = TweenExtensions::AsTask(other);
    other.Kill(true); // completion first, then the kill
    EXPECT_TRUE(completedWait.IsCompletedSuccessfully());
}

TEST_F(TweenAwait, ADestroyedNodeEndsTheWaitCanceled) {
    task::Task<void> wait = TweenExtensions::AsTask(DOLocalMove(node, {10, 0, 0}, 0.5f));
    // Lets the tween get under way, so the node disappears in the middle of the move.
    Frames(2);
    platform::scene::Object::Destroy(node);
    Frames(2);
    EXPECT_TRUE(wait.IsCanceled());
}

// With complete the node lands on the end value and the wait succeeds;
// without it the node stays where the last update put it.
TEST_F(TweenAwait, CancellingTheTokenKillsAtTheNextUpdate) {
    struct Case {
        bool complete;
        bool succeeds;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.complete ? "complete" : "stop");
        // Both cases use the same node, so it goes back to the origin to give the second one the
        // full distance.
        node->setLocalPosition({});
        task::CancellationTokenSource source;
        int updates = 0;
        // Linear easing over 60 units in one second moves the node 1 unit a frame, so it stands
        // near x = 10 after ten frames.
        Tween tween = To([this] { return node->localPosition(); }, [this](Vector3 v) { node->setLocalPosition(v); },
                         Vector3{60, 0, 0}, 1.0f)
                          .SetEase(Ease::Linear)
                          .OnUpdate([&] { ++updates; });
        task::Task<void> wait = TweenExtensions::AsTask(tween, source.Token(), c.complete);
        Frames(10);
        const Vector3 before = node->localPosition();
        const int updatesBefore = updates;
        ASSERT_GT(before.x, 0);

        source.Cancel();
        EXPECT_FALSE(wait.IsCompleted()) << "noticed only at the tween's next update";
        EXPECT_TRUE(tween.IsActive());

        Frames(1);
        EXPECT_FALSE(tween.IsActive());
        EXPECT_EQ(wait.IsCompletedSuccessfully(), c.succeeds);
        EXPECT_EQ(wait.IsCanceled(), !c.succeeds);
        if (c.complete) {
            extensionstest::ExpectNear(node->localPosition(), {60, 0, 0});
        } else {
            // The update that sees the cancellation still takes its own step before the tween
            // stops, from about 10 to 11.
            extensionstest::ExpectNear(node->localPosition(), before + Vector3{1, 0, 0});
        }
        // The update that saw the cancellation skipped the tween's own update callback.
        EXPECT_EQ(updates, updatesBefore);
        const Vector3 after = node->localPosition();
        // Further frames must leave the node alone, whether it stopped at 11 or landed on 60.
        Frames(5);
        extensionstest::ExpectNear(node->localPosition(), after);
    }
}

TEST_F(TweenAwait, APausedTweenIgnoresTheTokenUntilItPlaysAgain) {
    task::CancellationTokenSource source;
    Tween tween = DOLocalMove(node, {10, 0, 0}, 1.0f);
    task::Task<void> wait = TweenExtensions::AsTask(tween, source.Token());
    Frames(5);
    tween.Pause();
    // The token is looked at only during an update and a paused tween has none, so the request
    // waits through all twenty frames. The first frame after Play acts on it.
    source.Cancel();
    Frames(20);
    EXPECT_FALSE(wait.IsCompleted());
    EXPECT_TRUE(tween.IsActive());

    tween.Play();
    Frames(1);
    // The complete argument was left out, and the cancelled wait shows that the default is to stop
    // without completing.
    EXPECT_TRUE(wait.IsCanceled());
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenAwait, SkippingAWaitJumpsToTheEndAndSucceeds) {
    task::CancellationTokenSource skip;
    Tween tween = DOScale(node, 3.0f, 1.0f);
    task::Task<void> wait = TweenExtensions::AsTaskWithSkip(tween, skip.Token(), true);
    // Four of 60 frames leave the scale far from 3, so only a jump can reach it one frame later.
    Frames(4);
    skip.Cancel();
    Frames(1);
    EXPECT_TRUE(wait.IsCompletedSuccessfully());
    extensionstest::ExpectNear(node->localScale(), {3, 3, 3});
}

} // namespace
