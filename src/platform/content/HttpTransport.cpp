/*
 * Turns each fetch into one HTTP request and its response into a FetchResult, with either the body
 * or an error text. The request handles are kept so that the destructor can cancel what is still
 * running.
 */
#include "platform/content/HttpTransport.h"

#include "platform/net/IHttpClient.h"

#include <algorithm>

namespace platform::content {

HttpTransport::HttpTransport(net::IHttpClient& client, std::string root)
    : client_(client), root_(std::move(root)), alive_(std::make_shared<bool>(true)) {}

HttpTransport::~HttpTransport() {
    // Their callbacks run inside Cancel and must find nobody home.
    *alive_ = false;
    for (auto& r : requests_) r.Cancel();
}

void HttpTransport::Fetch(const std::string& name, bool large, Progress progress, Done done) {
    net::HttpRequest request;
    request.url = root_ + name;
    // Bundles can be large; their caller watches progress instead of a deadline.
    if (large) request.timeout = std::chrono::milliseconds(0);
    if (progress) request.onProgress = [progress](int64_t received, std::optional<int64_t>) { progress(received); };
    // The callback holds the flag weakly: during the destructor the lock succeeds but the flag
    // reads false, and afterwards the lock fails. Either way done is not called.
    std::weak_ptr<bool> alive = alive_;
    // Finished handles are dropped before each new request, so the list does not grow with every
    // fetch.
    requests_.erase(std::remove_if(requests_.begin(), requests_.end(), [](const net::RequestHandle& r) { return r.finished(); }),
                    requests_.end());
    requests_.push_back(client_.Send(std::move(request), [alive, name, done = std::move(done)](const net::HttpResponse& r) {
        auto a = alive.lock();
        if (!a || !*a) return;
        FetchResult result;
        // The client's own error is checked first; the HTTP status is reported only when a
        // response came without one.
        if (r.error != net::HttpError::None) {
            result.error = "download of '" + name + "' failed: " + std::string(net::ToString(r.error)) +
                           (r.errorMessage.empty() ? "" : " (" + r.errorMessage + ")");
        } else if (!r.ok()) {
            result.error = "download of '" + name + "' failed: HTTP " + std::to_string(r.status);
        } else {
            result.ok = true;
            result.bytes = r.BodyText();
        }
        done(std::move(result));
    }));
}

} // namespace platform::content
