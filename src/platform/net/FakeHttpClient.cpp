/*
 * Plays an HTTP client from scripted answers, without a network. Send records the request and
 * picks its answer at once, so later changes to the script don't affect it; Tick delivers that
 * answer some frames later. Delivery and cancellation both end in Finish, which settles the state
 * and runs the callback last, since the callback may send again.
 */
#include "platform/net/FakeHttpClient.h"

#include <algorithm>
#include <chrono>

namespace platform::net {

// A request on its way, holding the answer already chosen for it and the latency in force when it
// was sent.
struct FakeHttpClient::Pending final : RequestHandle::Target {
    FakeHttpClient* owner = nullptr;
    HttpRequest request;
    HttpCallback callback;
    HttpResponse response;
    int64_t sentFrame = 0;
    int latencyFrames = 1;
    double sentTime = 0;
    int64_t reportedBytes = 0;
    bool done = false;

    void Cancel() override {
        if (owner) owner->Cancel(*this);
    }
    bool finished() const override { return done; }
};

namespace {
// Cuts at the first '?' or '#'; without either, the whole URL is returned.
std::string WithoutQuery(const std::string& url) { return url.substr(0, url.find_first_of("?#")); }
} // namespace

FakeHttpClient::FakeHttpClient(FrameLoop& loop) : loop_(loop) {
    tick_ = loop_.Add(FramePhase::Early, [this] { Tick(); });
}

FakeHttpClient::~FakeHttpClient() {
    tick_.Reset();
    // Each Cancel removes one entry before its callback runs, and a request sent by that callback
    // is cancelled in a later round.
    while (!pending_.empty()) {
        auto p = pending_.front();
        Cancel(*p);
    }
}

HttpResponse FakeHttpClient::Answer(int status, std::string_view body) {
    HttpResponse r;
    r.status = status;
    r.SetBody(body);
    return r;
}

// Repeated calls for the same method and URL queue further answers on one route, handed out in
// order.
void FakeHttpClient::Respond(HttpMethod method, const std::string& url, HttpResponse response) {
    auto it = std::find_if(routes_.begin(), routes_.end(),
                           [&](const Route& r) { return r.method == method && r.url == url; });
    if (it == routes_.end()) it = routes_.insert(routes_.end(), Route{method, url, {}});
    it->answers.push_back(std::move(response));
}

// Kept as a route of its own with no method, which FindRoute uses only when no route names the
// request's method.
void FakeHttpClient::Respond(const std::string& url, HttpResponse response) {
    auto it = std::find_if(routes_.begin(), routes_.end(), [&](const Route& r) { return !r.method && r.url == url; });
    if (it == routes_.end()) it = routes_.insert(routes_.end(), Route{std::nullopt, url, {}});
    it->answers.push_back(std::move(response));
}

void FakeHttpClient::ClearResponses() { routes_.clear(); }

// Searches from the newest back and ignores the query on both sides: asking for "/a" also finds
// "/a?x=1".
const HttpRequest* FakeHttpClient::LastRequestTo(const std::string& url) const {
    const std::string wanted = WithoutQuery(url);
    for (auto it = requests_.rbegin(); it != requests_.rend(); ++it)
        if (WithoutQuery(it->url) == wanted) return &*it;
    return nullptr;
}

// The exact pass compares the full URL, the other one strips the request's query: "/a?x=1" looks
// for a route of that name, then for "/a". A route scripted with a query therefore matches only
// exactly.
FakeHttpClient::Route* FakeHttpClient::FindRoute(const HttpRequest& request, bool exact) {
    const std::string url = exact ? request.url : WithoutQuery(request.url);
    // A route for the method wins over one for any method.
    Route* anyMethod = nullptr;
    for (auto& route : routes_) {
        if (route.url != url || route.answers.empty()) continue;
        if (route.method == request.method) return &route;
        if (!route.method && !anyMethod) anyMethod = &route;
    }
    return anyMethod;
}

HttpResponse FakeHttpClient::Resolve(const HttpRequest& request) {
    // Offline wins over a forced status, and both win over the routes. Neither uses up a scripted
    // answer.
    if (offline_) {
        HttpResponse r;
        r.error = HttpError::ConnectionFailed;
        r.errorMessage = "offline";
        return r;
    }
    if (failStatus_) return Answer(*failStatus_);
    Route* route = FindRoute(request, true);
    if (!route) route = FindRoute(request, false);
    if (!route) return Answer(404, "not scripted");
    HttpResponse r = route->answers.front();
    // The last answer stays and repeats: with A and B queued, three requests get A, B, B.
    if (route->answers.size() > 1) route->answers.pop_front();
    if (r.error == HttpError::None && request.maxResponseBytes &&
        static_cast<int64_t>(r.body.size()) > *request.maxResponseBytes) {
        r.error = HttpError::TooLarge;
        r.errorMessage = "answer larger than " + std::to_string(*request.maxResponseBytes) + " bytes";
        r.body.clear();
    }
    // A scripted failure carries no body either, whatever the script put there.
    if (r.error != HttpError::None) r.body.clear();
    return r;
}

RequestHandle FakeHttpClient::Send(HttpRequest request, HttpCallback callback) {
    // The log needs its own copy, and Resolve has to read the request before it is moved away
    // below.
    requests_.push_back(request);
    auto p = std::make_shared<Pending>();
    p->owner = this;
    p->response = Resolve(request);
    p->request = std::move(request);
    p->callback = std::move(callback);
    p->sentFrame = loop_.frameCount();
    p->latencyFrames = latencyFrames_;
    p->sentTime = loop_.unscaledTime();
    pending_.push_back(p);
    return RequestHandle(p);
}

void FakeHttpClient::Tick() {
    auto snapshot = pending_;
    for (auto& p : snapshot) {
        if (p->done) continue;
        int64_t passed = loop_.frameCount() - p->sentFrame;
        // This makes the next frame the earliest for an answer, so a latency of 0 acts like 1.
        if (passed <= 0) continue; // sent earlier in this same phase
        if (passed >= p->latencyFrames) {
            Finish(*p, p->response);
            continue;
        }
        // The body trickles in evenly over the latency, as a download would.
        auto size = static_cast<int64_t>(p->response.body.size());
        // With 100 bytes over 4 frames this gives 25, 50 and 75, and Finish reports the full 100.
        // The divisor is at least 2 here, as smaller latencies have finished above.
        int64_t received = size * passed / p->latencyFrames;
        if (p->request.onProgress && received > p->reportedBytes) {
            p->reportedBytes = received;
            p->request.onProgress(received, size);
        }
    }
}

void FakeHttpClient::Finish(Pending& p, HttpResponse response) {
    if (p.done) return;
    auto size = static_cast<int64_t>(response.body.size());
    // Makes sure a successful download reports its full size once before the callback; an empty
    // body reports nothing.
    if (response.error == HttpError::None && p.request.onProgress && size > p.reportedBytes) {
        p.reportedBytes = size;
        p.request.onProgress(size, size);
        if (p.done) return; // cancelled from its own progress callback
    }
    p.done = true;
    p.owner = nullptr;
    // Seconds of unscaled time, rounded to the nearest millisecond: 0.0336 becomes 34.
    response.elapsed = std::chrono::milliseconds(
        static_cast<int64_t>((loop_.unscaledTime() - p.sentTime) * 1000.0 + 0.5));
    std::shared_ptr<Pending> keep;
    auto it = std::find_if(pending_.begin(), pending_.end(), [&](const auto& q) { return q.get() == &p; });
    if (it != pending_.end()) {
        keep = std::move(*it);
        pending_.erase(it);
    }
    // By now the request is marked done and off the list, so cancelling it from its own callback
    // has no effect.
    HttpCallback callback = std::move(p.callback);
    p.callback = nullptr;
    p.request.onProgress = nullptr;
    if (callback) callback(response);
}

void FakeHttpClient::Cancel(Pending& p) {
    HttpResponse r;
    r.error = HttpError::Cancelled;
    r.errorMessage = "cancelled";
    Finish(p, std::move(r));
}

} // namespace platform::net
