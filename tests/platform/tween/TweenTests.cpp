/*
 * Checks the rules of a single tween: when it starts and ends, how loops, delays, pauses and
 * restarts change its value, which callbacks fire and what its handle may do afterwards. Tweens
 * read and write a fixture float through a getter and a setter, and the loop is stepped by hand at
 * 60 frames a second, so timings are compared as whole frames. Two parameterised suites run the
 * same checks over kinds of loop and ways of ending. The last test covers the manager's report of
 * finite motion.
 */
#include "TweenTestSupport.h"

#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tweens.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace platform::tween;
using platform::Color;
using platform::Vector2;
using platform::Vector3;
using testing::ElementsAre;
using tweentest::TweenFixture;

struct TweenSemantics : TweenFixture, testing::Test {
    float value = 0;
    // Counts calls of the setter, which shows whether a tween wrote at all, even when the value
    // stayed the same.
    int writes = 0;

    Tween FloatTo(float end, float seconds) {
        return To([this] { return value; },
                  [this](float v) {
                      value = v;
                      ++writes;
                  },
                  end, seconds);
    }
    // Frames until the tween is no longer active, at most `limit`.
    int FramesUntilDone(const Tween& tween, int limit = 10000) {
        int frames = 0;
        while (tween.IsActive() && frames < limit) {
            Frames(1);
            ++frames;
        }
        return frames;
    }
};

TEST_F(TweenSemantics, HalfASecondAtSixtyFramesEndsExactlyOnFrameThirty) {
    Tween tween = FloatTo(10, 0.5f).SetEase(Ease::Linear);
    Frames(29);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_LT(value, 10);
    // A sixtieth has no exact binary form, yet thirty of them must reach 0.5 seconds without
    // needing a 31st frame.
    Frames(1);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_EQ(value, 10);
    // One write per frame, with no extra one for the end value.
    EXPECT_EQ(writes, 30);
}

TEST_F(TweenSemantics, LinearTweenIsHalfwayAtHalfTime) {
    value = 2;
    FloatTo(12, 1).SetEase(Ease::Linear);
    Frames(30);
    EXPECT_NEAR(value, 7, 1e-4f);
}

TEST_F(TweenSemantics, DelayHoldsTheStartAndReadsTheStartValueWhenItEnds) {
    Tween tween = FloatTo(10, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f).OnStart(Note("start"));
    // The delay is 15 frames, so this stops one short of its end.
    Frames(14);
    EXPECT_EQ(writes, 0);
    EXPECT_TRUE(journal.empty());
    value = 4; // changed during the delay: the tween starts from here
    Frames(1);
    EXPECT_THAT(journal, ElementsAre("start"));
    // On the frame that ends the delay the tween starts but has not moved yet.
    EXPECT_FLOAT_EQ(value, 4);
    Frames(15);
    // Half of the way from the changed value: 4 + (10 - 4) / 2 = 7. From the original 0 it would
    // be 5.
    EXPECT_NEAR(value, 7, 1e-4f);
    EXPECT_EQ(FramesUntilDone(tween), 15);
}

struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    float endValue;  // from 0 towards 10
    float atSixTenths; // linear value 0.6 s in: 0.1 s into the second loop
};

// Takes the value and helpers from the fixture and adds a loop case as its parameter.
class TweenLoops : public TweenSemantics, public testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, EndsOnTheLastLoopFrameAtItsValue) {
    const LoopCase& c = GetParam();
    Tween tween = FloatTo(10, 0.5f).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
    Frames(36);
    // Six frames into the second loop is a fifth of the way, or 2 units: Restart shows 2, Yoyo 10
    // - 2 = 8 and Incremental 10 + 2 = 12.
    EXPECT_NEAR(value, c.atSixTenths, 1e-3f);
    EXPECT_EQ(tween.CompletedLoops(), 1);
    // Loops follow each other without a lost frame, so three of them end on frame 90 exactly.
    EXPECT_EQ(36 + FramesUntilDone(tween), 30 * c.loops);
    EXPECT_FLOAT_EQ(value, c.endValue);
    EXPECT_TRUE(tween.IsComplete());
}

