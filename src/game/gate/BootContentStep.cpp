/*
 * Adapts BootContentDownload to the step interface the gate awaits, forwarding the download call
 * and exposing its result fields.
 */
#include "game/gate/BootContentStep.h"

#include "data/download/BootContentDownload.h"

namespace Orchardy::Scripts::Core {

task::Task<EContentOutcome> BootContentStep::DownloadAsync(std::string label, ElapsedMs elapsedMs,
                                                           OnProgress onProgress, task::CancellationToken ct) {
    return _download.DownloadAsync(std::move(label), std::move(elapsedMs), std::move(onProgress), std::move(ct));
}

// Read from the download at each call, with no copy kept here; the gate takes these values after
// its awaited download returns.
int64_t BootContentStep::downloadedBytes() const { return _download.downloadedBytes; }
int64_t BootContentStep::totalBytes() const { return _download.totalBytes; }
std::optional<std::string> BootContentStep::firstFailure() const { return _download.firstFailure; }

} // namespace Orchardy::Scripts::Core
