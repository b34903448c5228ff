/*
 * Runs the curl-based HTTP client against a server on the loopback address and checks what arrives
 * on both sides. Send only queues work: answers come from later frames of the harness loop, so
 * tests drive it with Fetch, RunUntil or single steps. Cancelling and destroying the client are
 * the exceptions, as they answer at once. Throughout, a request gets one answer, and transport
 * failures are reported as an HttpError, separate from the HTTP status.
 */
#include "LoopbackServer.h"
#include "NetHarness.h"

#include "platform/core/Log.h"

#include "support/LogLines.h"

#include <gtest/gtest.h>

#include <mutex>

using namespace platform::net;
using nettest::Get;
using nettest::LoopbackServer;
using nettest::NetHarness;

namespace {

// Builds a request for methods that need more than the plain Get helper; the body defaults to
// empty.
HttpRequest Request(HttpMethod method, std::string url, std::string_view body = {}) {
    HttpRequest r;
    r.method = method;
    r.url = std::move(url);
    r.SetBody(body);
    return r;
}

} // namespace

TEST(CurlHttpClient, GetDeliversStatusHeadersAndBodyOnALaterFrame) {
    LoopbackServer server;
    NetHarness net;
    std::optional<HttpResponse> answer;
    int calls = 0;
    // The callback writes to locals by reference, so they have to live until the answer has come.
    // Copying the response into the optional keeps it for the checks after the callback returns.
    auto handle = net.client.Send(Get(server.Url("/bytes/10")), [&](const HttpResponse& r) {
        ++calls;
        answer = r;
    });
    EXPECT_EQ(calls, 0) << "the callback never runs inside Send";
    EXPECT_FALSE(handle.finished());
    // An ASSERT, because the checks below dereference the optional and would be undefined if no
    // answer had arrived.
    ASSERT_TRUE(net.RunUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(handle.finished());
    EXPECT_EQ(net.client.pendingCount(), 0u);
    EXPECT_EQ(answer->error, HttpError::None);
    EXPECT_TRUE(answer->ok());
    EXPECT_EQ(answer->BodyText(), LoopbackServer::Bytes(10));
    // The odd spellings are deliberate: header lookup ignores case, as HTTP field names do.
    EXPECT_EQ(answer->headers.Get("content-type"), "application/octet-stream");
    EXPECT_EQ(answer->headers.Get("CONTENT-LENGTH"), "10");
}

TEST(CurlHttpClient, PostSendsHeadersAndBodyAsGiven) {
    LoopbackServer server;
    NetHarness net;
    const std::string json = R"({"data":[{"key":"save","value":"{}"}]})";
    HttpRequest request = Request(HttpMethod::Post, server.Url("/echo"), json);
    request.headers.Add("Content-Type", "application/json");
    // Added in lower case and looked up on the server as "Authorization", so the check does not
    // depend on the spelling sent.
    request.headers.Add("authorization", "Bearer abc.def");
    HttpResponse r = net.Fetch(request);
    ASSERT_EQ(r.error, HttpError::None) << r.errorMessage;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.BodyText(), json);
    auto seen = server.last();
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.body, json);
    EXPECT_EQ(seen.header("Authorization"), "Bearer abc.def");
    EXPECT_EQ(seen.header("Content-Type"), "application/json");
}

TEST(CurlHttpClient, LargeUploadWithoutContentTypeArrivesWholeAndUntyped) {
    LoopbackServer server;
    NetHarness net;
    // Three mebibytes plus seven bytes is too much for one small buffer and not a round size, so a
    // lost or repeated tail would show in the comparison.
    const std::string big = LoopbackServer::Bytes(3 * 1024 * 1024 + 7);
    HttpResponse r = net.Fetch(Request(HttpMethod::Post, server.Url("/echo"), big));
    ASSERT_EQ(r.error, HttpError::None) << r.errorMessage;
    EXPECT_EQ(r.body.size(), big.size());
    auto seen = server.last();
    EXPECT_EQ(seen.body, big);
    // Left to itself, libcurl adds a form content type to a POST and may send "Expect:
    // 100-continue" ahead of a large body. Both must be absent, so the client has to suppress
    // them.
    EXPECT_EQ(seen.headers.count("Content-Type"), 0u) << "no form type guessed for raw bytes";
    EXPECT_EQ(seen.headers.count("Expect"), 0u);
}