// An even number of Yoyo loops ends back at 0, an odd one at 10, and three Incremental loops add
// up to 30. The names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Types, TweenLoops,
    testing::Values(LoopCase{"Restart3", 3, LoopType::Restart, 10, 2},
                    LoopCase{"YoyoEven", 2, LoopType::Yoyo, 0, 8},
                    LoopCase{"YoyoOdd", 3, LoopType::Yoyo, 10, 8},
                    LoopCase{"Incremental", 3, LoopType::Incremental, 30, 12}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenSemantics, EndlessLoopsKeepCountingUntilKilled) {
    Tween tween = FloatTo(1, 0.5f).SetLoops(-1, LoopType::Incremental).SetEase(Ease::Linear);
    Frames(300);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_EQ(tween.CompletedLoops(), 10);
    // 300 frames are ten loops of 30, each adding 1.
    EXPECT_NEAR(value, 10, 1e-3f);
    // An endless tween has no total length and reports -1.
    EXPECT_EQ(tween.Duration(), -1);
}

// The journal holds the callbacks expected in order; reachesEnd tells whether the tween should
// finish on its end value.
struct EndCase {
    const char* name;
    void (*act)(Tween&);
    std::vector<std::string> journal;
    bool reachesEnd;
};

class TweenEnding : public TweenSemantics, public testing::WithParamInterface<EndCase> {};

