#pragma once
#include "platform/task/CancellationToken.h"
#include "platform/task/Task.h"

#include <cstdint>
#include <functional>

namespace platform {
class FrameLoop;
}
namespace platform::cloud {
class ICloudBackend;
}

namespace Orchardy::Scripts::Cloud {

// Deletes every cloud copy of the signed-in player within a time cap.
class CloudSaveOps {
public:
    explicit CloudSaveOps(platform::cloud::ICloudBackend& backend, platform::FrameLoop* loop = nullptr);

    // True only when the backend confirmed the deletion within `capMs`: a
    // deletion the backend refused leaves the copies in place, so it counts
    // as not done. Never ends with an error.
    // The cap counts in game time on the frame loop.
    task::Task<bool> DeleteAllCopiesAsync(int64_t capMs,
                                          task::CancellationToken cancellation = task::CancellationToken::None());
    // The cap is what `remainingMs` has left, on the clock behind it (the boot's budget).
    task::Task<bool> DeleteAllCopiesAsync(std::function<int64_t()> remainingMs, task::CancellationToken cancellation);

private:
    platform::cloud::ICloudBackend& backend_;
    platform::FrameLoop* loop_;
};

} // namespace Orchardy::Scripts::Cloud