TEST(CurlHttpClient, EveryMethodReachesTheServerAsItself) {
    LoopbackServer server;
    NetHarness net;
    struct Case {
        HttpMethod method;
        const char* body;
    };
    // DELETE appears with and without a body, and PUT also with an empty one, since the body must
    // not change which method is sent.
    const Case cases[] = {
        {HttpMethod::Get, ""},   {HttpMethod::Put, "put-body"}, {HttpMethod::Patch, "patch-body"},
        {HttpMethod::Delete, ""}, {HttpMethod::Delete, "delete-body"}, {HttpMethod::Put, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.method)) + " '" + c.body + "'");
        HttpResponse r = net.Fetch(Request(c.method, server.Url("/echo"), c.body));
        ASSERT_EQ(r.error, HttpError::None) << r.errorMessage;
        EXPECT_EQ(r.headers.Get("X-Seen-Method"), ToString(c.method));
        // The body is checked twice, once as the server received it and once as it was echoed, so
        // a failure shows which direction went wrong.
        EXPECT_EQ(server.last().body, c.body);
        EXPECT_EQ(r.BodyText(), c.body);
    }
}

TEST(CurlHttpClient, HeadReadsHeadersWithoutBody) {
    LoopbackServer server;
    NetHarness net;
    HttpResponse r = net.Fetch(Request(HttpMethod::Head, server.Url("/bytes/100")));
    ASSERT_EQ(r.error, HttpError::None) << r.errorMessage;
    EXPECT_EQ(r.status, 200);
    EXPECT_TRUE(r.body.empty());
    // The length describes the body a GET would return. None follows a HEAD, so the client must
    // finish without waiting for those 100 bytes.
    EXPECT_EQ(r.headers.Get("Content-Length"), "100");
}

TEST(CurlHttpClient, ErrorStatusesAreAnswersNotFailures) {
    LoopbackServer server;
    NetHarness net;
    for (int status : {201, 204, 400, 404, 409, 500, 503}) {
        SCOPED_TRACE(status);
        HttpResponse r = net.Fetch(Get(server.Url("/status/" + std::to_string(status))));
        EXPECT_EQ(r.error, HttpError::None) << r.errorMessage;
        EXPECT_EQ(r.status, status);
        // Among these codes only 201 and 204 are ok. A 404 or 500 is still a complete answer with
        // error None, so callers have to check ok() or the status as well as the error.
        EXPECT_EQ(r.ok(), status < 300);
        // HTTP allows no body with 204, so there is no text to compare.
        if (status != 204) {
            EXPECT_EQ(r.BodyText(), "status " + std::to_string(status));
        }
    }
}

TEST(CurlHttpClient, SlowServerTimesOut) {
    LoopbackServer server;
    NetHarness net;
    HttpRequest request = Get(server.Url("/slow"));
    request.timeout = std::chrono::milliseconds(100);
    int calls = 0;
    HttpResponse r = net.Fetch(request, &calls);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(r.error, HttpError::Timeout) << r.errorMessage;
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.body.empty());
    // Ten milliseconds below the timeout leaves room for timer rounding while still proving that
    // the client really waited.
    EXPECT_GE(r.elapsed.count(), 90);
}

TEST(CurlHttpClient, CancelAnswersAtOnceAndNeverAgain) {
    LoopbackServer server;
    NetHarness net;
    std::vector<HttpError> calls;
    auto handle = net.client.Send(Get(server.Url("/slow")), [&](const HttpResponse& r) { calls.push_back(r.error); });
    // A few frames get the request going before it is cancelled; the next test covers a cancel
    // before the first frame.
    net.loop.Step(3);
    ASSERT_TRUE(calls.empty());
    // Clears earlier log lines so the count below sees only what Cancel itself writes.
    platform::Log::ClearRecent();
    handle.Cancel();
    ASSERT_EQ(calls, std::vector<HttpError>{HttpError::Cancelled}) << "the callback ran inside Cancel";
    EXPECT_EQ(testsupport::LogLinesWith("failed"), 0) << "its owner gave it up: no failure to warn of";
    EXPECT_TRUE(handle.finished());
    EXPECT_EQ(net.client.pendingCount(), 0u);
    // A second Cancel on a finished handle does nothing; the final size check would catch another
    // callback.
    handle.Cancel();

    // A second slow request outlives the first one's answer: by its end the
    // cancelled one would have been answered too.
    HttpResponse later = net.Fetch(Get(server.Url("/slow")));
    EXPECT_EQ(later.BodyText(), "late");
    EXPECT_EQ(calls.size(), 1u);
}

