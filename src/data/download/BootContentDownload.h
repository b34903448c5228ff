#pragma once
#include "data/download/EContentOutcome.h"
#include "platform/content/OperationHandle.h"
#include "platform/task/CancellationToken.h"
#include "platform/task/Task.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace platform {
class FrameLoop;
}
namespace platform::content {
class IContentSystem;
}

namespace Orchardy::Scripts::Core {

// The boot step that puts a content label on the device before the base
// scene loads: asks how much is missing, downloads it with progress and gives
// the attempt up when no byte arrived for the idle budget. It talks to the
// content system directly because it needs the size query and the download
// status. One instance lives with the boot gate; a stalled or cancelled
// download keeps running and the next attempt picks it up.
class BootContentDownload {
public:
    using ElapsedMs = std::function<int32_t()>;
    using OnProgress = std::function<void(int64_t downloadedBytes, int64_t totalBytes)>;

    // `contentCacheDir` is the content system's own folder in the data
    // folder, where it keeps the cached catalogue hash; empty when unknown.
    BootContentDownload(platform::content::IContentSystem& content, platform::FrameLoop& loop, std::string appVersion,
                        std::filesystem::path contentCacheDir = {});
    ~BootContentDownload();
    BootContentDownload(const BootContentDownload&) = delete;
    BootContentDownload& operator=(const BootContentDownload&) = delete;

    // Never raises: every way out is an outcome. `onProgress` may be empty.
    task::Task<EContentOutcome> DownloadAsync(std::string label, ElapsedMs elapsedMs, OnProgress onProgress,
                                              task::CancellationToken ct);

    // Bytes of the current download; neither is reset between attempts.
    int64_t downloadedBytes = 0;
    int64_t totalBytes = 0;
    // The first failure worth showing in the boot diagnostics; never cleared.
    std::optional<std::string> firstFailure;

    bool hasHandle() const { return _hasHandle; }

private:
    task::Task<EContentOutcome> RunAsync(std::string label, ElapsedMs elapsedMs, OnProgress onProgress,
                                         task::CancellationToken ct);
    task::Task<void> WaitAsync(platform::content::SizeHandle query, task::CancellationToken ct);
    task::Task<EContentOutcome> WatchDownload(ElapsedMs elapsedMs, OnProgress onProgress, task::CancellationToken ct);
    void LogCatalogInUse();
    std::optional<std::string> BakedCatalogVersion() const;
    std::optional<std::string> ReadCachedHash(const std::optional<std::string>& baked) const;
    void ReleaseHandle();

    platform::content::IContentSystem& _content;
    platform::FrameLoop& _loop;
    std::string _appVersion;
    std::filesystem::path _cacheDir;
    platform::content::DownloadHandle _handle;
    bool _hasHandle = false;
    static bool _catalogLogged;
};

} // namespace Orchardy::Scripts::Core
