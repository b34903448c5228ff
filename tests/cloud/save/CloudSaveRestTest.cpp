/*
 * Exercises the two calls that reach the cloud directly: posting a batch of items over HTTP and
 * deleting the cloud copies. Both run as tasks on a frame loop that the tests step by hand,
 * against a fake backend whose answers, delays and token refreshes are set beforehand. A post
 * reports server refusals and lost connections in its result and throws only on cancellation. A
 * deletion boils down to a bool that is true only when the backend confirmed it within the cap.
 */
#include "FakeCloudBackend.h"
#include "cloud/save/CloudSaveOps.h"
#include "cloud/save/CloudSaveRest.h"
#include "platform/cloud_backend/CloudException.h"
#include "platform/core/FrameLoop.h"
#include "platform/net/FakeHttpClient.h"
#include "platform/task/CancellationTokenSource.h"
#include "platform/task/OperationCanceledException.h"
#include "support/LogLines.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace Orchardy::Scripts::Cloud;
using cloudsavetest::FakeCloudBackend;
using cloudsavetest::kBatchUrl;
using platform::net::FakeHttpClient;

namespace {

class CloudSaveRestTest : public ::testing::Test {
protected:
    // The current loop is static and points into this fixture, so TearDown has to clear it before
    // the loop is destroyed.
    void SetUp() override { platform::FrameLoop::SetCurrent(&loop); }
    void TearDown() override { platform::FrameLoop::SetCurrent(nullptr); }

    // Steps until the task ends, but for no more than 600 frames, a minute of loop time. A task
    // that hangs thus gives false and a failed expectation instead of a test that never returns.
    template <typename T>
    bool Finish(const task::Task<T>& t, int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !t.IsCompleted(); ++i) loop.Step(1, 0.1);
        return t.IsCompleted();
    }
    // The CloudSaveRest object is a temporary that is gone before the first frame is stepped, so
    // the task must be able to finish without it.
    CloudSaveRest::Result Post(std::vector<CloudSaveRest::Item> items) {
        auto post = CloudSaveRest(backend).PostBatchAsync(std::move(items));
        EXPECT_TRUE(Finish(post));
        return post.Result();
    }

    platform::FrameLoop loop;
    FakeCloudBackend backend{loop};
};

TEST_F(CloudSaveRestTest, PostsTheBatchToThePlayersItemBatchWithTokenAndLocks) {
    // Of the four entries two are unusable: the first has no lock and the last has an empty key.
    // The usable "save" entry comes second, so an incomplete one must not hide it.
    backend.http.Respond(kBatchUrl, FakeHttpClient::Answer(200, R"({"results":[
        {"key":"save"},
        {"key":"save","writeLock":"L-save"},
        {"key":"save_prev1","writeLock":"L-prev"},
        {"key":"","writeLock":"L-nameless"}],"other":1})"));
    const auto result = Post({{"save", "envelope-1", std::string("L0")}, {"save_prev1", "envelope-0", std::nullopt}});

    ASSERT_EQ(backend.http.requests().size(), 1u);
    const auto& request = backend.http.requests().front();
    EXPECT_EQ(request.method, platform::net::HttpMethod::Post);
    EXPECT_EQ(request.url, kBatchUrl);
    EXPECT_EQ(request.headers.Get("Content-Type"), "application/json");
    EXPECT_EQ(request.headers.Get("authorization"), "Bearer secret-access-token");
    EXPECT_EQ(request.timeout, std::chrono::milliseconds(30000));
    EXPECT_EQ(request.BodyText(),
              R"({"data":[{"key":"save","value":"envelope-1","writeLock":"L0"},{"key":"save_prev1","value":"envelope-0"}]})")
        << "compact, in batch order; an item without a lock is written unconditionally";

    EXPECT_EQ(result.status, 200);
    EXPECT_FALSE(result.conflict);
    EXPECT_FALSE(result.error);
    ASSERT_TRUE(result.locks);
    EXPECT_EQ(*result.locks, (std::map<std::string, std::string>{{"save", "L-save"}, {"save_prev1", "L-prev"}}))
        << "pairs missing a key or a lock are skipped";
}

TEST_F(CloudSaveRestTest, UnlockedItemMayCreateTheKeyWithAnEmptyLockMeaningOnlyIfAbsent) {
    backend.http.Respond(kBatchUrl, FakeHttpClient::Answer(200, R"({"results":[]})"));
    // An empty string is a lock that is sent as such, while nullopt leaves the field out of the
    // item.
    const auto result = Post({{"save", "v", std::string()}});
    EXPECT_EQ(backend.http.requests().front().BodyText(), R"({"data":[{"key":"save","value":"v","writeLock":""}]})");
    // A success that names no keys still gives a map, though an empty one. A result without a map
    // means that the batch was not confirmed.
    ASSERT_TRUE(result.locks);
    EXPECT_TRUE(result.locks->empty());
}

