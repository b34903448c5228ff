#pragma once
#include "platform/core/FrameLoop.h"
#include "platform/net/CurlHttpClient.h"

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

namespace nettest {

// A frame loop with the real client. The loopback server answers on its own
// thread, so here, and only in these tests, real time has to pass: frames
// are stepped with a short real pause between them, up to a bound.
struct NetHarness {
    platform::FrameLoop loop;
    platform::net::CurlHttpClient client;

    explicit NetHarness(platform::net::CurlHttpOptions options = {}) : client(loop, std::move(options)) {}

    bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds bound = std::chrono::seconds(10)) {
        auto until = std::chrono::steady_clock::now() + bound;
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            loop.RunFrame(platform::FrameLoop::kDefaultStep);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Sends and waits for the callback; counts the calls so a test can tell
    // "exactly once" from "at least once".
    platform::net::HttpResponse Fetch(platform::net::HttpRequest request, int* calls = nullptr) {
        std::optional<platform::net::HttpResponse> out;
        int count = 0;
        client.Send(std::move(request), [&](const platform::net::HttpResponse& r) {
            ++count;
            out = r;
        });
        RunUntil([&] { return out.has_value(); });
        if (calls) *calls = count;
        return out.value_or(platform::net::HttpResponse{0, {}, {}, platform::net::HttpError::Other, "no answer in time"});
    }
};

inline platform::net::HttpRequest Get(std::string url) {
    platform::net::HttpRequest r;
    r.url = std::move(url);
    return r;
}

} // namespace nettest
