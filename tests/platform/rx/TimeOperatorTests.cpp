/*
 * Drives the time operators and timers with a frame loop stepped by hand, so a wait lasts an exact
 * number of frames. Most tests subscribe a Recorder through Watch, push values into a Subject,
 * step some frames and compare what has arrived by then. The order of pushes and steps is the
 * substance of each case, since moving one shifts the frame in which something falls due.
 * Operators are handed the loop explicitly, except where the current loop is the subject. The last
 * test owns its loop separately, because it must destroy it while subscriptions remain.
 */
#include "Recorder.h"

#include "platform/core/FrameLoop.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Timers.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using rxtest::Recorder;

// Frames of 0.1 s keep the arithmetic readable.
constexpr double kFrame = 0.1;

class TimeOperators : public ::testing::Test {
protected:
    void Frames(int n) { loop.Step(n, kFrame); }

    // Declared before source, so it is destroyed after it.
    platform::FrameLoop loop;
    rx::Subject<int> source;
};

TEST_F(TimeOperators, ThrottleEmitsTheLastValueAfterAQuietPeriod) {
    Recorder<int> r;
    auto s = r.Watch(source.AsObservable().Throttle(0.3, rx::TimeMode::Scaled, &loop));
    source.OnNext(1);
    Frames(2);
    source.OnNext(2); // restarts the quiet period
    // Value 1 is now 0.4 s old but value 2 only 0.2 s, so an empty result proves that the wait was
    // restarted. The next frame brings value 2 to 0.3 s.
    Frames(2);
    EXPECT_TRUE(r.values.empty());
    Frames(1);
    EXPECT_EQ(r.values, std::vector<int>{2});
    Frames(5);
    EXPECT_EQ(r.values, std::vector<int>{2}) << "nothing new, nothing more";
}

TEST_F(TimeOperators, ThrottleDeliversAPendingValueWhenTheSourceEnds) {
    Recorder<int> r;
    auto s = r.Watch(source.AsObservable().Throttle(1.0, rx::TimeMode::Scaled, &loop));
    source.OnNext(7);
    // No frame is stepped here, so the pending 7 can only come from the completion itself, not
    // from the 1.0 s wait.
    source.OnCompleted();
    EXPECT_EQ(r.values, std::vector<int>{7});
    EXPECT_EQ(r.completions, 1);
}

TEST_F(TimeOperators, ThrottleFirstLetsOneValuePerWindowThrough) {
    Recorder<int> r;
    auto s = r.Watch(source.AsObservable().ThrottleFirst(0.3, rx::TimeMode::Scaled, &loop));
    source.OnNext(1);
    source.OnNext(2);
    // Value 1 opens a window of 0.3 s, which swallows 2 at once and 3 at 0.2 s. At 0.3 s the
    // window is over, so 4 passes, opens the next one and 5 is dropped.
    Frames(2);
    source.OnNext(3);
    Frames(1);
    source.OnNext(4);
    source.OnNext(5);
    EXPECT_EQ(r.values, (std::vector<int>{1, 4}));
}

TEST_F(TimeOperators, DelayKeepsOrderAndDelaysTheEnd) {
    Recorder<int> r;
    auto s = r.Watch(source.AsObservable().Delay(0.2, rx::TimeMode::Scaled, &loop));
    source.OnNext(1);
    Frames(1);
    source.OnNext(2);
    // The end is delayed like a value: 1 is due at 0.2 s, while 2 and the completion, both sent at
    // 0.1 s, are due at 0.3 s.
    source.OnCompleted();
    Frames(1);
    EXPECT_EQ(r.values, std::vector<int>{1});
    EXPECT_EQ(r.completions, 0);
    Frames(1);
    EXPECT_EQ(r.values, (std::vector<int>{1, 2}));
    EXPECT_EQ(r.completions, 1);
}

TEST_F(TimeOperators, DelayPassesErrorsAtOnceAndDropsPendingValues) {
    Recorder<int> r;
    auto s = r.Watch(source.AsObservable().Delay(0.2, rx::TimeMode::Scaled, &loop));
    source.OnNext(1);
    source.OnError(std::make_exception_ptr(std::runtime_error("lost")));
    EXPECT_EQ(r.errors.size(), 1u);
    Frames(5);
    EXPECT_TRUE(r.values.empty());
}

TEST_F(TimeOperators, DelayFrameCountsFrames) {
    Recorder<int> r;
    auto s = r.Watch(source.AsObservable().DelayFrame(2, &loop));
    source.OnNext(1);
    Frames(1);
    EXPECT_TRUE(r.values.empty());
    Frames(1);
    EXPECT_EQ(r.values, std::vector<int>{1});
}

TEST_F(TimeOperators, ScaledTimeStopsWithTheGameAndUnscaledTimeDoesNot) {
    Recorder<int64_t> scaled;
    Recorder<int64_t> unscaled;
    auto a = scaled.Watch(rx::Timer(0.2, rx::TimeMode::Scaled, &loop));
    auto b = unscaled.Watch(rx::Timer(0.2, rx::TimeMode::Unscaled, &loop));
    // With a scale of 0 the frames go on but scaled time stands still. Three frames therefore fire
    // the unscaled timer, and the scaled one still needs its full 0.2 s, two frames, after the
    // scale returns to 1.
    loop.setTimeScale(0);
    Frames(3);
    EXPECT_TRUE(scaled.values.empty());
    EXPECT_EQ(unscaled.values, std::vector<int64_t>{0});
    EXPECT_EQ(unscaled.completions, 1);
    loop.setTimeScale(1);
    Frames(2);
    EXPECT_EQ(scaled.values, std::vector<int64_t>{0});
}