TEST_F(CloudSaveRestTest, AnswersOtherThanSuccessAreReportedNotThrown) {
    const std::string longBody(500, 'e');
    struct Case {
        const char* name;
        int status;
        std::string body;
        bool conflict;
        std::string errorStart; // empty: no error
        std::string errorEnd;
    };
    // A 409 is a conflict whatever its body holds, so junk there changes nothing. A 200 counts as
    // success only if its body is a JSON object, which is why "[1]" is an error although it
    // parses. The 500 shows the shortening: of 500 characters, 200 and an ellipsis reach the error
    // text.
    const std::vector<Case> cases{
        {"write lock refused", 409, R"({"code":5,"details":[{"key":"save","existingWriteLock":"X"}]})", true, "", ""},
        {"refused with a junk body", 409, "not json", true, "", ""},
        {"server error", 500, longBody, false, "ProtocolError ", std::string(200, 'e') + "\u2026"},
        {"forbidden", 403, R"({"code":3})", false, "ProtocolError ", R"({"code":3})"},
        {"success not understood", 200, "<html>", false, "answer not understood: ", "<html>"},
        {"success not an object", 200, "[1]", false, "answer not understood: ", "[1]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Answers left from the case before would otherwise still be queued for this one.
        backend.http.ClearResponses();
        backend.http.Respond(kBatchUrl, FakeHttpClient::Answer(c.status, c.body));
        const auto result = Post({{"save", "v", std::string("L")}});
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.conflict, c.conflict);
        EXPECT_FALSE(result.locks);
        if (c.errorStart.empty()) {
            EXPECT_FALSE(result.error);
            continue;
        }
        ASSERT_TRUE(result.error);
        // With position 0, rfind can match only at the very start, which makes this a prefix test.
        EXPECT_EQ(result.error->rfind(c.errorStart, 0), 0u) << *result.error;
        EXPECT_TRUE(result.error->ends_with(c.errorEnd)) << *result.error;
    }
}

// The bot's game clock and a long pause both outlive the hour a token lasts.
TEST_F(CloudSaveRestTest, AnExpiredAccessTokenIsRefreshedOnceAndTheBatchSentAgain) {
    // The status alone does not trigger a refresh. Code 10002 in the body does, while the 401 with
    // code 10001 further down leads to none.
    const std::string expired = R"({"code":10002,"message":"access token expired"})";
    {
        backend.refreshedToken = "fresh-access-token";
        backend.http.Respond(kBatchUrl, FakeHttpClient::Answer(401, expired));
        backend.http.Respond(kBatchUrl, FakeHttpClient::Answer(200, R"({"results":[{"key":"save","writeLock":"L1"}]})"));
        const auto result = Post({{"save", "envelope", std::nullopt}});
        EXPECT_EQ(backend.refreshes, 1);
        ASSERT_EQ(backend.http.requests().size(), 2u);
        EXPECT_EQ(backend.http.requests()[1].headers.Get("authorization"), "Bearer fresh-access-token");
        // The retry differs in its token only. The items and their locks go out again unchanged.
        EXPECT_EQ(backend.http.requests()[1].BodyText(), backend.http.requests()[0].BodyText());
        EXPECT_EQ(result.status, 200);
        EXPECT_FALSE(result.error);
        ASSERT_TRUE(result.locks);
        EXPECT_EQ(result.locks->at("save"), "L1");
    }
    {
        // Still expired after the refresh: reported, not tried a third time.
        backend.http.ClearResponses();
        backend.http.ClearRequests();
        // Queued once but served to both sends, so the renewed token is turned down as well.
        backend.http.Respond(kBatchUrl, FakeHttpClient::Answer(401, expired));
        const auto result = Post({{"save", "envelope", std::nullopt}});
        // The counter runs on through the three blocks: 1 after the first, 2 here, and still 2
        // after the last, which proves that no renewal took place there.
        EXPECT_EQ(backend.refreshes, 2);
        EXPECT_EQ(backend.http.requests().size(), 2u);
        EXPECT_EQ(result.status, 401);
        EXPECT_TRUE(result.error);
    }
    {
        // Another refusal is no expiry: no renewal.
        backend.http.ClearResponses();
        backend.http.ClearRequests();
        backend.http.Respond(kBatchUrl, FakeHttpClient::Answer(401, R"({"code":10001,"message":"invalid access token"})"));
        const auto result = Post({{"save", "envelope", std::nullopt}});
        EXPECT_EQ(backend.refreshes, 2);
        EXPECT_EQ(backend.http.requests().size(), 1u);
        EXPECT_TRUE(result.error);
    }
}

