/*
 * Runs one download attempt as a chain: DownloadAsync turns exceptions into outcomes, RunAsync
 * asks for the missing size and starts the download, and WatchDownload polls it once a frame until
 * it ends, stalls or is cancelled. The download handle and the byte counts live in the object, not
 * in the attempt, so a later call can go on watching a download that an earlier one left running.
 * The first size query that ends also triggers a log line about the catalogue in use.
 */
#include "data/download/BootContentDownload.h"

#include "core/boot/BootDiagnostics.h"
#include "core/boot/ClassName.h"
#include "data/download/CatalogNamePolicy.h"
#include "data/download/ContentDownloadPolicy.h"
#include "data/download/DownloadStallClock.h"
#include "platform/content/IContentSystem.h"
#include "platform/core/Log.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/Waits.h"

#include <fstream>
#include <sstream>

namespace Orchardy::Scripts::Core {

// Static, so a second instance in the same process does not log the catalogue again.
bool BootContentDownload::_catalogLogged = false;

namespace {

// Cuts blanks and line ends from both ends: " ab12\n" has first = 1 and last = 4, which keeps 4
// characters, "ab12". Text made of blanks alone gives an empty string.
std::string Trimmed(std::string text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Gives a size query back however the step that used it is left.
struct SizeQueryRelease {
    // A reference to the caller's handle, so this guard has to be declared after the handle and is
    // then destroyed before it.
    platform::content::SizeHandle& query;
    ~SizeQueryRelease() {
        if (query.IsValid()) query.Release();
    }
};

} // namespace

const char* ToString(EContentOutcome outcome) {
    switch (outcome) {
    case EContentOutcome::Cached: return "Cached";
    case EContentOutcome::Downloaded: return "Downloaded";
    case EContentOutcome::Stalled: return "Stalled";
    case EContentOutcome::Cancelled: return "Cancelled";
    case EContentOutcome::Failed: return "Failed";
    }
    // Reached by a value without a case above, so callers still get printable text.
    return "Unknown";
}

BootContentDownload::BootContentDownload(platform::content::IContentSystem& content, platform::FrameLoop& loop,
                                         std::string appVersion, std::filesystem::path contentCacheDir)
    : _content(content), _loop(loop), _appVersion(std::move(appVersion)), _cacheDir(std::move(contentCacheDir)) {}

BootContentDownload::~BootContentDownload() = default;

task::Task<EContentOutcome> BootContentDownload::DownloadAsync(std::string label, ElapsedMs elapsedMs,
                                                               OnProgress onProgress, task::CancellationToken ct) {
    try {
        // Awaited inside the try block, since an exception from the coroutine surfaces at the
        // co_await. Returning the task unawaited would let it pass these handlers.
        co_return co_await RunAsync(std::move(label), std::move(elapsedMs), std::move(onProgress), ct);
    } catch (const task::OperationCanceledException&) {
        // Cancelling is not a failure: nothing is logged and firstFailure stays as it was.
        co_return EContentOutcome::Cancelled;
    } catch (const std::exception& e) {
        platform::Log::Error("[Content] download failed unexpectedly: {} {}", ClassName::Of(typeid(e)), e.what());
        if (!firstFailure) firstFailure = e.what();
        co_return EContentOutcome::Failed;
    }
}

task::Task<EContentOutcome> BootContentDownload::RunAsync(std::string label, ElapsedMs elapsedMs,
                                                          OnProgress onProgress, task::CancellationToken ct) {
    // A download that ended between two attempts is given back and the size asked again, which
    // yields Cached if everything has arrived. One still running is watched further instead of
    // being started twice.
    if (_hasHandle && _handle.IsDone()) ReleaseHandle();
    if (_hasHandle) co_return co_await WatchDownload(std::move(elapsedMs), std::move(onProgress), ct);

    {
        // The inner block ends the query's life before the download starts. The guard also covers
        // the early return and a cancellation thrown out of the wait.
        platform::content::SizeHandle query = _content.GetDownloadSize(label);
        SizeQueryRelease release{query};
        co_await WaitAsync(query, ct);
        // Comes after the wait but before the success check, so the catalogue is logged for a
        // failed query too.
        LogCatalogInUse();
        if (!query.Succeeded()) {
            firstFailure = query.Error().empty() ? std::string("download size query failed") : query.Error();
            co_return EContentOutcome::Failed;
        }
        totalBytes = *query.Result();
    }
    // Nothing is missing, so no download is started and onProgress is not called.
    if (totalBytes == 0) co_return EContentOutcome::Cached;
    _handle = _content.DownloadDependencies(label);
    _hasHandle = true;
    co_return co_await WatchDownload(std::move(elapsedMs), std::move(onProgress), ct);
}

// Looks at the query once per frame. Cancellation is noticed only while the query is pending; one
// that is already done returns normally even with a cancelled token.
task::Task<void> BootContentDownload::WaitAsync(platform::content::SizeHandle query, task::CancellationToken ct) {
    while (!query.IsDone()) {
        ct.ThrowIfCancellationRequested();
        co_await task::NextFrame(ct, &_loop);
    }
}

task::Task<EContentOutcome> BootContentDownload::WatchDownload(ElapsedMs elapsedMs, OnProgress onProgress,
                                                               task::CancellationToken ct) {
    // A new clock for each call, so an attempt that resumes a stalled download gets the full idle
    // budget again.
    DownloadStallClock clock(ContentDownloadPolicy::IDLE_BUDGET_MS);
    while (true) {
        // Completion is checked before cancellation and stalling, so a download that has ended is
        // reported as such even if the token was cancelled in the same frame.
        if (_handle.IsDone()) {
            const bool ok = _handle.Succeeded();
            if (ok) {
                // The last polled status may lag behind the end, so the count is raised to the
                // total and the final report shows a full bar.
                downloadedBytes = totalBytes;
                if (onProgress) onProgress(totalBytes, totalBytes);
            } else if (!firstFailure) {
                firstFailure = _handle.Error().empty() ? std::string("download failed") : _handle.Error();
            }
            // The outcome and the error text are read above, before the handle is given back.
            ReleaseHandle();
            co_return ok ? EContentOutcome::Downloaded : EContentOutcome::Failed;
        }
        // Throws with the handle still held, which is what lets the next attempt resume the
        // download.
        ct.ThrowIfCancellationRequested();
        const platform::content::DownloadStatus status = _handle.Progress();
        downloadedBytes = status.downloadedBytes;
        // The total never shrinks while watching. If the size query said 500 and an early status
        // reports 0, it stays 500, and a later status of 650 raises it.
        totalBytes = std::max(totalBytes, status.totalBytes);
        // The clock is fed before it is asked, so bytes that arrived since the last frame count
        // before the stall check.
        clock.Observe(elapsedMs(), downloadedBytes);
        if (onProgress) onProgress(downloadedBytes, totalBytes);
        if (clock.isStalled()) {
            if (!firstFailure)
                firstFailure = "no bytes received for " + std::to_string(ContentDownloadPolicy::IDLE_BUDGET_MS) + " ms";
            // The handle stays: the download goes on and the next attempt resumes it.
            co_return EContentOutcome::Stalled;
        }
        co_await task::NextFrame(ct, &_loop);
    }
}

void BootContentDownload::ReleaseHandle() {
    if (_hasHandle && _handle.IsValid()) _handle.Release();
    // Cleared even when the handle was no longer valid, so the next attempt starts with a new size
    // query.
    _hasHandle = false;
}

// Tells support which catalogue this run uses; once per process, and never
// allowed to fail the download.
void BootContentDownload::LogCatalogInUse() {
    if (_catalogLogged) return;
    // Set before the work starts, so a failure below is not tried again on the next attempt.
    _catalogLogged = true;
    try {
        const std::optional<std::string> baked = BakedCatalogVersion();
        const std::optional<std::string> cached = ReadCachedHash(baked);
        // The shipped catalogue is built into the app and is not a file here.
        const std::string state = cached ? "downloaded " + *cached + " (shipped hash not readable here)"
                                         : std::string("shipped (no download)");
        BootDiagnostics::setCatalogVersion(baked.value_or(""));
        platform::Log::Info("[Content] catalog: {} (app {}, baked {})", state, _appVersion, baked.value_or("none"));
    } catch (const std::exception& e) {
        platform::Log::Info("[Content] catalog: unknown ({})", ClassName::Of(typeid(e)));
    }
}

// The version the remote catalogue in use was named after.
std::optional<std::string> BootContentDownload::BakedCatalogVersion() const {
    return CatalogNamePolicy::VersionFromHashUrl(_content.catalogueInfo().hashAddress);
}

std::optional<std::string> BootContentDownload::ReadCachedHash(const std::optional<std::string>& baked) const {
    if (_cacheDir.empty()) return std::nullopt;
    // The file is named after the baked version when there is one, otherwise after the app
    // version: a baked "1.4.0" gives catalog_1.4.0.hash. A file that cannot be opened means no
    // downloaded catalogue.
    std::ifstream in(_cacheDir / ("catalog_" + baked.value_or(_appVersion) + ".hash"));
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return Trimmed(text.str());
}

} // namespace Orchardy::Scripts::Core
