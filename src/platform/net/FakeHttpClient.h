#pragma once
#include "platform/core/FrameLoop.h"
#include "platform/net/IHttpClient.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::net {

// A scripted network for tests of code that talks HTTP. Answers come from
// the script on the frame loop, after a latency counted in frames, with the
// same callback rules as the real client. Nothing leaves the process.
class FakeHttpClient final : public IHttpClient {
public:
    explicit FakeHttpClient(FrameLoop& loop);
    ~FakeHttpClient() override;
    FakeHttpClient(const FakeHttpClient&) = delete;
    FakeHttpClient& operator=(const FakeHttpClient&) = delete;

    RequestHandle Send(HttpRequest request, HttpCallback callback) override;

    // Queues an answer for that method and URL. Requests take queued answers
    // in turn; the last one keeps answering. A URL without '?' also matches
    // requests to it that carry a query string, when no exact route exists.
    void Respond(HttpMethod method, const std::string& url, HttpResponse response);
    // Any method.
    void Respond(const std::string& url, HttpResponse response);
    // Shorthand for an answer with a status and a text body.
    static HttpResponse Answer(int status, std::string_view body = {});
    // Drops all scripted answers; unscripted requests get a 404.
    void ClearResponses();

    // Faults, decided when a request is sent.
    // Offline: every request fails with HttpError::ConnectionFailed.
    void SetOffline(bool offline) { offline_ = offline; }
    // Answers arrive this many frames after Send (1: the next frame).
    void SetLatencyFrames(int frames) { latencyFrames_ = frames < 1 ? 1 : frames; }
    // Every request is answered with this status and an empty body, until reset.
    void SetFailStatus(std::optional<int> status) { failStatus_ = status; }

    // Every request sent, in order, as it was sent.
    const std::vector<HttpRequest>& requests() const { return requests_; }
    // The last request sent to that URL (any query), or nullptr.
    const HttpRequest* LastRequestTo(const std::string& url) const;
    void ClearRequests() { requests_.clear(); }
    // Requests whose callback has not run yet.
    size_t pendingCount() const { return pending_.size(); }

private:
    struct Route {
        std::optional<HttpMethod> method;
        std::string url;
        std::deque<HttpResponse> answers;
    };
    struct Pending;

    HttpResponse Resolve(const HttpRequest& request);
    Route* FindRoute(const HttpRequest& request, bool exact);
    void Tick();
    void Finish(Pending& p, HttpResponse response);
    void Cancel(Pending& p);

    FrameLoop& loop_;
    FrameLoop::Handle tick_;
    std::vector<Route> routes_;
    std::vector<HttpRequest> requests_;
    std::vector<std::shared_ptr<Pending>> pending_;
    bool offline_ = false;
    int latencyFrames_ = 1;
    std::optional<int> failStatus_;
};

} // namespace platform::net
