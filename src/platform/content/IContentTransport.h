#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace platform::content {

struct FetchResult {
    bool ok = false;
    std::string bytes;
    std::string error;
};

// Where catalogues and bundles come from: a folder or a web server. A fetch
// reports bytes received so far and ends exactly once, on the frame loop,
// never inside Fetch.
class IContentTransport {
public:
    using Progress = std::function<void(int64_t received)>;
    using Done = std::function<void(FetchResult)>;

    virtual ~IContentTransport() = default;
    // `name` is a plain file name beside the catalogue. A `large` fetch (a
    // bundle) has no overall deadline: its caller watches the progress.
    virtual void Fetch(const std::string& name, bool large, Progress progress, Done done) = 0;
};

} // namespace platform::content
