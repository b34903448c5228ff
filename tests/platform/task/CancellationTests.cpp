/*
 * Checks how cancellation travels from a CancellationTokenSource through its tokens to registered
 * callbacks, linked sources and timers. A token shares its source's state, and a cancel runs the
 * callbacks within the call, so those tests need no frames. Timers do: the fixture's loop is
 * stepped by hand, and the scheduler's pending count shows whether a timer was left behind. Errors
 * thrown by callbacks turn up in the fixture's unobserved list.
 */
#include "TaskTestSupport.h"

#include "platform/core/Clock.h"
#include "platform/task/CancellationTokenSource.h"
#include "platform/task/OperationCanceledException.h"

#include <memory>
#include <stdexcept>

using task::CancellationToken;
using task::CancellationTokenSource;
using task::DelayType;
using tasktest::TaskTest;

namespace {

class Cancellation : public TaskTest {};

TEST_F(Cancellation, CallbacksRunOnceInRegistrationOrder) {
    CancellationTokenSource cts;
    std::vector<int> calls;
    auto token = cts.Token();
    auto first = token.Register([&] { calls.push_back(1); });
    auto second = token.Register([&] { calls.push_back(2); });
    auto dropped = token.Register([&] { calls.push_back(3); });
    // Disposing takes the callback out before the cancel, so 3 never appears in the list.
    dropped.Dispose();
    EXPECT_FALSE(dropped.active());
    EXPECT_TRUE(first.active());

    cts.Cancel();
    // The second cancel does nothing: the callbacks have had their one run.
    cts.Cancel();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    EXPECT_TRUE(token.IsCancellationRequested());
    EXPECT_FALSE(first.active());

    token.Register([&] { calls.push_back(4); });
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 4})) << "registering on a canceled token runs at once";
}

TEST_F(Cancellation, ARegistrationDisposedDuringCancellationDoesNotRun) {
    CancellationTokenSource cts;
    task::CancellationRegistration later;
    bool laterRan = false;
    // Callbacks run in registration order, so this one disposes the other while Cancel is already
    // under way. Cancel therefore has to look at a registration right before running it, not work
    // from a list fixed at the start.
    auto first = cts.Token().Register([&] { later.Dispose(); });
    later = cts.Token().Register([&] { laterRan = true; });
    cts.Cancel();
    EXPECT_FALSE(laterRan);
}

TEST_F(Cancellation, AThrowingCallbackIsReportedAndTheRestStillRun) {
    CancellationTokenSource cts;
    bool secondRan = false;
    // The returned registrations are discarded here, and the callbacks stay registered all the
    // same: only Dispose removes one. The exception does not leave Cancel either, or the second
    // callback would be skipped.
    cts.Token().Register([] { throw std::runtime_error("callback failed"); });
    cts.Token().Register([&] { secondRan = true; });
    cts.Cancel();
    EXPECT_TRUE(secondRan);
    EXPECT_EQ(unobserved, std::vector<std::string>{"callback failed"});
}

TEST_F(Cancellation, NoneCanNeverBeCanceled) {
    auto none = CancellationToken::None();
    EXPECT_FALSE(none.CanBeCanceled());
    EXPECT_FALSE(none.IsCancellationRequested());
    EXPECT_NO_THROW(none.ThrowIfCancellationRequested());
    EXPECT_FALSE(none.Register([] {}).active());
}

TEST_F(Cancellation, ThrowIfCancellationRequestedCarriesTheToken) {
    CancellationTokenSource cts;
    EXPECT_NO_THROW(cts.Token().ThrowIfCancellationRequested());
    cts.Cancel();
    try {
        cts.Token().ThrowIfCancellationRequested();
        ADD_FAILURE() << "expected a throw";
    } catch (const task::OperationCanceledException& e) {
        // The token is compared with one fetched anew: tokens of the same source are equal, which
        // lets a handler tell whose cancellation it caught.
        EXPECT_TRUE(e.token() == cts.Token());
    }
}

TEST_F(Cancellation, DisposeDropsCallbacksAndIgnoresLaterCancel) {
    auto payload = std::make_shared<int>(1);
    std::weak_ptr<int> watch = payload;
    CancellationTokenSource cts;
    auto token = cts.Token();
    bool ran = false;
    token.Register([&ran, payload] { ran = true; });
    // From here the callback's copy is the only owner of the payload, so the weak pointer expires
    // exactly when the source lets the callback go.
    payload.reset();
    cts.Dispose();
    EXPECT_TRUE(watch.expired()) << "a disposed source must free what its callbacks hold";
    cts.Cancel();
    EXPECT_FALSE(ran);
    EXPECT_FALSE(token.IsCancellationRequested());
    EXPECT_TRUE(cts.IsDisposed());
}

TEST_F(Cancellation, TokensOutliveTheirSource) {
    CancellationToken token;
    {
        CancellationTokenSource cts;
        token = cts.Token();
    }
    EXPECT_FALSE(token.IsCancellationRequested());
    // With the source gone nothing can cancel the token any more, so a callback is not kept.
    EXPECT_FALSE(token.Register([] {}).active());
}

