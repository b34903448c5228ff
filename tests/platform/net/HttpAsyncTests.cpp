/*
 * Checks the bridge from callback-based sending to awaitable tasks. Frames drive completion: the
 * fake client answers as the loop is stepped, which lets the waiting coroutine go on. The tests
 * separate two endings: a cancelled token cancels the task, while a failed or abandoned exchange
 * completes it with an HttpResponse whose error says why.
 */
#include "platform/core/FrameLoop.h"
#include "platform/net/FakeHttpClient.h"
#include "platform/net/HttpAsync.h"
#include "platform/task/CancellationTokenSource.h"

#include <gtest/gtest.h>

#include <memory>

using namespace platform::net;
using platform::FrameLoop;

namespace {

HttpRequest To(const std::string& url) {
    HttpRequest r;
    r.url = url;
    return r;
}

// What game code does with it: await the answer inside a coroutine.
task::Task<int> StatusOf(IHttpClient& client, std::string url, task::CancellationToken token) {
    // url and token are taken by value so that they live in the coroutine's frame across the
    // suspension; client is only a reference and has to outlive the wait.
    HttpResponse r = co_await SendAsync(client, To(url), token);
    co_return r.status;
}

} // namespace

TEST(HttpAsync, AwaitsTheAnswerOnTheFrameLoop) {
    FrameLoop loop;
    FakeHttpClient client(loop);
    client.Respond("https://api.test/x", FakeHttpClient::Answer(201, "made"));
    client.SetLatencyFrames(3);
    task::Task<int> status = StatusOf(client, "https://api.test/x", {});
    loop.Step(2);
    EXPECT_FALSE(status.IsCompleted());
    loop.Step(1);
    ASSERT_TRUE(status.IsCompletedSuccessfully());
    EXPECT_EQ(status.Result(), 201);

    client.SetOffline(true);
    auto failed = SendAsync(client, To("https://api.test/x"));
    loop.Step(3);
    ASSERT_TRUE(failed.IsCompletedSuccessfully()) << "a failed exchange is an answer, not an exception";
    EXPECT_EQ(failed.Result().error, HttpError::ConnectionFailed);
}

TEST(HttpAsync, TokenCancelsTheRequestAndTheTask) {
    FrameLoop loop;
    FakeHttpClient client(loop);
    client.SetLatencyFrames(10);
    task::CancellationTokenSource cts;
    task::Task<int> status = StatusOf(client, "https://api.test/slow", cts.Token());
    loop.Step(2);
    ASSERT_EQ(client.pendingCount(), 1u);
    cts.Cancel();
    // Cancel ends the task at once: no frame is stepped between it and these checks, and the
    // answer is still eight frames away.
    EXPECT_TRUE(status.IsCanceled());
    EXPECT_EQ(client.pendingCount(), 0u) << "the request itself was stopped";
}

TEST(HttpAsync, CancelledTokenSendsNothing) {
    FrameLoop loop;
    FakeHttpClient client(loop);
    task::CancellationTokenSource cts;
    cts.Cancel();
    auto t = SendAsync(client, To("https://api.test/x"), cts.Token());
    EXPECT_TRUE(t.IsCanceled());
    EXPECT_TRUE(client.requests().empty());
}

TEST(HttpAsync, LosingTheClientEndsWithACancelledAnswer) {
    FrameLoop loop;
    auto client = std::make_unique<FakeHttpClient>(loop);
    task::CancellationTokenSource cts;
    auto t = SendAsync(*client, To("https://api.test/x"), cts.Token());
    // Destroying the client answers the pending request with Cancelled. The token is not cancelled
    // at this point, so the task completes successfully instead of being cancelled.
    client.reset();
    ASSERT_TRUE(t.IsCompletedSuccessfully());
    EXPECT_EQ(t.Result().error, HttpError::Cancelled);
    cts.Cancel(); // the registration went with the request
    EXPECT_TRUE(t.IsCompletedSuccessfully());
}
