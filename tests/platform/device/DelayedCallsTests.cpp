/*
 * Queues callbacks on a frame loop and checks when they run, in what order, and what happens when
 * a callback changes the queue it came from. Time moves only through Step, so results can be
 * counted in frames.
 */
#include "platform/core/FrameLoop.h"
#include "platform/device/DelayedCalls.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using platform::FrameLoop;
using platform::device::DelayedCalls;

TEST(DelayedCalls, RunsOnceDueInDueOrderAndNeverInTheQueuingFrame) {
    FrameLoop loop;
    DelayedCalls calls(loop);
    std::string order;
    // Due time decides before queuing order: "a" was queued second but runs first, while "b" and
    // "c" share a due time and keep the order in which they were queued.
    calls.After(0.5, [&] { order += "b"; });
    calls.After(0.0, [&] { order += "a"; });
    calls.After(0.5, [&] { order += "c"; });
    EXPECT_EQ(order, "");
    loop.Step(1);
    EXPECT_EQ(order, "a");
    loop.Step(28);  // 29 frames: just under half a second
    EXPECT_EQ(order, "a");
    loop.Step(2);
    EXPECT_EQ(order, "abc");
    loop.Step(60);
    EXPECT_EQ(order, "abc");
    EXPECT_EQ(calls.pending(), 0u);
}

TEST(DelayedCalls, CallQueuedFromACallWaitsForTheNextFrame) {
    FrameLoop loop;
    DelayedCalls calls(loop);
    int64_t innerFrame = -1;
    calls.After(0, [&] { calls.After(0, [&] { innerFrame = loop.frameCount(); }); });
    loop.Step(1);
    EXPECT_EQ(innerFrame, -1);
    loop.Step(1);
    EXPECT_EQ(innerFrame, 2);
}

TEST(DelayedCalls, UnscaledByGameTime) {
    FrameLoop loop;
    // Game time stands still here, so the 0.1 seconds must be counted in real frame time for the
    // call to run within ten frames.
    loop.setTimeScale(0);
    DelayedCalls calls(loop);
    bool ran = false;
    calls.After(0.1, [&] { ran = true; });
    loop.Step(10);
    EXPECT_TRUE(ran);
}

TEST(DelayedCalls, ClearInsideACallDropsTheRestOfTheFrame) {
    FrameLoop loop;
    DelayedCalls calls(loop);
    int ran = 0;
    calls.After(0, [&] {
        ++ran;
        calls.Clear();
    });
    calls.After(0, [&] { ++ran; });
    loop.Step(3);
    EXPECT_EQ(ran, 1);
}

TEST(DelayedCalls, OwnerDestroyedByItsOwnCallStopsSafely) {
    FrameLoop loop;
    auto calls = std::make_unique<DelayedCalls>(loop);
    int ran = 0;
    calls->After(0, [&] {
        ++ran;
        // The queue is destroyed while it is running this very call, so it must not touch its
        // members afterwards or go on to the second call.
        calls.reset();
    });
    calls->After(0, [&] { ++ran; });
    loop.Step(2);
    EXPECT_EQ(ran, 1);
}
