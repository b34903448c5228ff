/*
 * Lets the gate run the content download through IBootContentStep, with the concrete download only
 * forward-declared here.
 */
#pragma once
#include "game/gate/IBootContentStep.h"

namespace Orchardy::Scripts::Core {

class BootContentDownload;

// The boot content download behind the gate's step interface.
class BootContentStep final : public IBootContentStep {
public:
    explicit BootContentStep(BootContentDownload& download) : _download(download) {}

    task::Task<EContentOutcome> DownloadAsync(std::string label, ElapsedMs elapsedMs, OnProgress onProgress,
                                              task::CancellationToken ct) override;
    int64_t downloadedBytes() const override;
    int64_t totalBytes() const override;
    std::optional<std::string> firstFailure() const override;

private:
    // Not owned: the download must outlive this step, whose getters read its fields through this
    // reference.
    BootContentDownload& _download;
};

} // namespace Orchardy::Scripts::Core