TEST(CurlHttpClient, CancelBeforeTheFirstFrameAndAfterTheEnd) {
    LoopbackServer server;
    NetHarness net;
    int cancelledCalls = 0;
    auto early = net.client.Send(Get(server.Url("/bytes/5")), [&](const HttpResponse& r) {
        ++cancelledCalls;
        EXPECT_EQ(r.error, HttpError::Cancelled);
    });
    // No frame has run since Send, so the request is dropped before the loop has touched it, and
    // its callback still gets its one Cancelled answer.
    early.Cancel();
    EXPECT_EQ(cancelledCalls, 1);

    std::optional<HttpResponse> done;
    auto finished = net.client.Send(Get(server.Url("/bytes/5")), [&](const HttpResponse& r) { done = r; });
    ASSERT_TRUE(net.RunUntil([&] { return done.has_value(); }));
    // Cancelling after the answer must not call back again. A second call would overwrite done
    // with Cancelled, which the next check would notice.
    finished.Cancel();
    EXPECT_EQ(done->error, HttpError::None);
    net.loop.Step(2);
    EXPECT_EQ(cancelledCalls, 1);
}

TEST(CurlHttpClient, DestroyingTheClientCancelsWhatIsInFlight) {
    LoopbackServer server;
    std::vector<HttpError> calls;
    // The handle and the vector are declared outside the block because both must outlive the
    // client: its destruction runs the callback, which writes to the vector.
    RequestHandle handle;
    {
        NetHarness net;
        handle = net.client.Send(Get(server.Url("/slow")), [&](const HttpResponse& r) { calls.push_back(r.error); });
        net.loop.Step(2);
    }
    EXPECT_EQ(calls, std::vector<HttpError>{HttpError::Cancelled});
    EXPECT_TRUE(handle.finished());
    handle.Cancel(); // the client is gone; the handle must not reach for it
    EXPECT_EQ(calls.size(), 1u);
}

TEST(CurlHttpClient, CallbackMaySendTheNextRequest) {
    LoopbackServer server;
    NetHarness net;
    std::vector<std::string> bodies;
    net.client.Send(Get(server.Url("/bytes/3")), [&](const HttpResponse& first) {
        bodies.push_back(first.BodyText());
        // Send is called while the client is still delivering the first answer, so delivery must
        // tolerate the set of pending requests changing under it. The captured objects belong to
        // the test body, which waits for both answers.
        net.client.Send(Get(server.Url("/bytes/4")), [&](const HttpResponse& second) { bodies.push_back(second.BodyText()); });
    });
    ASSERT_TRUE(net.RunUntil([&] { return bodies.size() == 2; }));
    EXPECT_EQ(bodies, (std::vector<std::string>{"abc", "abcd"}));
}

TEST(CurlHttpClient, AnswersOverTheLimitFailAsTooLarge) {
    LoopbackServer server;
    struct Case {
        const char* path;
        // When set, this limit replaces the client's own for one request; nullopt leaves the
        // client limit in force.
        std::optional<int64_t> requestLimit;
        int64_t clientLimit;
        HttpError expected;
    };
    // 1 << 20 is 1048576, well above every size here, so in those rows only the request limit can
    // trigger. The limit is inclusive: 1000 bytes pass a limit of 1000, while 5000 do not.
    const Case cases[] = {
        {"/bytes/5000", 1000, 1 << 20, HttpError::TooLarge},     // announced length over the limit
        {"/chunked/200000", 50000, 1 << 20, HttpError::TooLarge}, // no length: stopped while reading
        {"/bytes/1000", 1000, 1 << 20, HttpError::None},          // exactly the limit is fine
        {"/chunked/200000", std::nullopt, 1000, HttpError::TooLarge}, // the client's own limit
        {"/bytes/200000", std::nullopt, 1 << 20, HttpError::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        CurlHttpOptions options;
        options.maxResponseBytes = c.clientLimit;
        // The options are passed in at construction, so each case builds its own client; the
        // server is shared.
        NetHarness net(options);
        HttpRequest request = Get(server.Url(c.path));
        request.maxResponseBytes = c.requestLimit;
        HttpResponse r = net.Fetch(request);
        EXPECT_EQ(r.error, c.expected) << r.errorMessage;
        if (c.expected == HttpError::TooLarge) {
            // Bytes received before the limit was hit are not handed out, so a caller cannot
            // mistake a cut-off body for a whole one.
            EXPECT_TRUE(r.body.empty());
        }
    }
}

TEST(CurlHttpClient, RefusedConnectionFails) {
    nettest::RefusingPort closed;
    NetHarness net;
    HttpResponse r = net.Fetch(Get("http://127.0.0.1:" + std::to_string(closed.port()) + "/x"));
    EXPECT_EQ(r.error, HttpError::ConnectionFailed);
    // No HTTP answer was ever received, so the status stays 0 and only the error and its message
    // tell what happened.
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.errorMessage.empty());
}

