/*
 * Checks which task failures reach the unobserved-exception handler, when, and how often. The
 * fixture's handler collects messages in a vector; the tests forget, drop or inspect failing tasks
 * and compare that vector. The last two swap the handler themselves and read the recent log lines
 * instead.
 */
#include "TaskTestSupport.h"

#include "platform/core/Log.h"
#include "platform/task/CompletedTasks.h"
#include "platform/task/CompletionSource.h"
#include "platform/task/Forget.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/Waits.h"

#include <stdexcept>

using task::Task;
using tasktest::TaskTest;

namespace {

class Unobserved : public TaskTest {};

// message is taken by value because the coroutine outlives the call; a reference to the caller's
// temporary would dangle by the time it throws.
Task<void> FailLater(int frames, std::string message) {
    co_await task::DelayFrame(frames);
    throw std::runtime_error(message);
}

Task<void> CancelLater() {
    co_await task::NextFrame();
    throw task::OperationCanceledException();
}

TEST_F(Unobserved, ForgottenFailuresAreReportedWhenTheyHappen) {
    task::Forget(FailLater(2, "late failure"));
    task::Forget(task::FromException(std::make_exception_ptr(std::runtime_error("already failed"))));
    // The task that had already failed is reported inside Forget, ahead of the one forgotten
    // before it, which needs two frames.
    EXPECT_EQ(unobserved, std::vector<std::string>{"already failed"});
    loop.Step(1);
    EXPECT_EQ(unobserved.size(), 1u);
    loop.Step(1);
    EXPECT_EQ(unobserved, (std::vector<std::string>{"already failed", "late failure"}));
}

TEST_F(Unobserved, ForgottenTaskKeptElsewhereIsReportedOnceAtFaultTime) {
    auto kept = FailLater(1, "kept");
    task::Forget(kept);
    loop.Step(1);
    EXPECT_EQ(unobserved, std::vector<std::string>{"kept"});
    // Dropping the last handle is another moment at which a failure could be reported; Forget has
    // already done so, and the count must stay at 1.
    kept = Task<void>();
    EXPECT_EQ(unobserved.size(), 1u);
}

TEST_F(Unobserved, CancellationsAreNeverReported) {
    // Covers a forgotten task, a dropped pending one and one canceled from the start.
    task::Forget(CancelLater());
    (void)CancelLater();
    (void)task::FromCanceled();
    loop.Step(2);
    EXPECT_TRUE(unobserved.empty());
}

TEST_F(Unobserved, AFaultedTaskDroppedUnlookedIsReported) {
    (void)FailLater(1, "dropped");
    // The handle is gone before the fault, so nobody can look at it any more and the report comes
    // in this step.
    loop.Step(1);
    EXPECT_EQ(unobserved, std::vector<std::string>{"dropped"});
}

TEST_F(Unobserved, LookingAtTheFailureInAnyWayCountsAsObserved) {
    {
        auto awaited = []() -> Task<void> {
            try {
                co_await FailLater(1, "awaited");
            } catch (const std::exception&) {
            }
        }();
        auto resulted = FailLater(1, "resulted");
        auto inspected = FailLater(1, "inspected");
        loop.Step(1);
        EXPECT_THROW(resulted.Result(), std::runtime_error);
        EXPECT_TRUE(inspected.Exception());
        // Status alone is not a look at the failure.
        auto statusOnly = FailLater(0, "status only");
        // DelayFrame(0) still lasts one frame, so the fault needs this step.
        loop.Step(1);
        EXPECT_TRUE(statusOnly.IsFaulted());
    }
    // Checked after the scope has closed, since an unlooked-at failure is reported when its last
    // handle goes.
    EXPECT_EQ(unobserved, std::vector<std::string>{"status only"});
}

TEST_F(Unobserved, TheHandlerCanBeReplacedAndTheDefaultLogs) {
    std::vector<std::string> mine;
    // The setter returns the handler it replaces, kept here to be put back. The new one refers to
    // mine, so it must not stay installed past this test.
    auto fixtureHandler = task::SetUnobservedExceptionHandler([&](std::exception_ptr e) { mine.push_back(tasktest::What(e)); });
    task::Forget(task::FromException(std::make_exception_ptr(std::runtime_error("to mine"))));
    EXPECT_EQ(mine, std::vector<std::string>{"to mine"});

    // A null handler selects the default, which writes to the log.
    task::SetUnobservedExceptionHandler(nullptr);
    platform::Log::ClearRecent();
    task::Forget(task::FromException(std::make_exception_ptr(std::runtime_error("to the log"))));
    const auto lines = platform::Log::RecentLines();
    // Relies on the log having been cleared just before, so the single line is this failure's.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("to the log"), std::string::npos);

    task::SetUnobservedExceptionHandler(fixtureHandler);
    EXPECT_TRUE(unobserved.empty());
}

TEST_F(Unobserved, AThrowingHandlerFallsBackToTheLog) {
    // What the handler throws must not escape from Forget, and the failure it was given must still
    // be logged.
    task::SetUnobservedExceptionHandler([](std::exception_ptr) { throw std::logic_error("reporter broke"); });
    platform::Log::ClearRecent();
    task::Forget(task::FromException(std::make_exception_ptr(std::runtime_error("still logged"))));
    const auto lines = platform::Log::RecentLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("still logged"), std::string::npos);
}

} // namespace
