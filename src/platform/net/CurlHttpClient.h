#pragma once
#include "platform/net/IHttpClient.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class FrameLoop;
}

namespace platform::net {

struct CurlHttpOptions {
    // Redirects followed at most, for requests that follow them at all.
    int maxRedirects = 5;
    // Answer size limit for requests that set none of their own.
    int64_t maxResponseBytes = int64_t{256} * 1024 * 1024;
    std::string userAgent = "Fennwick";
    // A PEM bundle of the certificate authorities to trust in place of the
    // system's store (a build that pins its own CA). Verification of peer and
    // host stays on either way.
    std::string caBundlePath;
};

// The real client: libcurl's multi interface, advanced once per frame from
// the frame loop's Early phase with a zero wait, so no thread of ours and no
// frame ever blocks on the network. Only http and https are spoken, also
// after a redirect; TLS peer and host verification cannot be switched off.
class CurlHttpClient final : public IHttpClient {
public:
    explicit CurlHttpClient(FrameLoop& loop, CurlHttpOptions options = {});
    // Cancels what is still in flight; those callbacks run in here.
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    RequestHandle Send(HttpRequest request, HttpCallback callback) override;

    // Requests whose callback has not run yet.
    size_t pendingCount() const;

private:
    struct Impl;
    struct Transfer;
    std::unique_ptr<Impl> impl_;
};

} // namespace platform::net