TEST_F(TimeOperators, IntervalTicksEveryPeriodAndStopsWhenDisposed) {
    Recorder<int64_t> r;
    auto s = r.Watch(rx::Interval(0.2, rx::TimeMode::Scaled, &loop));
    // Six frames make 0.6 s, with ticks at 0.2, 0.4 and 0.6 s numbered from 0. The last falls
    // exactly on the final frame, so accumulated rounding must not push it into the next one.
    Frames(6);
    EXPECT_EQ(r.values, (std::vector<int64_t>{0, 1, 2}));
    s.Dispose();
    Frames(6);
    EXPECT_EQ(r.values.size(), 3u);
}

TEST_F(TimeOperators, TimerFrameFiresAfterItsFrames) {
    Recorder<int64_t> r;
    auto s = r.Watch(rx::TimerFrame(3, &loop));
    Frames(2);
    EXPECT_TRUE(r.values.empty());
    Frames(1);
    EXPECT_EQ(r.values, std::vector<int64_t>{0});
    EXPECT_EQ(r.completions, 1);
}

TEST_F(TimeOperators, OneSecondOfSixtiethStepsIsSixtyFrames) {
    Recorder<int64_t> r;
    auto s = r.Watch(rx::Timer(1.0, rx::TimeMode::Scaled, &loop));
    // Sixtieths of a second have no exact binary form, so their sum may miss 1.0 slightly. The
    // timer must still fire on step 60, neither on 59 nor on 61.
    loop.Step(59);
    EXPECT_TRUE(r.values.empty());
    loop.Step(1);
    EXPECT_EQ(r.values.size(), 1u);
}

TEST_F(TimeOperators, DefaultsToTheCurrentLoop) {
    platform::FrameLoop* previous = platform::FrameLoop::Current();
    platform::FrameLoop::SetCurrent(&loop);
    Recorder<int> r;
    auto s = r.Watch(source.AsObservable().Delay(0.1));
    // Restored before the value is sent, which shows that Delay has settled on its loop by the
    // time it is subscribed. It also keeps the current loop from pointing at this fixture's loop
    // after the test.
    platform::FrameLoop::SetCurrent(previous);
    source.OnNext(1);
    Frames(1);
    EXPECT_EQ(r.values, std::vector<int>{1});
}

TEST_F(TimeOperators, DisposingBeforeTheTimerFiresDeliversNothing) {
    Recorder<int> r;
    auto s = r.Watch(source.AsObservable().Throttle(0.1, rx::TimeMode::Scaled, &loop));
    source.OnNext(1);
    s.Dispose();
    Frames(3);
    EXPECT_TRUE(r.values.empty());
    EXPECT_FALSE(source.HasObservers());
}

// A timer's subscriber may end its subscription from inside a tick; whatever
// it gave the timer is let go of once the tick returns, or, for a timer that
// ended by itself, once its subscription is let go of: nothing keeps it after.
TEST_F(TimeOperators, ATimerLetsGoOfItsSubscriberOnceItsSubscriptionEnds) {
    struct Case {
        const char* timer;
        std::function<rx::Observable<int64_t>(platform::FrameLoop*)> make;
        bool disposeInTick;
        std::vector<int64_t> values;
    };
    const std::vector<Case> cases{
        {"a timer, left to end", [](platform::FrameLoop* l) { return rx::Timer(0.2, rx::TimeMode::Scaled, l); }, false, {0}},
        {"a timer, disposed in its tick", [](platform::FrameLoop* l) { return rx::Timer(0.2, rx::TimeMode::Scaled, l); }, true, {0}},
        {"a frame timer, left to end", [](platform::FrameLoop* l) { return rx::TimerFrame(2, l); }, false, {0}},
        {"an interval, disposed in its second tick",
         [](platform::FrameLoop* l) { return rx::Interval(0.2, rx::TimeMode::Scaled, l); }, true, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timer);
        auto held = std::make_shared<int>(0);
        const std::weak_ptr<int> watch = held;
        std::vector<int64_t> values;
        // Declared apart from its assignment so that the lambda can capture it by reference and
        // dispose it from inside a tick.
        rx::Disposable subscription;
        subscription = c.make(&loop).Subscribe([&, held](const int64_t& v) {
            values.push_back(v);
            EXPECT_FALSE(watch.expired()) << "the subscriber is alive within its tick";
            // The length of the expected list picks the tick that disposes: the first for {0}, the
            // second for {0, 1}.
            if (c.disposeInTick && values.size() == c.values.size()) subscription.Dispose();
        });
        // From here on only copies of the lambda own the int, so watch expires exactly when the
        // last copy of the subscriber is gone.
        held.reset();
        Frames(5);
        EXPECT_EQ(values, c.values);
        if (!c.disposeInTick) subscription.Dispose();
        EXPECT_TRUE(watch.expired());
        Frames(5);
        EXPECT_EQ(values, c.values) << "nothing more after it ended";
    }
}

TEST(TimeOperatorLifetime, StreamsOutlivingTheirLoopStaySafe) {
    rx::Subject<int> source;
    Recorder<int> r;
    auto loop = std::make_unique<platform::FrameLoop>();
    auto delayed = r.Watch(source.AsObservable().Delay(0.1, rx::TimeMode::Scaled, loop.get()));
    auto first = r.Watch(source.AsObservable().ThrottleFirst(0.1, rx::TimeMode::Scaled, loop.get()));
    source.OnNext(1);
    // Takes the pending delayed 1 with it. ThrottleFirst had already passed its own 1 to the same
    // recorder, and its window can no longer end, so the 2 sent next adds nothing.
    loop.reset();
    source.OnNext(2); // reads the clock of a loop that no longer exists
    delayed.Dispose();
    first.Dispose();
    EXPECT_EQ(r.values, std::vector<int>{1}) << "only ThrottleFirst's first value got through";
}

} // namespace
