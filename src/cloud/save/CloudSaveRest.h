#pragma once
#include "platform/task/CancellationToken.h"
#include "platform/task/Task.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::cloud {
class ICloudBackend;
}
namespace platform::net {
struct HttpRequest;
}

namespace Orchardy::Scripts::Cloud {

// Writes a batch of cloud keys with one POST of its own to the backend's
// item-batch endpoint, for the uploads that follow a pause or a quit. The
// access token only goes into the request's authorization header; an answer
// that it has expired brings a fresh one and the batch once more.
class CloudSaveRest {
public:
    struct Item {
        std::string key;
        std::string value;
        // Absent: the write is unconditional.
        std::optional<std::string> writeLock;
    };

    struct Result {
        int64_t status = 0;
        bool conflict = false;
        std::optional<std::map<std::string, std::string>> locks;
        std::optional<std::string> error;
    };

    explicit CloudSaveRest(platform::cloud::ICloudBackend& backend);

    // Reports every outcome through Result; only a cancelled token ends the
    // task with an error.
    task::Task<Result> PostBatchAsync(std::vector<Item> items,
                                      task::CancellationToken cancellation = task::CancellationToken::None());

    // At most 200 characters, with "…" when cut.
    static std::string Truncate(std::string_view text);
    // The request body: {"data":[{"key","value","writeLock"?}, ...]}.
    static std::string BodyFor(const std::vector<Item>& items);

private:
    static std::string Url(platform::cloud::ICloudBackend& backend);
    static platform::net::HttpRequest RequestFor(platform::cloud::ICloudBackend& backend, const std::vector<Item>& items);

    platform::cloud::ICloudBackend& backend_;
};

} // namespace Orchardy::Scripts::Cloud
