/*
 * Pins down how the frame loop orders its callbacks, counts time, reports focus, pause and quit,
 * and survives callbacks that misbehave. Add registers a callback for a phase and returns a handle
 * whose Reset removes it; Step runs a number of frames of the default length, while RunFrame runs
 * one of a given length. Many tests add, remove, throw or run another frame from inside a
 * callback, as these are the cases where the list of callbacks changes while it is being walked.
 */
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using platform::FrameLoop;
using platform::FramePhase;

TEST(FrameLoop, RunsPhasesInOrderAndByOrderValue) {
    FrameLoop loop;
    std::vector<std::string> calls;
    // Registered out of order on purpose, so that running in order of registration would fail. The
    // phase decides first, then the order value from low to high, and a callback given no value
    // ranks as 0.
    auto late = loop.Add(FramePhase::LateUpdate, [&] { calls.push_back("late"); });
    auto last = loop.Add(FramePhase::Update, [&] { calls.push_back("update+10"); }, 10);
    auto first = loop.Add(FramePhase::Update, [&] { calls.push_back("update-5"); }, -5);
    auto plain = loop.Add(FramePhase::Update, [&] { calls.push_back("update0"); });
    auto early = loop.Add(FramePhase::Early, [&] { calls.push_back("early"); });
    auto end = loop.Add(FramePhase::EndOfFrame, [&] { calls.push_back("end"); });
    loop.Step(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"early", "update-5", "update0", "update+10", "late", "end"}));
}

TEST(FrameLoop, CountsFramesAndScaledTime) {
    FrameLoop loop;
    EXPECT_EQ(loop.frameCount(), 0);
    loop.setTimeScale(0.5);
    // Sixty steps of 1/60 s make 1 s of unscaled time and, at scale 0.5, half a second of scaled
    // time. Without an injected clock, real time follows the unscaled steps.
    loop.Step(60);
    EXPECT_EQ(loop.frameCount(), 60);
    EXPECT_NEAR(loop.unscaledTime(), 1.0, 1e-9);
    EXPECT_NEAR(loop.time(), 0.5, 1e-9);
    EXPECT_NEAR(loop.deltaTime(), 0.5 / 60, 1e-12);
    EXPECT_NEAR(loop.unscaledDeltaTime(), 1.0 / 60, 1e-12);
    EXPECT_NEAR(loop.realtimeSinceStartup(), 1.0, 1e-9);
    // A negative scale is held at 0, so scaled time can stop but not run backwards.
    loop.setTimeScale(-3);
    EXPECT_EQ(loop.timeScale(), 0);
}

TEST(FrameLoop, ClampsLongFrames) {
    FrameLoop loop;
    loop.RunFrame(5.0);
    EXPECT_DOUBLE_EQ(loop.unscaledDeltaTime(), FrameLoop::kMaxDelta);
    loop.RunFrame(-1.0);
    EXPECT_DOUBLE_EQ(loop.unscaledDeltaTime(), 0.0);
}

TEST(FrameLoop, CallbackAddedDuringFrameStartsNextFrame) {
    FrameLoop loop;
    std::vector<int64_t> innerFrames;
    FrameLoop::Handle inner;
    auto outer = loop.Add(FramePhase::Early, [&] {
        // Frame 1 adds the inner callback while its own phase is running, and it must wait for
        // frame 2. The check on the handle keeps frames 2 and 3 from adding it again.
        if (!inner.active())
            inner = loop.Add(FramePhase::Early, [&] { innerFrames.push_back(loop.frameCount()); });
    });
    loop.Step(3);
    EXPECT_EQ(innerFrames, (std::vector<int64_t>{2, 3}));
}

TEST(FrameLoop, RemovedCallbackIsNotCalledLaterInTheSameFrame) {
    FrameLoop loop;
    int secondCalls = 0;
    FrameLoop::Handle second;
    // The second callback was still registered when the frame began, so the loop has to notice the
    // removal during the pass and not only before the next one.
    auto first = loop.Add(FramePhase::Update, [&] { second.Reset(); });
    second = loop.Add(FramePhase::Update, [&] { ++secondCalls; });
    loop.Step(2);
    EXPECT_EQ(secondCalls, 0);
}