TEST(CurlHttpClient, ProgressRisesToTheFullSizeBeforeTheAnswer) {
    LoopbackServer server;
    NetHarness net;
    // 614400 bytes, large enough that the body need not arrive in a single piece.
    const size_t size = 600 * 1024;
    for (const char* path : {"/bytes/", "/chunked/"}) {
        SCOPED_TRACE(path);
        // The first path announces its length and the second is chunked, which decides whether a
        // total can be reported.
        const bool announced = std::string(path) == "/bytes/";
        std::vector<std::pair<int64_t, std::optional<int64_t>>> reports;
        bool answered = false;
        HttpRequest request = Get(server.Url(path + std::to_string(size)));
        request.onProgress = [&](int64_t received, std::optional<int64_t> total) {
            EXPECT_FALSE(answered) << "progress after the answer";
            reports.emplace_back(received, total);
        };
        net.client.Send(request, [&](const HttpResponse& r) {
            answered = true;
            EXPECT_EQ(r.body.size(), size);
        });
        ASSERT_TRUE(net.RunUntil([&] { return answered; }));
        ASSERT_FALSE(reports.empty());
        // Each report must be strictly larger than the one before, so a repeated count fails just
        // as a falling one does. A single report passes, because the loop then has nothing to
        // compare.
        for (size_t i = 1; i < reports.size(); ++i) EXPECT_GT(reports[i].first, reports[i - 1].first);
        EXPECT_EQ(reports.back().first, static_cast<int64_t>(size));
        for (const auto& report : reports) {
            // With no announced length the total stays empty in every report, even the last, so
            // progress displays must cope with an unknown total.
            EXPECT_EQ(report.second, announced ? std::optional<int64_t>(size) : std::nullopt);
        }
    }
}

TEST(CurlHttpClient, RedirectsAreFollowedOnlyWhenAskedAndOnlySoFar) {
    LoopbackServer server;
    NetHarness net;
    HttpResponse followed = net.Fetch(Get(server.Url("/redirect")));
    EXPECT_EQ(followed.error, HttpError::None);
    EXPECT_EQ(followed.status, 200);
    EXPECT_EQ(followed.headers.Get("X-Seen-Method"), "GET");
    // The redirect answer carried a Location field and the final one does not, so headers have to
    // be reset for each hop instead of piling up.
    EXPECT_FALSE(followed.headers.Has("Location")) << "only the last answer's fields are kept";

    HttpRequest stay = Get(server.Url("/redirect"));
    stay.followRedirects = false;
    HttpResponse notFollowed = net.Fetch(stay);
    // With following turned off the 302 is delivered as the answer, and its Location is there for
    // the caller to act on.
    EXPECT_EQ(notFollowed.status, 302);
    EXPECT_EQ(notFollowed.headers.Get("location"), "/echo");

    HttpResponse loop = net.Fetch(Get(server.Url("/loop")));
    // The redirect chain has no end of its own, so the client must cap the number of hops.
    // Reaching the cap is an error, not a last 302 answer.
    EXPECT_EQ(loop.error, HttpError::Other) << "an endless redirect chain ends";
}