TEST_P(TweenEnding, FiresItsCallbacksInOrder) {
    const EndCase& c = GetParam();
    // The kill callback marks the end of the tween's life, so it is expected after a normal
    // completion too.
    Tween tween = FloatTo(10, 1).OnComplete(Note("complete")).OnKill(Note("kill"));
    Frames(10);
    c.act(tween);
    // With the 10 frames before, this is well past the tween's 60, so the untouched case finishes
    // by itself and the others have time to show a stray callback.
    Frames(80);
    EXPECT_EQ(journal, c.journal);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(tween.IsComplete(), c.reachesEnd);
    if (c.reachesEnd) EXPECT_EQ(value, 10);
    else EXPECT_LT(value, 10);
    // A second kill of a dead tween is ignored.
    tween.Kill(true);
    EXPECT_EQ(journal, c.journal);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TweenEnding,
    testing::Values(EndCase{"Plays", [](Tween&) {}, {"complete", "kill"}, true},
                    EndCase{"Kill", [](Tween& t) { t.Kill(); }, {"kill"}, false},
                    EndCase{"KillComplete", [](Tween& t) { t.Kill(true); }, {"complete", "kill"}, true},
                    EndCase{"Complete", [](Tween& t) { t.Complete(); }, {"complete", "kill"}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenSemantics, StartAndUpdateComeBeforeCompletion) {
    FloatTo(1, 2 * tweentest::kFrame).OnStart(Note("start")).OnUpdate(Note("update")).OnComplete(Note("complete"))
        .OnKill(Note("kill"));
    Frames(5);
    // The last update still fires on the frame that completes the tween, ahead of the completion.
    EXPECT_THAT(journal, ElementsAre("start", "update", "update", "complete", "kill"));
}

TEST_F(TweenSemantics, CompleteOfAnEndlessTweenEndsTheCurrentLoop) {
    Tween tween = FloatTo(10, 0.5f).SetLoops(-1, LoopType::Incremental).SetEase(Ease::Linear);
    Frames(40);
    tween.Complete();
    EXPECT_TRUE(tween.IsComplete());
    // At frame 40 the tween is in its second loop, which runs from 10 to 20, so completing lands
    // on 20.
    EXPECT_FLOAT_EQ(value, 20);
}

TEST_F(TweenSemantics, PauseHoldsTheTweenAndPlayResumesIt) {
    Tween tween = FloatTo(10, 0.5f).SetEase(Ease::Linear);
    Frames(10);
    tween.Pause();
    const float held = value;
    Frames(50);
    EXPECT_EQ(value, held);
    // Paused is not ended: the tween stays active and merely stops playing.
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
    tween.Play();
    // The 50 paused frames cost nothing, and 30 - 10 = 20 remain.
    EXPECT_EQ(FramesUntilDone(tween), 20);
}

TEST_F(TweenSemantics, RestartReturnsToTheStartAndPlaysTheDelayAgain) {
    value = 1;
    Tween tween = FloatTo(11, 0.5f).SetEase(Ease::Linear).SetDelay(0.1f);
    Frames(20);
    tween.Restart();
    // The start value is written by the restart itself, before another frame runs.
    EXPECT_FLOAT_EQ(value, 1);
    // 6 frames of delay and 30 of motion. Without the delay it would be 30.
    EXPECT_EQ(FramesUntilDone(tween), 36);
    EXPECT_EQ(value, 11);
}

TEST_F(TweenSemantics, RelativeEndIsAnOffsetFromTheStart) {
    value = 2;
    Tween tween = FloatTo(3, 0.5f).SetRelative();
    FramesUntilDone(tween);
    // The end is taken as 2 + 3, not as 3.
    EXPECT_FLOAT_EQ(value, 5);
}

TEST_F(TweenSemantics, FromShowsItsValueAtOnceAndPlaysToTheEnd) {
    value = 7;
    Tween tween = FloatTo(3, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f).From(-1.0f);
    // Shown although the delay has not passed, so the old value 7 does not linger on screen while
    // waiting.
    EXPECT_FLOAT_EQ(value, -1);
    Frames(45);
    // 30 frames of delay leave 15 of motion, halfway from -1 to 3.
    EXPECT_NEAR(value, 1, 1e-3f);
    FramesUntilDone(tween);
    EXPECT_FLOAT_EQ(value, 3);
}

TEST_F(TweenSemantics, FromOfAnotherTypeIsRefused) {
    value = 7;
    Tween tween = FloatTo(3, 0.5f).From(Vector2(1, 1));
    // A Vector2 cannot start a float tween. The call is ignored and the tween plays on from its
    // own start.
    EXPECT_FLOAT_EQ(value, 7);
    FramesUntilDone(tween);
    EXPECT_FLOAT_EQ(value, 3);
}

TEST_F(TweenSemantics, ChangeEndValueRewindsFromTheOldOrTheCurrentStart) {
    for (bool snap : {false, true}) {
        SCOPED_TRACE(snap);
        value = 0;
        Tween tween = FloatTo(10, 0.5f).SetEase(Ease::Linear);
        Frames(15);
        const float current = value; // about 5
        // Takes the tween back to time 0 as well, so it needs the full 30 frames again. The flag
        // chooses whether it starts from the current value or the old start.
        tween.ChangeEndValue(20.0f, snap);
        Frames(15);
        const float start = snap ? current : 0;
        // Halfway to 20 is 10 from the old start and about 12.5 from the current value 5.
        EXPECT_NEAR(value, (start + 20) / 2, 1e-3f);
        EXPECT_EQ(FramesUntilDone(tween), 15);
        EXPECT_FLOAT_EQ(value, 20);
    }
}

TEST_F(TweenSemantics, ScaledTimeStopsAtTimeScaleZeroAndUnscaledPlaysOn) {
    float scaled = 0, unscaled = 0;
    Tween a = To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 0.5f);
    // SetUpdate(true) makes this tween ignore the loop's time scale.
    Tween b = To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 0.5f).SetUpdate(true);
    loop.setTimeScale(0);
    Frames(30);
    EXPECT_EQ(scaled, 0);
    // Frozen time holds the tween without ending it.
    EXPECT_TRUE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    EXPECT_EQ(unscaled, 1);
    loop.setTimeScale(2);
    // At double speed 15 frames are worth half a second, the whole length of the tween.
    Frames(15);
    EXPECT_EQ(scaled, 1);
}