TEST(FrameLoop, CallbackMayRemoveItself) {
    FrameLoop loop;
    int calls = 0;
    FrameLoop::Handle self;
    // The handle is declared before it is assigned because the callback refers to it.
    self = loop.Add(FramePhase::Update, [&] {
        ++calls;
        self.Reset();
    });
    loop.Step(3);
    EXPECT_EQ(calls, 1);
}

// A callback runs in place: one that removes itself still holds what it
// captured until it returns, and lets go of it then, not at some later frame.
TEST(FrameLoop, ACallbackRemovedInItsOwnCallKeepsItsCapturesUntilItReturns) {
    struct Case {
        const char* how;
        bool nested; // removed from a frame run inside its own call
        bool throws;
    };
    const std::vector<Case> cases{{"plainly", false, false}, {"from a nested frame", true, false}, {"and then throws", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        FrameLoop loop;
        loop.SetExceptionHandler([](std::exception_ptr) {});
        auto held = std::make_shared<std::string>("held");
        const std::weak_ptr<std::string> watch = held;
        FrameLoop::Handle self;
        std::vector<std::string> seen;
        bool freedBeforeLater = false;
        int calls = 0;
        // Captures held by value: once the local pointer is reset below, the callback's copy is
        // the only owner, so watch expires exactly when the loop destroys the callback.
        self = loop.Add(FramePhase::Update, [&, held] {
            const int call = ++calls;
            // In the nested case call 1 runs a whole frame, in which call 2 removes the callback
            // and returns. Call 1 is then still running and must find its captures alive, which is
            // why "held@2" is recorded before "held@1".
            if (c.nested && call == 1) {
                loop.RunFrame(FrameLoop::kDefaultStep);
            } else {
                self.Reset();
            }
            EXPECT_FALSE(watch.expired()) << "freed in the middle of its own call";
            if (!watch.expired()) seen.push_back(*held + "@" + std::to_string(call));
            if (c.throws) throw std::runtime_error("after removing itself");
        });
        // Runs after the callback above in the same phase. In the nested case its first run still
        // sees the captures alive, since call 1 has not returned, and its second run sees them
        // gone; the "or" keeps that later answer.
        auto later = loop.Add(FramePhase::Update, [&] { freedBeforeLater = freedBeforeLater || watch.expired(); });
        held.reset();
        loop.Step(1);
        EXPECT_TRUE(watch.expired());
        EXPECT_EQ(seen, c.nested ? (std::vector<std::string>{"held@2", "held@1"}) : (std::vector<std::string>{"held@1"}));
        EXPECT_TRUE(freedBeforeLater) << "freed once its call returned, within the frame";
        // Further frames must not bring the removed callback back.
        loop.Step(2);
        EXPECT_EQ(calls, c.nested ? 2 : 1);
    }
}

TEST(FrameLoop, HandleOutlivingLoopIsHarmless) {
    FrameLoop::Handle handle;
    {
        FrameLoop loop;
        handle = loop.Add(FramePhase::Update, [] {});
    }
    // The handle has to learn that its loop is gone, as both active and Reset are used after the
    // loop's destruction.
    EXPECT_FALSE(handle.active());
    handle.Reset();
}

TEST(FrameLoop, FocusPauseAndQuitEventsFireOnChangeOnly) {
    FrameLoop loop;
    std::vector<std::string> events;
    auto f = loop.OnFocus([&](bool v) { events.push_back(v ? "focus" : "blur"); });
    auto p = loop.OnPause([&](bool v) { events.push_back(v ? "pause" : "resume"); });
    auto q = loop.OnQuit([&] { events.push_back("quit"); });
    // A new loop starts out focused, so this is no change and fires nothing.
    loop.SetFocus(true); // already focused
    loop.SetFocus(false);
    loop.SetPaused(true);
    loop.SetPaused(true);
    loop.SetPaused(false);
    loop.RequestQuit();
    loop.RequestQuit();
    EXPECT_EQ(events, (std::vector<std::string>{"blur", "pause", "resume", "quit"}));
}

TEST(FrameLoop, StepStopsAfterQuit) {
    FrameLoop loop;
    auto h = loop.Add(FramePhase::Update, [&] {
        // The request is made in the middle of frame 5. That frame is counted and the remaining 95
        // are dropped.
        if (loop.frameCount() == 5) loop.RequestQuit();
    });
    loop.Step(100);
    EXPECT_EQ(loop.frameCount(), 5);
}

TEST(FrameLoop, FirstLoopIsCurrentUntilDestroyed) {
    // The current loop is shared by the whole process, so it is saved here and put back at the
    // end. Clearing it lets the first loop below claim the place.
    FrameLoop* previous = FrameLoop::Current();
    FrameLoop::SetCurrent(nullptr);
    {
        FrameLoop a;
        FrameLoop b;
        // The second loop does not displace the first. When the block ends, b is destroyed before
        // a, and the place is left empty.
        EXPECT_EQ(FrameLoop::Current(), &a);
    }
    EXPECT_EQ(FrameLoop::Current(), nullptr);
    FrameLoop::SetCurrent(previous);
}

TEST(FrameLoop, AThrowingCallbackIsReportedAndTheFrameGoesOn) {
    FrameLoop loop;
    std::vector<std::string> calls;
    std::vector<std::string> reported;
    auto bad = loop.Add(FramePhase::Update, [] { throw std::runtime_error("broken feature"); });
    auto good = loop.Add(FramePhase::Update, [&] { calls.push_back("after"); });
    auto quit = loop.OnQuit([] { throw std::logic_error("broken quit"); });
    auto quit2 = loop.OnQuit([&] { calls.push_back("quit"); });
    loop.SetExceptionHandler([&](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            reported.push_back(ex.what());
        }
    });
    // A throw does not unregister the callback: it fails again in frame 2, so two reports are
    // expected, and the callback after it still runs both times. Quit callbacks are guarded in the
    // same way.
    loop.Step(2);
    loop.RequestQuit();
    EXPECT_EQ(calls, (std::vector<std::string>{"after", "after", "quit"}));
    EXPECT_EQ(reported, (std::vector<std::string>{"broken feature", "broken feature", "broken quit"}));
}

