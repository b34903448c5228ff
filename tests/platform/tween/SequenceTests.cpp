/*
 * Builds sequences from small linear tweens and checks when their children start, what values they
 * leave behind and in which order callbacks fire. The tweens write to two fixture floats, and
 * callbacks write to the journal, either as plain names or with the frame they fired on. At 60
 * frames a second, a 0.5 second child takes 30 frames, and the expected values follow from that. A
 * sequence is put together before its first frame; once it has played, further additions are
 * refused.
 */
#include "TweenTestSupport.h"

#include "platform/math/Vector.h"
#include "platform/scene/Object.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tweens.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace platform::tween;
using platform::Vector3;
using platform::scene::Node;
using testing::ElementsAre;

// The two values let a test see which child is moving. The tweens capture this fixture, so they
// read and write its fields as they play.
struct Sequences : tweentest::TweenFixture, testing::Test {
    float a = 0, b = 0;

    Tween TweenA(float end, float seconds) {
        return To([this] { return a; }, [this](float v) { a = v; }, end, seconds).SetEase(Ease::Linear);
    }
    Tween TweenB(float end, float seconds) {
        return To([this] { return b; }, [this](float v) { b = v; }, end, seconds).SetEase(Ease::Linear);
    }
    // Notes the frame number, so timings read as frames.
    Callback At(std::string what) {
        // The frame is read when the callback fires, not when it is made; the text is copied into
        // the callback.
        return [this, what] { journal.push_back(what + "@" + std::to_string(loop.frameCount())); };
    }
};

TEST_F(Sequences, AppendedTweensOfOneValueStartWhereTheLastEnded) {
    a = 1;
    Sequence s = Sequence::Create();
    s.Append(TweenA(2, 0.5f)).Append(TweenA(1, 0.5f));
    Frames(30);
    EXPECT_FLOAT_EQ(a, 2);
    Frames(15);
    // Halfway from 2 back to 1. Had the second tween read its start when it was made, it would run
    // from 1 to 1 and show 1 here.
    EXPECT_NEAR(a, 1.5f, 1e-3f);
    Frames(15);
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_TRUE(s.IsComplete());
    EXPECT_EQ(s.Duration(), 1.0f);
}

TEST_F(Sequences, JoinInsertAndIntervalsPlaceTweensOnTheTimeline) {
    Sequence s = Sequence::Create();
    s.PrependInterval(0.1f);                                      // nothing yet: just time
    s.Append(TweenA(10, 0.5f).OnStart(At("a")));                  // 0.1 .. 0.6
    s.Join(TweenB(10, 0.25f).OnStart(At("b")));                   // with a
    s.AppendInterval(0.5f);                                       // 0.6 .. 1.1
    s.AppendCallback(At("after interval"));                       // 1.1
    // The getter and setter do nothing, as just the start time of this tween matters.
    s.Insert(0.2f, To([] { return 0.0f; }, [](float) {}, 1.0f, 0.1f).OnStart(At("inserted")));
    // Placed at time 0, yet it fires at frame 30, because the interval prepended next shifts
    // callbacks as well as tweens.
    s.InsertCallback(0, At("zero"));
    s.PrependInterval(0.5f);                                      // everything moves 0.5 later
    s.OnComplete(At("done"));
    // 0.1 + 0.5 + 0.5 + 0.5 = 1.6. The joined tween is shorter than its partner and adds nothing.
    EXPECT_FLOAT_EQ(s.Duration(), 1.6f);
    Frames(200);
    // Times become frames after the 0.5 second shift: a starts at 0.6 s, frame 36, and the
    // inserted tween at 0.7 s, frame 42. On frame 96 the callback at the very end still comes
    // before the sequence's own completion.
    EXPECT_THAT(journal, ElementsAre("zero@30", "a@36", "b@36", "inserted@42", "after interval@96", "done@96"));
    EXPECT_FLOAT_EQ(a, 10);
    EXPECT_FLOAT_EQ(b, 10);
}

TEST_F(Sequences, TweensInsideAreRunByTheSequenceOnly) {
    Tween inner = TweenA(10, 0.5f);
    Sequence s = Sequence::Create();
    s.AppendInterval(0.5f).Append(inner);
    EXPECT_TRUE(inner.IsSequenced());
    // The sequence counts as one active tween, and its child is not counted beside it.
    EXPECT_EQ(tweens.activeCount(), 1u);
    Frames(20);
    EXPECT_EQ(a, 0);
    inner.Kill(); // refused: the sequence owns it
    EXPECT_TRUE(inner.IsActive());
    s.Pause();
    Frames(60);
    EXPECT_EQ(a, 0);
    s.Play();
    // 20 frames ran before the pause, so these 40 complete the 60 of the timeline. The paused
    // frames do not count.
    Frames(40);
    EXPECT_NEAR(a, 10, 1e-3f);
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(Sequences, KillEndsTheChildrenWhereTheyAreAndCompleteFinishesThem) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete);
        journal.clear();
        // Both rounds share the fixture, so the values and the journal must be reset.
        a = b = 0;
        Sequence s = Sequence::Create();
        s.Append(TweenA(10, 0.5f).OnComplete(Note("a done")).OnKill(Note("a kill")));
        s.Append(TweenB(10, 0.5f).OnComplete(Note("b done")).OnKill(Note("b kill")));
        s.AppendCallback(Note("callback"));
        s.OnComplete(Note("seq done")).OnKill(Note("seq kill"));
        // Stops in the middle of the first child, before the second has started.
        Frames(15);
        s.Kill(complete);
        if (complete) {
            // Completion runs through the whole timeline first, then the kill callbacks follow,
            // children before the sequence.
            EXPECT_THAT(journal, ElementsAre("a done", "b done", "callback", "seq done", "a kill", "b kill", "seq kill"));
            EXPECT_EQ(a, 10);
            EXPECT_EQ(b, 10);
        } else {
            // The second child never started, but its kill callback fires all the same.
            EXPECT_THAT(journal, ElementsAre("a kill", "b kill", "seq kill"));
            EXPECT_NEAR(a, 5, 1e-3f);
            EXPECT_EQ(b, 0);
        }
        Frames(60);
        // Nothing may fire again on later frames.
        EXPECT_EQ(journal.size(), complete ? 7u : 3u);
    }
}

