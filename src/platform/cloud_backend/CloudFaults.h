#pragma once
#include <optional>

namespace platform::cloud {

// The fault switch of a cloud backend, for tests and the debug console. It
// acts on every request the backend sends, the REST upload included.
struct CloudFaults {
    // Requests fail without an answer, as with no connection.
    bool offline = false;
    // Every request waits this much longer (milliseconds, unscaled frame time).
    int slowMs = 0;
    // Every request is answered with this error code.
    std::optional<int> failCode;
    // Requests with an access token are refused as if it had expired.
    bool tokenExpired = false;

    bool any() const { return offline || slowMs > 0 || failCode || tokenExpired; }
};

} // namespace platform::cloud