TEST(FrameLoop, WithoutAHandlerAThrowingCallbackIsLogged) {
    FrameLoop loop;
    auto bad = loop.Add(FramePhase::Update, [] { throw std::runtime_error("logged failure"); });
    // Only the console is silenced; the line is still kept among the recent lines, where the test
    // looks for it.
    platform::Log::SetStderrEnabled(false);
    EXPECT_NO_THROW(loop.Step(1));
    platform::Log::SetStderrEnabled(true);
    const auto lines = platform::Log::RecentLines(1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("logged failure"), std::string::npos);
}

TEST(FrameLoop, AFrameRunFromInsideACallbackLeavesTheOuterFrameIntact) {
    FrameLoop loop;
    std::vector<std::string> calls;
    bool nestedOnce = false;
    auto first = loop.Add(FramePhase::Update, [&] {
        calls.push_back("first@" + std::to_string(loop.frameCount()));
        if (!nestedOnce) {
            nestedOnce = true;
            loop.RunFrame(FrameLoop::kDefaultStep);
        }
    });
    auto second = loop.Add(FramePhase::Update, [&] { calls.push_back("second@" + std::to_string(loop.frameCount())); });
    loop.Step(1);
    // The nested frame 2 runs both callbacks, then the outer frame goes on to its own second
    // callback. By then the counter reads 2, so "second@2" appears twice and "second@1" not at
    // all.
    EXPECT_EQ(calls, (std::vector<std::string>{"first@1", "first@2", "second@2", "second@2"}));
}