TEST_F(CloudSaveRestTest, NoConnectionIsAnErrorByCategory) {
    backend.http.SetOffline(true);
    const auto result = Post({{"save", "v", std::nullopt}});
    // No answer arrived, so there is no HTTP status to report and the field stays 0. The error
    // text starts with the category instead.
    EXPECT_EQ(result.status, 0);
    EXPECT_FALSE(result.conflict);
    EXPECT_FALSE(result.locks);
    ASSERT_TRUE(result.error);
    EXPECT_EQ(result.error->rfind("ConnectionFailed ", 0), 0u) << *result.error;
}

TEST_F(CloudSaveRestTest, CancellingTheWaitEndsWithCancellation) {
    // Fifty frames of delay against three steps before the cancel, so the request is certainly
    // still waiting when the token fires.
    backend.http.SetLatencyFrames(50);
    backend.http.Respond(kBatchUrl, FakeHttpClient::Answer(200, R"({"results":[]})"));
    task::CancellationTokenSource cts;
    auto post = CloudSaveRest(backend).PostBatchAsync({{"save", "v", std::nullopt}}, cts.Token());
    loop.Step(3, 0.1);
    cts.Cancel();
    ASSERT_TRUE(Finish(post));
    EXPECT_TRUE(post.IsCanceled());
    // Cancellation is the one ending here that is not turned into a result: reading it throws.
    EXPECT_THROW(post.Result(), task::OperationCanceledException);
}

TEST(CloudSaveRestTruncate, CutsAtTwoHundredCharactersWithAnEllipsis) {
    EXPECT_EQ(CloudSaveRest::Truncate(std::string(200, 'a')), std::string(200, 'a'));
    // The limit applies to the text that is kept, and the ellipsis comes on top: 201 characters
    // become 200 plus the mark.
    EXPECT_EQ(CloudSaveRest::Truncate(std::string(201, 'a')), std::string(200, 'a') + "\u2026");
    EXPECT_EQ(CloudSaveRest::Truncate(""), "");
}

// ---- deletion of every cloud copy

class CloudSaveOpsTest : public CloudSaveRestTest {
protected:
    // The cap limits how long the deletion is waited for, and the token can end the wait sooner.
    // Either way the answer is false.
    task::Task<bool> Delete(int64_t capMs, task::CancellationToken token = task::CancellationToken::None()) {
        return CloudSaveOps(backend, &loop).DeleteAllCopiesAsync(capMs, token);
    }
    // Whole frames of 100 ms: 3500 gives 35, and a remainder under 100 would be dropped.
    void StepMs(int ms) { loop.Step(ms / 100, 0.1); }
};

TEST_F(CloudSaveOpsTest, ConfirmedDeletionWithinTheCapIsDone) {
    auto deleted = Delete(3000);
    StepMs(1000);
    EXPECT_FALSE(deleted.IsCompleted());
    EXPECT_EQ(backend.deletions, 1);
    // The test completes the backend's deletion itself, which lets it place the answer before or
    // after the cap.
    backend.deletion.TrySetResult();
    ASSERT_TRUE(Finish(deleted));
    EXPECT_TRUE(deleted.Result());
}

// The callers take true as "every cloud copy is gone": a boot would clear the
// pending hard reset and leave the old copies in the cloud.
TEST_F(CloudSaveOpsTest, DeletionTheBackendRefusesIsNotDone) {
    // Lines are counted before and after, because other tests in the same process may have logged
    // the same text.
    const int failedBefore = testsupport::LogLinesWith("delete of the cloud copies failed");
    auto deleted = Delete(3000);
    StepMs(500);
    backend.deletion.TrySetException(
        std::make_exception_ptr(platform::cloud::CloudException(6, "service unavailable")));
    ASSERT_TRUE(Finish(deleted));
    EXPECT_FALSE(deleted.Result());
    EXPECT_EQ(testsupport::LogLinesWith("delete of the cloud copies failed"), failedBefore + 1);
}

TEST_F(CloudSaveOpsTest, DeletionAnsweringAfterTheCapIsNotDone) {
    const int lateBefore = testsupport::LogLinesWith("did not finish within 3000ms");
    auto deleted = Delete(3000);
    StepMs(3500);
    // At 3.5 seconds the wait of 3 seconds is already over, so this success comes too late to turn
    // the result into true.
    backend.deletion.TrySetResult();
    ASSERT_TRUE(Finish(deleted));
    EXPECT_FALSE(deleted.Result());
    EXPECT_EQ(testsupport::LogLinesWith("did not finish within 3000ms"), lateBefore + 1);
}

// Unlike a cancelled post, which throws when its result is read, a cancelled deletion ends
// normally with false, so callers have a single value to test.
TEST_F(CloudSaveOpsTest, CancelledWaitIsNotDoneAndNeverThrows) {
    task::CancellationTokenSource cts;
    auto deleted = Delete(3000, cts.Token());
    StepMs(500);
    cts.Cancel();
    ASSERT_TRUE(Finish(deleted));
    EXPECT_FALSE(deleted.Result());
}

} // namespace
