/*
 * Takes a boot download through its attempts one frame at a time, against a fake content system
 * whose size query and download the test settles by hand. An attempt asks for the missing size,
 * downloads if there is any, and ends as Cached, Downloaded, Stalled, Failed or Cancelled. Frame
 * moves both clocks: nowMs, the stopwatch the attempt reads, and the loop that resumes it. The
 * step object carries state between attempts: a stalled or cancelled download stays in it for the
 * next DownloadAsync, and firstFailure outlives the attempt that set it.
 */
#include "data/download/BootContentDownload.h"

#include "FakeContentSystem.h"
#include "platform/core/FrameLoop.h"
#include "platform/task/CancellationTokenSource.h"
#include "platform/task/Scheduler.h"
#include "support/LogLines.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

namespace {

using Orchardy::Scripts::Core::BootContentDownload;
using Orchardy::Scripts::Core::EContentOutcome;
using testsupport::FakeContentSystem;

struct DownloadWorld : ::testing::Test {
    // The scheduler and step are built on the loop, and step on content as well, so both have to
    // be declared ahead of it.
    platform::FrameLoop loop;
    task::Scheduler scheduler{loop};
    FakeContentSystem content;
    BootContentDownload step{content, loop, "0.1.0"};
    int32_t nowMs = 0;
    std::vector<std::pair<int64_t, int64_t>> progress;

