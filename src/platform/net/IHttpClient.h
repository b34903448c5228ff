#pragma once
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"
#include "platform/net/RequestHandle.h"

#include <functional>

namespace platform::net {

using HttpCallback = std::function<void(const HttpResponse&)>;

// Sends HTTP requests without blocking. Every request's callback runs
// exactly once, on the frame loop, never inside Send: with the answer, with
// the failure, or with HttpError::Cancelled when the handle cancels it or the
// client is destroyed first.
class IHttpClient {
public:
    virtual ~IHttpClient() = default;
    virtual RequestHandle Send(HttpRequest request, HttpCallback callback) = 0;
};

} // namespace platform::net
