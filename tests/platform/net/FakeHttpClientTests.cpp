/*
 * Checks the scripted HTTP client that stands in for the network: answers are registered per URL,
 * with or without a method, and handed to callbacks as the frame loop is stepped. Nothing here
 * waits on real time, so a test decides on which frame an answer arrives. Latency, faults, size
 * limits and cancellation are layered over the same script, and the tests pin what the callback
 * then receives.
 */
#include "platform/core/FrameLoop.h"
#include "platform/net/FakeHttpClient.h"

#include <gtest/gtest.h>

using namespace platform::net;
using platform::FrameLoop;

namespace {

struct FakeNet {
    FrameLoop loop;
    FakeHttpClient client{loop};
    std::vector<HttpResponse> answers;

    RequestHandle Send(HttpMethod method, const std::string& url, std::string_view body = {}) {
        HttpRequest r;
        r.method = method;
        r.url = url;
        r.SetBody(body);
        return client.Send(r, [this](const HttpResponse& a) { answers.push_back(a); });
    }
    HttpResponse SendAndStep(HttpMethod method, const std::string& url) {
        size_t before = answers.size();
        Send(method, url);
        loop.Step(1);
        EXPECT_EQ(answers.size(), before + 1);
        // EXPECT_EQ does not end the function, so a missing answer still reaches this line, where
        // back() on an empty vector would be undefined.
        return answers.empty() ? HttpResponse{} : answers.back();
    }
};

} // namespace

TEST(FakeHttpClient, AnswersFromTheScriptByMethodAndUrl) {
    FakeNet net;
    const std::string url = "https://api.test/v1/items";
    net.client.Respond(HttpMethod::Get, url, FakeHttpClient::Answer(200, "list"));
    // Without a method, the answer serves methods that have no script of their own: below, Get
    // still yields "list" while Post gets 405.
    net.client.Respond(url, FakeHttpClient::Answer(405, "any other method"));

    EXPECT_EQ(net.SendAndStep(HttpMethod::Get, url).BodyText(), "list");
    EXPECT_EQ(net.SendAndStep(HttpMethod::Get, url + "?page=2").BodyText(), "list") << "the query falls back to the bare URL";
    EXPECT_EQ(net.SendAndStep(HttpMethod::Post, url).status, 405);
    HttpResponse unscripted = net.SendAndStep(HttpMethod::Get, "https://api.test/other");
    // An unscripted URL is still a completed exchange: status 404 with HttpError::None, not a
    // transport error.
    EXPECT_EQ(unscripted.status, 404);
    EXPECT_EQ(unscripted.error, HttpError::None);
}

TEST(FakeHttpClient, QueuedAnswersComeInTurnAndTheLastOneStays) {
    FakeNet net;
    const std::string url = "https://api.test/save";
    net.client.Respond(HttpMethod::Post, url, FakeHttpClient::Answer(500));
    net.client.Respond(HttpMethod::Post, url, FakeHttpClient::Answer(409));
    net.client.Respond(HttpMethod::Post, url, FakeHttpClient::Answer(200));
    std::vector<int> statuses;
    // Five sends meet three queued answers: the first two are used up, the third serves sends
    // three to five.
    for (int i = 0; i < 5; ++i) statuses.push_back(net.SendAndStep(HttpMethod::Post, url).status);
    EXPECT_EQ(statuses, (std::vector<int>{500, 409, 200, 200, 200}));
}

TEST(FakeHttpClient, RecordsRequestsAsSent) {
    FakeNet net;
    HttpRequest r;
    r.method = HttpMethod::Post;
    r.url = "https://api.test/v1/data/projects/p/players/u/item-batch?x=1";
    r.headers.Add("authorization", "Bearer t");
    r.SetBody("{}");
    // A null callback is accepted, and no frame is stepped in this test: requests are recorded by
    // Send itself, not on delivery.
    net.client.Send(r, nullptr);
    net.Send(HttpMethod::Get, "https://api.test/other");
    ASSERT_EQ(net.client.requests().size(), 2u);
    EXPECT_EQ(net.client.requests()[0].headers.Get("Authorization"), "Bearer t");
    // The lookup leaves out ?x=1, yet finds the request that was sent with it.
    const HttpRequest* last = net.client.LastRequestTo("https://api.test/v1/data/projects/p/players/u/item-batch");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->BodyText(), "{}");
    EXPECT_EQ(last->method, HttpMethod::Post);
    EXPECT_EQ(net.client.LastRequestTo("https://api.test/none"), nullptr);
}

TEST(FakeHttpClient, LatencyDelaysTheAnswerAndTricklesProgress) {
    FakeNet net;
    const std::string url = "https://cdn.test/bundle";
    net.client.Respond(url, FakeHttpClient::Answer(200, std::string(1000, 'x')));
    // With 1000 bytes spread over 4 frames, progress grows by 250 a frame: 250, 500, 750, 1000.
    net.client.SetLatencyFrames(4);
    std::vector<int64_t> received;
    HttpRequest r;
    r.url = url;
    r.onProgress = [&](int64_t got, std::optional<int64_t> total) {
        EXPECT_EQ(total, std::optional<int64_t>(1000));
        received.push_back(got);
    };
    bool answered = false;
    net.client.Send(r, [&](const HttpResponse& a) {
        answered = true;
        EXPECT_EQ(a.body.size(), 1000u);
        EXPECT_EQ(received.back(), 1000) << "full progress comes before the answer";
    });
    net.loop.Step(3);
    EXPECT_FALSE(answered);
    EXPECT_EQ(net.client.pendingCount(), 1u);
    net.loop.Step(1);
    EXPECT_TRUE(answered);
    EXPECT_EQ(received, (std::vector<int64_t>{250, 500, 750, 1000}));
}