TEST_F(Cancellation, LinkedSourcesFollowEitherParentButNotTheOtherWay) {
    // Cancels parent a in the first round and b in the second. The conditional below yields the
    // source itself and not a copy, so the linked parent is the one cancelled.
    for (int which = 0; which < 2; ++which) {
        CancellationTokenSource a, b;
        auto linked = CancellationTokenSource::CreateLinkedTokenSource(a.Token(), b.Token());
        EXPECT_FALSE(linked.IsCancellationRequested());
        (which == 0 ? a : b).Cancel();
        EXPECT_TRUE(linked.Token().IsCancellationRequested()) << "parent " << which;
    }
    CancellationTokenSource a, b;
    auto linked = CancellationTokenSource::CreateLinkedTokenSource(a.Token(), b.Token());
    linked.Cancel();
    EXPECT_FALSE(a.IsCancellationRequested());
    EXPECT_FALSE(b.IsCancellationRequested());
}

TEST_F(Cancellation, LinkedToAnAlreadyCanceledTokenStartsCanceled) {
    CancellationTokenSource a;
    a.Cancel();
    // The parent was cancelled before the link and will send no further signal, so linking has to
    // look at its current state.
    auto linked = CancellationTokenSource::CreateLinkedTokenSource(CancellationToken::None(), a.Token());
    EXPECT_TRUE(linked.IsCancellationRequested());
}

TEST_F(Cancellation, ADisposedLinkedSourceStopsFollowing) {
    CancellationTokenSource parent;
    auto linked = CancellationTokenSource::CreateLinkedTokenSource(parent.Token(), CancellationToken::None());
    auto token = linked.Token();
    linked.Dispose();
    parent.Cancel();
    EXPECT_FALSE(token.IsCancellationRequested());
}

// The expected count is the time divided by what a frame adds to the chosen clock. A frame is 1/60
// s, so 100 ms take 6 frames; at half time scale the scaled clock gains 1/120 s a frame and needs
// 12, while the unscaled one still needs 6. A delay of 0 fires on the next frame, not within the
// call.
struct CancelAfterCase {
    int milliseconds;
    DelayType type;
    double timeScale;
    int expectedFrames;
};

class CancelAfterTiming : public TaskTest, public ::testing::WithParamInterface<CancelAfterCase> {};

TEST_P(CancelAfterTiming, CancelsOnTheFrameTheTimeAddsUpTo) {
    const auto c = GetParam();
    loop.setTimeScale(c.timeScale);
    CancellationTokenSource cts;
    cts.CancelAfter(c.milliseconds, c.type, &loop);
    int frames = 0;
    // The cap ends the test with a wrong count instead of hanging if the timer never fires.
    while (!cts.IsCancellationRequested() && frames < 1000) {
        loop.Step(1);
        ++frames;
    }
    EXPECT_EQ(frames, c.expectedFrames);
}

INSTANTIATE_TEST_SUITE_P(Clocks, CancelAfterTiming,
                         ::testing::Values(CancelAfterCase{100, DelayType::Realtime, 1.0, 6},
                                           CancelAfterCase{1000, DelayType::Scaled, 1.0, 60},
                                           CancelAfterCase{100, DelayType::Scaled, 0.5, 12},
                                           CancelAfterCase{100, DelayType::Unscaled, 0.5, 6},
                                           CancelAfterCase{0, DelayType::Realtime, 1.0, 1}));

TEST_F(Cancellation, CancelAfterAgainReplacesTheTimer) {
    CancellationTokenSource cts;
    cts.CancelAfter(50, DelayType::Unscaled);
    loop.Step(2);
    // The first timer was due at frame 3 and only 2 have passed. The new one counts from here: 200
    // ms are 12 frames, so 10 are too few and 2 more complete it.
    cts.CancelAfter(200, DelayType::Unscaled);
    loop.Step(10);
    EXPECT_FALSE(cts.IsCancellationRequested()) << "the first timer would have fired by now";
    loop.Step(2);
    EXPECT_TRUE(cts.IsCancellationRequested());
    // Zero shows that the replaced timer was removed as well, not merely ignored.
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

TEST_F(Cancellation, CancelAfterFramesAndDisposeStopsIt) {
    CancellationTokenSource counted;
    counted.CancelAfterFrames(3);
    loop.Step(2);
    EXPECT_FALSE(counted.IsCancellationRequested());
    loop.Step(1);
    EXPECT_TRUE(counted.IsCancellationRequested());

    CancellationTokenSource disposed;
    auto token = disposed.Token();
    disposed.CancelAfterFrames(1);
    disposed.Dispose();
    loop.Step(5);
    EXPECT_FALSE(token.IsCancellationRequested());
    // Disposing must also take the timer out of the scheduler, not just make its firing harmless.
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

TEST_F(Cancellation, ManualCancelStopsThePendingTimer) {
    CancellationTokenSource cts;
    cts.CancelAfter(1000);
    EXPECT_EQ(scheduler.pendingCount(), 1u);
    cts.Cancel();
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

TEST(CancelAfterRealtime, FollowsTheMonotonicClockNotTheFrameSteps) {
    // The loop is given this clock, which moves only through Advance. 100 frames add up to about
    // 1.7 s of frame time, yet the 500 ms have not begun to pass until the clock is moved.
    platform::ManualClock clock;
    platform::FrameLoop loop(&clock);
    task::Scheduler scheduler(loop);
    CancellationTokenSource cts;
    cts.CancelAfter(500, DelayType::Realtime, &loop);
    loop.Step(100); // frame steps add up to well over 500 ms, but no real time passed
    EXPECT_FALSE(cts.IsCancellationRequested());
    clock.Advance(std::chrono::milliseconds(500));
    loop.Step(1);
    EXPECT_TRUE(cts.IsCancellationRequested());
}

} // namespace
