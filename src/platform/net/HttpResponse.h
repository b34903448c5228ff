#pragma once
#include "platform/net/HttpHeaders.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::net {

// Why a request produced no complete answer. An HTTP error status is not an
// error here: the exchange worked, the status says what the server thought.
enum class HttpError { None, Timeout, Cancelled, ConnectionFailed, TlsFailure, TooLarge, Other };

std::string_view ToString(HttpError error);

struct HttpResponse {
    // 0 when no status line arrived.
    int status = 0;
    HttpHeaders headers;
    std::vector<uint8_t> body;
    HttpError error = HttpError::None;
    std::string errorMessage;
    std::chrono::milliseconds elapsed{0};

    // The exchange completed and the status is 2xx.
    bool ok() const { return error == HttpError::None && status >= 200 && status < 300; }
    std::string BodyText() const { return std::string(body.begin(), body.end()); }
    void SetBody(std::string_view text) { body.assign(text.begin(), text.end()); }
};

} // namespace platform::net