    // Runs the attempt up to its first wait. With a size that is Ready and above 0 the download
    // has therefore begun on return, and a test may use lastDownload without stepping a frame.
    task::Task<EContentOutcome> Start(task::CancellationToken ct = task::CancellationToken::None()) {
        return step.DownloadAsync(
            "preload", [this] { return nowMs; },
            [this](int64_t done, int64_t total) { progress.emplace_back(done, total); }, ct);
    }
    // One frame in which `ms` of the gate's stopwatch pass.
    void Frame(int32_t ms = 16) {
        // The stopwatch moves before the loop, so an attempt resumed in this frame already sees
        // the new time.
        nowMs += ms;
        loop.Step(1);
    }
    // Needs a download that has begun, as it writes through lastDownload; the attempt notices the
    // new numbers at the next Frame.
    void Report(int64_t done, int64_t total) { content.lastDownload->progress = {done, total}; }
};

TEST_F(DownloadWorld, NothingMissingIsCachedWithoutDownloadOrProgress) {
    // A query that is already finished and finds 0 bytes missing.
    content.nextSize = FakeContentSystem::Ready(0);
    auto outcome = Start();
    Frame();
    ASSERT_TRUE(outcome.IsCompleted());
    EXPECT_EQ(outcome.Result(), EContentOutcome::Cached);
    EXPECT_EQ(content.downloads, 0);
    EXPECT_EQ(content.sizeReleases, 1);
    EXPECT_EQ(step.totalBytes, 0);
    EXPECT_EQ(step.downloadedBytes, 0);
    EXPECT_TRUE(progress.empty());
    EXPECT_FALSE(step.firstFailure);
}

TEST_F(DownloadWorld, ReportsProgressEachFrameAndFinishesWithFullCount) {
    content.nextSize = FakeContentSystem::Pending();
    auto outcome = Start();
    Frame();
    EXPECT_EQ(content.downloads, 0) << "the download waits for the size query";
    // Settling the query does nothing by itself; the waiting attempt picks it up in the following
    // frame and starts the download.
    content.nextSize->Succeed(1000);
    Frame();
    ASSERT_EQ(content.downloads, 1);
    EXPECT_EQ(content.sizeReleases, 1);

    Report(400, 1000);
    Frame();
    Report(400, 1200); // the status may know more than the size query did
    Frame();
    Report(500, 900); // but a smaller total never lowers it
    Frame();
    content.lastDownload->Succeed(1200);
    Frame();

    ASSERT_TRUE(outcome.IsCompleted());
    EXPECT_EQ(outcome.Result(), EContentOutcome::Downloaded);
    // Other reports may have come before these, so the entries are counted from the end.
    ASSERT_GE(progress.size(), 4u);
    EXPECT_EQ(progress[progress.size() - 4], std::make_pair(int64_t{400}, int64_t{1000}));
    EXPECT_EQ(progress[progress.size() - 3], std::make_pair(int64_t{400}, int64_t{1200}));
    // The status said 500 of 900, but the largest total so far, 1200, is kept, so the bar's total
    // never shrinks.
    EXPECT_EQ(progress[progress.size() - 2], std::make_pair(int64_t{500}, int64_t{1200}));
    EXPECT_EQ(progress.back(), std::make_pair(int64_t{1200}, int64_t{1200}));
    EXPECT_EQ(step.downloadedBytes, 1200);
    EXPECT_EQ(content.downloadReleases, 1);
    EXPECT_FALSE(step.hasHandle());
}

TEST_F(DownloadWorld, StallsAfterTheIdleBudgetAndTheNextAttemptResumesWithAFreshBudget) {
    content.nextSize = FakeContentSystem::Ready(100);
    auto first = Start();
    Report(10, 100);
    Frame(16); // the last new byte, at 16 ms
    // The stopwatch stands at 45015 here, 44999 ms after the last new byte and one short of the
    // budget.
    Frame(44999);
    EXPECT_FALSE(first.IsCompleted());
    Frame(1); // 45000 ms without a new byte
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_EQ(first.Result(), EContentOutcome::Stalled);
    EXPECT_EQ(step.firstFailure, "no bytes received for 45000 ms");
    // A stall ends the attempt, not the download: the handle stays and is not released, which is
    // what lets the next attempt resume it.
    EXPECT_TRUE(step.hasHandle());
    EXPECT_EQ(content.downloadReleases, 0);

    auto second = Start();
    EXPECT_EQ(content.sizeQueries, 1) << "a running download is resumed without a size query";
    // Counts from the second Start, at 45016. Had the idle time of the first attempt carried over,
    // this frame would stall at once.
    Frame(44999);
    EXPECT_FALSE(second.IsCompleted()) << "the resumed attempt counts its own budget";
    Report(60, 100);
    // Without the new byte the idle time would now be 44999 + 20000 = 64999 ms, well past the
    // budget.
    Frame(20000);
    EXPECT_FALSE(second.IsCompleted()) << "a new byte restarts the budget";
    content.lastDownload->Succeed(100);
    Frame();
    EXPECT_EQ(second.Result(), EContentOutcome::Downloaded);
    EXPECT_EQ(content.downloads, 1);
    EXPECT_EQ(step.firstFailure, "no bytes received for 45000 ms") << "the first failure is kept";
}

TEST_F(DownloadWorld, ADownloadThatEndedUnwatchedIsGivenBackAndSizedAgain) {
    content.nextSize = FakeContentSystem::Ready(100);
    auto first = Start();
    // A single frame of 46000 ms overshoots the 45000 budget, so the first attempt stalls with its
    // download still held.
    Frame(46000);
    ASSERT_EQ(first.Result(), EContentOutcome::Stalled);
    // The download finishes while no attempt is watching it. The next one releases it and asks for
    // the size again, which makes the outcome Cached and not Downloaded.
    content.lastDownload->Succeed(100);

    content.nextSize = FakeContentSystem::Ready(0);
    auto second = Start();
    Frame();
    EXPECT_EQ(second.Result(), EContentOutcome::Cached);
    EXPECT_EQ(content.downloadReleases, 1);
    EXPECT_EQ(content.sizeQueries, 2);
}

TEST_F(DownloadWorld, SizeQueryFailureReplacesTheFailureText) {
    // A size query failure overwrites this earlier text, whereas a failed download, tested next,
    // leaves it in place.
    step.firstFailure = "an earlier stall";
    content.nextSize = FakeContentSystem::Pending();
    content.nextSize->Fail("offline");
    auto withText = Start();
    Frame();
    EXPECT_EQ(withText.Result(), EContentOutcome::Failed);
    EXPECT_EQ(step.firstFailure, "offline");

    content.nextSize = FakeContentSystem::Pending();
    // An error with no text must still leave something to show, so the step puts in its own
    // wording.
    content.nextSize->Fail("");
    auto withoutText = Start();
    Frame();
    EXPECT_EQ(withoutText.Result(), EContentOutcome::Failed);
    EXPECT_EQ(step.firstFailure, "download size query failed");
    EXPECT_EQ(content.sizeReleases, 2);
    EXPECT_EQ(content.downloads, 0);
}

TEST_F(DownloadWorld, DownloadFailureKeepsAnEarlierTextOrGivesItsOwn) {
    struct Case {
        std::optional<std::string> earlier;
        std::string error;
        std::string expected;
    };
    for (const Case& c : std::vector<Case>{{std::nullopt, "bundle hash mismatch", "bundle hash mismatch"},
                                           {std::nullopt, "", "download failed"},
                                           {"earlier", "bundle hash mismatch", "earlier"}}) {
        // The failure text stays in a step from one attempt to the next, so each case gets a step
        // of its own.
        BootContentDownload fresh{content, loop, "0.1.0"};
        fresh.firstFailure = c.earlier;
        content.nextSize = FakeContentSystem::Ready(50);
        // The two empty braces stand for no progress handler and a default token; the attempt has
        // to cope with both.
        auto outcome = fresh.DownloadAsync("preload", [this] { return nowMs; }, {}, {});
        content.lastDownload->Fail(c.error);
        Frame();
        EXPECT_EQ(outcome.Result(), EContentOutcome::Failed);
        EXPECT_EQ(fresh.firstFailure, c.expected);
        // A failed download is given up, unlike a stalled or cancelled one, so the next attempt
        // would start over.
        EXPECT_FALSE(fresh.hasHandle());
    }
}

TEST_F(DownloadWorld, CancellationKeepsTheDownloadAndGivesTheSizeQueryBack) {
    task::CancellationTokenSource duringQuery;
    content.nextSize = FakeContentSystem::Pending();
    auto querying = Start(duringQuery.Token());
    Frame();
    // Cancelling takes effect when the attempt is next resumed, hence the frame that follows. The
    // unfinished size query is released, as nothing will resume it.
    duringQuery.Cancel();
    Frame();
    EXPECT_EQ(querying.Result(), EContentOutcome::Cancelled);
    EXPECT_EQ(content.sizeReleases, 1);

    task::CancellationTokenSource duringDownload;
    content.nextSize = FakeContentSystem::Ready(100);
    auto downloading = Start(duringDownload.Token());
    Frame();
    duringDownload.Cancel();
    Frame();
    EXPECT_EQ(downloading.Result(), EContentOutcome::Cancelled);
    // The download is kept as after a stall, and cancelling leaves no failure text behind.
    EXPECT_TRUE(step.hasHandle());
    EXPECT_EQ(content.downloadReleases, 0);
    EXPECT_FALSE(step.firstFailure);
}

TEST_F(DownloadWorld, AThrowingProgressHandlerFailsTheAttemptWithItsMessage) {
    content.nextSize = FakeContentSystem::Ready(100);
    // The handler throws inside the running attempt. The exception must turn into a Failed
    // outcome, since a faulted task would throw it again from Result() below.
    auto outcome = step.DownloadAsync(
        "preload", [this] { return nowMs; }, [](int64_t, int64_t) { throw std::runtime_error("bar exploded"); }, {});
    Frame();
    EXPECT_EQ(outcome.Result(), EContentOutcome::Failed);
    EXPECT_EQ(step.firstFailure, "bar exploded");
    // The log line carries the exception's type and message, and it must appear exactly once.
    EXPECT_EQ(testsupport::LogLinesWith("[Content] download failed unexpectedly: runtime_error bar exploded"), 1);
}

} // namespace
