#pragma once
#include "platform/net/HttpHeaders.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::net {

enum class HttpMethod { Get, Post, Put, Delete, Head, Patch };

std::string_view ToString(HttpMethod method);

// The URL as logs may show it: without query string, fragment or user info.
std::string UrlForLog(std::string_view url);

// Bytes received so far and, when the server announced it, the full size.
using HttpProgress = std::function<void(int64_t received, std::optional<int64_t> total)>;

// One HTTP request as plain data; copy it freely.
struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    HttpHeaders headers;
    std::vector<uint8_t> body;
    // Whole exchange, from start to the last byte; zero means no limit, for
    // downloads that watch their own progress instead.
    std::chrono::milliseconds timeout{30000};
    std::chrono::milliseconds connectTimeout{10000};
    // Larger answers end with HttpError::TooLarge; unset uses the client's own limit.
    std::optional<int64_t> maxResponseBytes;
    bool followRedirects = true;
    // Called on the frame loop whenever more bytes of the answer have arrived.
    HttpProgress onProgress;

    void SetBody(std::string_view text) { body.assign(text.begin(), text.end()); }
    std::string BodyText() const { return std::string(body.begin(), body.end()); }
};

} // namespace platform::net