TEST(FakeHttpClient, FaultsOverrideTheScriptUntilCleared) {
    FakeNet net;
    const std::string url = "https://api.test/ping";
    net.client.Respond(url, FakeHttpClient::Answer(200, "pong"));

    // Each fault is cleared before the next step, so a result can come from one fault alone; the
    // final request shows that the script survived both.
    net.client.SetOffline(true);
    HttpResponse offline = net.SendAndStep(HttpMethod::Get, url);
    EXPECT_EQ(offline.error, HttpError::ConnectionFailed);
    EXPECT_EQ(offline.status, 0);
    net.client.SetOffline(false);

    net.client.SetFailStatus(503);
    HttpResponse failing = net.SendAndStep(HttpMethod::Get, url);
    EXPECT_EQ(failing.status, 503);
    EXPECT_TRUE(failing.body.empty());
    net.client.SetFailStatus(std::nullopt);

    EXPECT_EQ(net.SendAndStep(HttpMethod::Get, url).BodyText(), "pong");
}

TEST(FakeHttpClient, ScriptedFailuresAndSizeLimitsReachTheCaller) {
    FakeNet net;
    HttpResponse timeout;
    timeout.error = HttpError::Timeout;
    // A response that carries an error loses its body on the way to the caller.
    timeout.SetBody("ignored");
    net.client.Respond("https://api.test/t", timeout);
    net.client.Respond("https://cdn.test/big", FakeHttpClient::Answer(200, std::string(64, 'b')));

    HttpResponse timedOut = net.SendAndStep(HttpMethod::Get, "https://api.test/t");
    EXPECT_EQ(timedOut.error, HttpError::Timeout);
    EXPECT_TRUE(timedOut.body.empty());

    HttpRequest limited;
    limited.url = "https://cdn.test/big";
    // One byte under the 64-byte body, the smallest excess that must trip the limit.
    limited.maxResponseBytes = 63;
    std::optional<HttpResponse> tooLarge;
    net.client.Send(limited, [&](const HttpResponse& a) { tooLarge = a; });
    net.loop.Step(1);
    ASSERT_TRUE(tooLarge);
    EXPECT_EQ(tooLarge->error, HttpError::TooLarge);
}

TEST(FakeHttpClient, CancelAndDestructionAnswerOnceWithCancelled) {
    std::vector<HttpError> errors;
    // Declared outside the block, like errors, because destroying net still runs a callback and
    // this handle is used after its client is gone.
    RequestHandle survivor;
    {
        FakeNet net;
        net.client.SetLatencyFrames(10);
        HttpRequest r;
        r.url = "https://api.test/a";
        auto handle = net.client.Send(r, [&](const HttpResponse& a) { errors.push_back(a.error); });
        survivor = net.client.Send(r, [&](const HttpResponse& a) { errors.push_back(a.error); });
        net.loop.Step(2);
        handle.Cancel();
        // Cancel runs the callback before it returns; no step lies between.
        EXPECT_EQ(errors, std::vector<HttpError>{HttpError::Cancelled});
        EXPECT_TRUE(handle.finished());
        handle.Cancel();
        // Twenty frames go well past the latency of ten, so a cancelled request that was still
        // queued would show up here as an extra answer.
        net.loop.Step(20);
        EXPECT_EQ(errors.size(), 2u) << "the other one was answered normally";
        EXPECT_EQ(errors.back(), HttpError::None);

        // Still in flight when the block ends, so its answer comes from the client's destruction.
        net.client.Send(r, [&](const HttpResponse& a) { errors.push_back(a.error); });
    }
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors.back(), HttpError::Cancelled) << "destroying the client cancels what is in flight";
    survivor.Cancel();
    EXPECT_EQ(errors.size(), 3u);
}

TEST(FakeHttpClient, RequestSentFromACallbackWaitsForItsOwnFrame) {
    FakeNet net;
    std::vector<int64_t> answeredOnFrame;
    HttpRequest r;
    r.url = "https://api.test/chain";
    // The callback sends r again while frame 1 is being run. The new request is answered on frame
    // 2, not within the same frame, so a callback that keeps resending cannot hold the loop inside
    // one step.
    net.client.Send(r, [&](const HttpResponse&) {
        answeredOnFrame.push_back(net.loop.frameCount());
        net.client.Send(r, [&](const HttpResponse&) { answeredOnFrame.push_back(net.loop.frameCount()); });
    });
    net.loop.Step(2);
    EXPECT_EQ(answeredOnFrame, (std::vector<int64_t>{1, 2}));
}
