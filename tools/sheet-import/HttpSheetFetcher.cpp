/*
 * Performs one blocking GET per call and saves the body to the given path. Every call builds its
 * own frame loop and client, so nothing carries over from one attempt to the next. The caller
 * decides on retries from the returned error text.
 */
#include "HttpSheetFetcher.h"

#include "platform/core/FrameLoop.h"
#include "platform/json/AtomicFile.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"

#include <chrono>
#include <thread>

namespace Orchardy::Scripts::Editor {

HttpSheetFetcher::HttpSheetFetcher(int timeoutMs) : timeoutMs_(timeoutMs) {}

std::optional<std::string> HttpSheetFetcher::TryDownload(const Data::GoogleFileDescriptor& /*descriptor*/,
                                                         const std::string& address,
                                                         const std::filesystem::path& path) {
    platform::FrameLoop loop;
    platform::net::CurlHttpClient client(loop);
    platform::net::HttpRequest request;
    request.method = platform::net::HttpMethod::Get;
    request.url = address;
    request.timeout = std::chrono::milliseconds(timeoutMs_);

    std::optional<platform::net::HttpResponse> answer;
    // The callback writes to a local by reference, so this function must not return before it has
    // run. The short sleep in the wait below keeps the thread from spinning.
    auto handle = client.Send(request, [&answer](const platform::net::HttpResponse& r) { answer = r; });
    while (!answer) {
        loop.Step(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (answer->error != platform::net::HttpError::None)
        return std::string(platform::net::ToString(answer->error)) + ": " + answer->errorMessage;
    // Checked before the write, so the body of a refused request never replaces a CSV already at
    // the path.
    if (!answer->ok()) return "HTTP status " + std::to_string(answer->status);
    std::string error;
    const std::string_view body(reinterpret_cast<const char*>(answer->body.data()), answer->body.size());
    if (!platform::json::AtomicFile::Write(path, body, &error)) return error;
    return std::nullopt;
}

} // namespace Orchardy::Scripts::Editor