TEST_F(Sequences, RestartLoopsReplayChildrenAndCallbacksEveryLoop) {
    a = 1;
    Sequence s = Sequence::Create();
    s.Append(TweenA(2, 0.25f)).Append(TweenA(1, 0.25f)).InsertCallback(0, Note("loop"));
    s.SetLoops(3, LoopType::Restart);
    Frames(15 + 7);
    // A loop is 30 frames. After 22, the second child is 7 of 15 frames down from 2.
    EXPECT_NEAR(a, 2 - 7 / 15.0f, 1e-3f);
    Frames(15 + 7); // into the second loop, rewound and rising again
    // 44 frames in total are 14 into the second loop. Rising from 1 shows that the first child was
    // rewound.
    EXPECT_NEAR(a, 1 + 14 / 15.0f, 1e-3f);
    Frames(60);
    EXPECT_THAT(journal, ElementsAre("loop", "loop", "loop"));
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_TRUE(s.IsComplete());
}

// Rewinding walks the children newest first, so the earliest start of a
// value shared by several tweens is what shows.
TEST_F(Sequences, RestartShowsTheFirstStartValueOfASharedValue) {
    a = 1;
    Sequence s = Sequence::Create();
    s.Append(TweenA(2, 0.25f)).Append(TweenA(3, 0.25f)).AppendInterval(0.5f);
    // The trailing interval keeps the sequence running at frame 40, so the restart acts on a live
    // sequence whose tweens have both finished.
    Frames(40);
    EXPECT_FLOAT_EQ(a, 3);
    s.Restart();
    // Undoing the second tween puts back 2, then undoing the first puts back 1. The opposite order
    // would leave 2.
    EXPECT_FLOAT_EQ(a, 1);
    Frames(15);
    EXPECT_FLOAT_EQ(a, 2);
}

TEST_F(Sequences, YoyoPlaysTheChildrenBackwards) {
    Sequence s = Sequence::Create();
    s.Append(TweenA(10, 0.5f)).Append(TweenB(10, 0.5f)).SetLoops(2, LoopType::Yoyo);
    // The way forward takes 60 frames, and b, the last child, is the first to be undone.
    Frames(60 + 15); // a quarter back: b halfway down, a still at its end
    EXPECT_NEAR(b, 5, 1e-3f);
    EXPECT_FLOAT_EQ(a, 10);
    Frames(30); // three quarters back
    EXPECT_FLOAT_EQ(b, 0);
    EXPECT_NEAR(a, 5, 1e-3f);
    Frames(15);
    EXPECT_FLOAT_EQ(a, 0);
    EXPECT_TRUE(s.IsComplete());
}

TEST_F(Sequences, LateChangesAreRefused) {
    Sequence s = Sequence::Create();
    s.Append(TweenA(10, 0.5f));
    Frames(1);
    Tween late = TweenB(10, 0.5f);
    s.Append(late);
    // A refused tween is left to the manager, so it still plays by itself.
    EXPECT_FALSE(late.IsSequenced());
    Frames(30);
    EXPECT_FLOAT_EQ(b, 10); // played on its own
    EXPECT_FLOAT_EQ(s.Duration(), 0.5f);

    Tween running = TweenA(0, 0.5f);
    Frames(1);
    Sequence other = Sequence::Create();
    // Neither a tween that has already played nor the sequence itself can become a child, so the
    // duration stays 0.
    other.Append(running).Append(other);
    EXPECT_FALSE(running.IsSequenced());
    EXPECT_FLOAT_EQ(other.Duration(), 0);
}

// A pause, then a double punch of the scale, again and again while the node lives.
TEST_F(Sequences, RepeatingDoublePunchOfANode) {
    Node* node = scene.CreateNode("Badge");
    // Declared before it is assigned so the function can call itself through the completion
    // callback. The callbacks refer to these locals, which must outlive the frames that run them.
    std::function<void()> play;
    int rounds = 0;
    play = [&] {
        ++rounds;
        Sequence s = Sequence::Create();
        s.AppendInterval(2)
            .Append(DOScale(node, 1.2f, 0.4f))
            .Append(DOScale(node, 1.0f, 0.4f))
            .Append(DOScale(node, 1.2f, 0.4f))
            .Append(DOScale(node, 1.0f, 0.4f));
        // The local handle goes away on return, but the sequence keeps playing. The link to the
        // node is what ends it.
        s.SetLink(node).OnComplete([&] { play(); });
    };
    play();
    // 120 frames of waiting and 24 for the first growth.
    Frames(120 + 24);
    EXPECT_NEAR(node->localScale().x, 1.2f, 1e-4f);
    // The other three scalings take 72 frames and bring the round to 216. Its completion starts
    // the next round within the same frame.
    Frames(72);
    EXPECT_EQ(rounds, 2);
    EXPECT_NEAR(node->localScale().x, 1.0f, 1e-4f);
    Frames(216);
    EXPECT_EQ(rounds, 3);
    platform::scene::Object::Destroy(node);
    Frames(2);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

} // namespace