TEST(CurlHttpClient, SpeaksOnlyHttpAndHttps) {
    LoopbackServer server;
    NetHarness net;
    // The first three addresses name another protocol directly. The last starts as plain HTTP and
    // changes only through the redirect, so the restriction must hold for followed addresses as
    // well as for the first one.
    const std::string urls[] = {
        "file:///etc/hostname",
        "ftp://127.0.0.1:" + std::to_string(server.port()) + "/",
        "dict://127.0.0.1:" + std::to_string(server.port()) + "/",
        server.Url("/to-file"), // a redirect may not switch to another protocol either
    };
    for (const auto& url : urls) {
        SCOPED_TRACE(url);
        HttpResponse r = net.Fetch(Get(url));
        // Only the fact of failure is checked, as the exact error may differ between the cases.
        EXPECT_NE(r.error, HttpError::None);
        EXPECT_TRUE(r.body.empty());
    }
}

TEST(CurlHttpClient, RefusedRequestsStillAnswerOnALaterFrame) {
    LoopbackServer server;
    NetHarness net;
    HttpRequest injected = Get(server.Url("/echo"));
    // The line break inside the value would end the header and start a second one, so the request
    // has to be refused whole. The next request fails for its name, since a field name may not
    // contain a space.
    injected.headers.Add("X-Note", "a\r\nX-Injected: 1");
    HttpRequest badName = Get(server.Url("/echo"));
    badName.headers.Add("Bad Name", "v");
    for (const HttpRequest& request : {injected, badName, Get("")}) {
        SCOPED_TRACE(request.url);
        int calls = 0;
        std::optional<HttpResponse> r;
        net.client.Send(request, [&](const HttpResponse& answer) {
            ++calls;
            r = answer;
        });
        EXPECT_EQ(calls, 0);
        // One frame is enough because no network is involved. Even a request refused at once keeps
        // the rule that callbacks do not run inside Send, so callers need no special path for it.
        net.loop.Step(1);
        ASSERT_EQ(calls, 1);
        EXPECT_EQ(r->error, HttpError::Other);
    }
    // The server has recorded no request at all, so the refusal came before anything was sent.
    EXPECT_TRUE(server.last().method.empty()) << "nothing reached the server";
}

namespace {

// Collects log lines in memory so a test can search them afterwards. The mutex guards the list in
// case lines are written from more than one thread.
class CapturingSink final : public platform::ILogSink {
public:
    void Write(platform::LogLevel, std::string_view line) override {
        std::lock_guard lock(mutex);
        // The view is turned into a string of its own, because the text behind it need not outlive
        // this call.
        lines.emplace_back(line);
    }
    std::mutex mutex;
    std::vector<std::string> lines;
};

} // namespace

TEST(CurlHttpClient, LogsMethodPathAndStatusButNoSecrets) {
    LoopbackServer server;
    NetHarness net;
    // The test keeps its own shared pointer, so the collected lines can still be read after the
    // sink has been removed.
    auto sink = std::make_shared<CapturingSink>();
    platform::Log::AddSink(sink);
    // Each marker string is unique and sits in a different place: query, body or header. A leak
    // therefore shows which part of the request was logged.
    HttpRequest request = Request(HttpMethod::Post, server.Url("/echo?access_token=q-secret-1"), "body-secret-2");
    request.headers.Add("Authorization", "Bearer header-secret-3");
    HttpResponse ok = net.Fetch(request);
    HttpRequest slow = Get(server.Url("/slow?sig=q-secret-4"));
    // The short timeout forces the failure path, whose log lines must leave out the query just as
    // those of a successful request do.
    slow.timeout = std::chrono::milliseconds(50);
    HttpResponse failed = net.Fetch(slow);
    // Removed before the lines are read, so the loop below goes through the list without taking
    // the lock.
    platform::Log::RemoveSink(sink);

    EXPECT_EQ(ok.status, 200);
    EXPECT_EQ(failed.error, HttpError::Timeout);
    std::string all;
    for (const auto& line : sink->lines) all += line + "\n";
    // The address is expected up to the path only. The search for the markers below confirms that
    // the query after it was dropped.
    EXPECT_NE(all.find("POST " + server.Url("/echo")), std::string::npos) << all;
    EXPECT_NE(all.find("200"), std::string::npos) << all;
    EXPECT_NE(all.find("GET " + server.Url("/slow")), std::string::npos) << all;
    for (const char* secret : {"q-secret-1", "body-secret-2", "header-secret-3", "q-secret-4"})
        EXPECT_EQ(all.find(secret), std::string::npos) << secret << " leaked into\n" << all;
}
