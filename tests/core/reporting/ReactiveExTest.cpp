/*
 * Pushes clicks by hand through a Subject and checks which of them ReactiveEx's once and throttle
 * operators let through, then checks its completion test for tasks. Time moves only when a test
 * runs frames on its own FrameLoop, so the results do not depend on how fast the tests run.
 */
#include "platform/core/FrameLoop.h"
#include "platform/rx/Subject.h"
#include "platform/task/CompletionSource.h"
#include "core/reporting/ReactiveEx.h"

#include <gtest/gtest.h>

using namespace Orchardy::Scripts::Core;

namespace {

TEST(ReactiveExTest, ClickOnceLetsTheFirstClickThroughAndCompletes) {
    rx::Subject<rx::Unit> clicks;
    int passed = 0;
    bool completed = false;
    auto sub = ReactiveEx::OnClickOnceRx(clicks).Subscribe([&](const rx::Unit&) { ++passed; }, nullptr,
                                                           [&] { completed = true; });
    clicks.OnNext({});
    clicks.OnNext({});
    EXPECT_EQ(passed, 1);
    EXPECT_TRUE(completed);
    // After the first click the operator must also have let go of the source, not merely ignore
    // later clicks.
    EXPECT_FALSE(clicks.HasObservers());
}

// Clicks at the given times (seconds of unscaled loop time); which ones pass.
std::vector<double> PassedClicks(const std::vector<double>& times, double window, double timeScale) {
    platform::FrameLoop loop;
    loop.setTimeScale(timeScale);
    rx::Subject<rx::Unit> clicks;
    std::vector<double> passed;
    auto sub = ReactiveEx::OnClickThrottleRx(clicks, window, &loop).Subscribe([&](const rx::Unit&) {
        passed.push_back(loop.unscaledTime());
    });
    // Runs frames of 0.05 s until the click is due, so 0.1 takes two. The 1e-9 absorbs rounding in
    // the summed time, which could otherwise add a frame and move the click.
    for (double t : times) {
        while (loop.unscaledTime() + 1e-9 < t) loop.RunFrame(0.05);
        clicks.OnNext({});
    }
    return passed;
}

TEST(ReactiveExTest, ThrottleDropsClicksInsideTheWindowAfterThePassedOne) {
    struct Case {
        std::vector<double> clicks;
        double window;
        double timeScale;
        std::vector<double> passed;
    };
    // In the first row 0.1 falls inside the 0.2 window and 0.25 after it. In the third, a click
    // exactly 1.0 after the passed one gets through: the window's end is open.
    const Case cases[] = {
        {{0, 0.1, 0.25}, 0.2, 1, {0, 0.25}},
        {{0, 0.15, 0.3, 0.45}, 0.2, 1, {0, 0.3}}, // the window restarts only at a passed click
        {{0, 0.5, 1.0, 1.5}, 1.0, 1, {0, 1.0}},
        {{0, 0.1, 0.25}, 0.2, 0, {0, 0.25}}, // a paused game keeps its buttons
    };
    for (const auto& c : cases) {
        auto passed = PassedClicks(c.clicks, c.window, c.timeScale);
        // Stops here if the counts differ, since the loop below indexes both lists.
        ASSERT_EQ(passed.size(), c.passed.size());
        for (size_t i = 0; i < passed.size(); ++i) EXPECT_NEAR(passed[i], c.passed[i], 1e-6);
    }
}

TEST(ReactiveExTest, IntervalOverloadMatchesSeconds) {
    platform::FrameLoop loop;
    rx::Subject<rx::Unit> clicks;
    int passed = 0;
    auto sub = ReactiveEx::OnClickThrottleRx(clicks, std::chrono::milliseconds(1000), &loop).Subscribe([&](const rx::Unit&) {
        ++passed;
    });
    clicks.OnNext({});
    // 30 frames make 0.5 s, inside the window, and 31 more make about 1.017 s, just past it. Were
    // the 1000 taken as seconds, the last click would be dropped too.
    loop.Step(30, 1.0 / 60);
    clicks.OnNext({});
    loop.Step(31, 1.0 / 60);
    clicks.OnNext({});
    EXPECT_EQ(passed, 2);
}

TEST(ReactiveExTest, IsCompletedIsFalseOnlyWhilePending) {
    // A default-constructed task has nothing to wait for and counts as completed.
    EXPECT_TRUE(ReactiveEx::IsCompleted(task::Task<int>{}));
    EXPECT_TRUE(ReactiveEx::IsCompleted(task::Task<void>{}));
    task::CompletionSource<int> source;
    auto pending = source.task();
    EXPECT_FALSE(ReactiveEx::IsCompleted(pending));
    // Cancellation ends the task as much as a result does.
    source.TrySetCanceled();
    EXPECT_TRUE(ReactiveEx::IsCompleted(pending));
}

} // namespace
