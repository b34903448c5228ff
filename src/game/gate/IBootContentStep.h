#pragma once
#include "data/download/EContentOutcome.h"
#include "platform/task/CancellationToken.h"
#include "platform/task/Task.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Orchardy::Scripts::Core {

// The download of a content label as the boot gate runs it. Never raises:
// every way out is an outcome; the byte counts and the first failure text
// describe the download for the diagnostics.
class IBootContentStep {
public:
    using ElapsedMs = std::function<int32_t()>;
    using OnProgress = std::function<void(int64_t downloadedBytes, int64_t totalBytes)>;

    virtual ~IBootContentStep() = default;
    virtual task::Task<EContentOutcome> DownloadAsync(std::string label, ElapsedMs elapsedMs, OnProgress onProgress,
                                                      task::CancellationToken ct) = 0;
    virtual int64_t downloadedBytes() const = 0;
    virtual int64_t totalBytes() const = 0;
    virtual std::optional<std::string> firstFailure() const = 0;
};

} // namespace Orchardy::Scripts::Core