TEST_F(TweenSemantics, TweensOfEveryValueTypeReachTheirEnd) {
    Vector2 v2{};
    Vector3 v3{1, 1, 1};
    Color c = Color::White();
    To([&] { return v2; }, [&](Vector2 v) { v2 = v; }, Vector2(4, -2), 0.25f);
    To([&] { return v3; }, [&](Vector3 v) { v3 = v; }, Vector3(0, 2, 3), 0.25f).SetEase(Ease::Linear);
    // Runs twice as long as the other two, so the colour is seen halfway, where each channel must
    // have its own blend: red stays at 1 while green and alpha fall to 0.5.
    Tween fade = To([&] { return c; }, [&](Color v) { c = v; }, Color(1, 0, 0, 0), 0.5f).SetEase(Ease::Linear);
    Frames(15);
    EXPECT_EQ(v2, Vector2(4, -2));
    EXPECT_EQ(v3, Vector3(0, 2, 3));
    EXPECT_NEAR(c.g, 0.5f, 1e-3f);
    EXPECT_NEAR(c.a, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(c.r, 1);
    Frames(15);
    EXPECT_EQ(c, Color(1, 0, 0, 0));
}

TEST_F(TweenSemantics, CustomCurveReplacesTheEase) {
    Tween tween = FloatTo(10, 0.5f).SetEase([](float t) { return t < 0.5f ? 0.0f : 1.0f; });
    // Frame 14 is at 0.47 of the time and frame 16 at 0.53. Frame 15 sits right on the curve's
    // step and is passed over, as rounding could decide it either way.
    Frames(14);
    EXPECT_EQ(value, 0);
    Frames(2);
    EXPECT_EQ(value, 10);
}

TEST_F(TweenSemantics, HooksAddUpAndSetReplacesTheChain) {
    Tween tween = FloatTo(1, 0.1f).OnComplete(Note("first")).OnComplete(Note("second"));
    // Replacing discards the callbacks added before, so this one's first note never appears.
    Tween other = FloatTo(1, 0.1f).OnComplete(Note("dropped")).SetOnComplete(Note("only"));
    // A helper wrapping the chain keeps it and runs after it.
    Callback before = tween.onComplete();
    // Holds its own copy of the old chain, which therefore survives being replaced.
    tween.SetOnComplete([this, before] {
        before();
        journal.push_back("wrapper");
    });
    Frames(10);
    EXPECT_THAT(journal, ElementsAre("first", "second", "wrapper", "only"));
}

TEST_F(TweenSemantics, TweenMadeInACallbackStartsNextFrame) {
    Tween second;
    // The tween made here is stored in an outer handle so the test can follow it after the
    // callback returns.
    FloatTo(1, tweentest::kFrame).OnComplete([&] { second = FloatTo(5, 0.5f).SetEase(Ease::Linear); });
    Frames(1);
    ASSERT_TRUE(second.IsActive());
    // The new tween has written nothing yet, or the value would have left 1.
    EXPECT_EQ(value, 1);
    // All 30 frames are still ahead, so the frame that created it did not count.
    EXPECT_EQ(FramesUntilDone(second), 30);
}

TEST_F(TweenSemantics, KillTweensOfMatchesTargetAndCountsActiveTweens) {
    int ownerA = 0, ownerB = 0;
    Tween a1 = FloatTo(10, 1).SetTarget(&ownerA).OnKill(Note("a1"));
    Tween a2 = FloatTo(10, 1).SetTarget(&ownerA).SetId("pulse").OnKill(Note("a2"));
    Tween b = FloatTo(10, 1).SetTarget(&ownerB);
    EXPECT_EQ(tweens.activeCount(), 3u);
    Frames(5);
    // Returns how many tweens it killed. Their callbacks have run by the time it returns, in the
    // order the tweens were made.
    EXPECT_EQ(tweens.KillTweensOf(&ownerA), 2u);
    EXPECT_THAT(journal, ElementsAre("a1", "a2"));
    EXPECT_FALSE(a1.IsActive());
    EXPECT_TRUE(b.IsActive());
    EXPECT_EQ(tweens.activeCount(), 1u);
    EXPECT_EQ(tweens.KillTweensOf(&ownerA), 0u);
    // The tween with this id also had the first target and is already dead, so nothing is left to
    // match.
    EXPECT_EQ(tweens.KillTweensWithId("pulse"), 0u);
    // With true, tweens are completed on their way out instead of stopping where they are.
    EXPECT_EQ(tweens.KillTweensOf(&ownerB, true), 1u);
    EXPECT_TRUE(b.IsComplete());
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenSemantics, HandleOutlivesTheManagerAndReleasesWhatItCaptured) {
    auto captured = std::make_shared<int>(1);
    std::weak_ptr<int> watch = captured;
    Tween tween;
    {
        platform::FrameLoop otherLoop;
        TweenManager other(&otherLoop);
        tween = To([captured] { return static_cast<float>(*captured); }, [](float) {}, 2.0f, 1, &other);
        // Leaves the copy inside the getter as the sole owner, so the weak pointer tells when the
        // getter is released.
        captured.reset();
        otherLoop.Step(3, tweentest::kFrame);
        EXPECT_TRUE(tween.IsActive());
    }
    EXPECT_FALSE(tween.IsActive());
    // The handle still exists here, so it must not keep the callbacks or what they captured alive.
    EXPECT_TRUE(watch.expired());
    tween.Kill(true); // harmless
    tween.Restart();
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenSemantics, EmptyHandleIgnoresEverything) {
    Tween none;
    // Setters on an empty handle can still be chained; each one does nothing, and the callback is
    // not kept.
    none.SetDelay(1).SetLoops(3).OnComplete(Note("never"));
    none.Kill(true);
    none.Complete();
    EXPECT_FALSE(none.IsActive());
    EXPECT_FALSE(none.IsComplete());
    EXPECT_TRUE(journal.empty());
}

} // namespace

namespace {

// What tells the windowed loop that something on screen is on its way
// somewhere (a flight, a window opening) rather than only looping.
TEST_F(TweenSemantics, OnlyATweenThatWillEndAndPlayedThisFrameCountsAsFiniteMotion) {
    // A second value keeps these tweens apart from the endless one on the fixture's value.
    float other = 0;
    auto otherTo = [&](float end, float seconds) { return To([&] { return other; }, [&](float v) { other = v; }, end, seconds); };

    Tween endless = FloatTo(1, 0.5f).SetLoops(-1, LoopType::Yoyo);
    Sequence endlessSequence = Sequence::Create();
    // Each child has an end, but the sequence repeats forever, so they must not count as finite
    // motion.
    endlessSequence.Append(otherTo(1, 0.2f)).Append(otherTo(0, 0.2f)).SetLoops(-1);
    Frames(5);
    EXPECT_FALSE(tweens.movedFiniteTween()) << "endless loops, the finite tweens inside an endless sequence with them";

    Tween delayed = otherTo(2, 0.5f).SetDelay(0.5f);
    // 20 of the 30 delay frames have passed; the next 15 take the tween 5 frames past the delay.
    Frames(20);
    EXPECT_FALSE(tweens.movedFiniteTween()) << "a tween still waiting for its delay moves nothing";
    Frames(15);
    EXPECT_TRUE(tweens.movedFiniteTween()) << "past its delay it plays";

    delayed.Pause();
    // The answer describes the last frame stepped, so each change needs a frame before it shows.
    Frames(1);
    EXPECT_FALSE(tweens.movedFiniteTween()) << "paused";
    delayed.Play();
    Frames(1);
    EXPECT_TRUE(tweens.movedFiniteTween());
    delayed.Kill();
    Frames(1);
    EXPECT_FALSE(tweens.movedFiniteTween()) << "killed";

    Sequence finite = Sequence::Create();
    finite.Append(otherTo(3, 0.2f)).SetLoops(2);
    Frames(1);
    EXPECT_TRUE(tweens.movedFiniteTween()) << "a sequence with a number of loops";
    // Two loops of 12 frames are over well before this.
    Frames(30);
    EXPECT_FALSE(finite.IsActive());
    EXPECT_FALSE(tweens.movedFiniteTween()) << "once it has ended";
    // The endless tween is still moving, so the false above is not just the result of an idle
    // manager.
    EXPECT_TRUE(endless.IsActive());
}

} // namespace
