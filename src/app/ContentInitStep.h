#pragma once
#include "game/gate/IBootContentStep.h"

namespace platform::content {
class IContentSystem;
}

namespace app {

// The gate's content step with the content system's start in front: the
// catalogue is read on the first attempt (and again after a failed one), so
// the download can ask it what is missing. Every later reader of content,
// the static data among them, finds the system started.
class ContentInitStep final : public Orchardy::Scripts::Core::IBootContentStep {
public:
    ContentInitStep(platform::content::IContentSystem& content, Orchardy::Scripts::Core::IBootContentStep& download)
        : content_(content), download_(download) {}

    task::Task<Orchardy::Scripts::Core::EContentOutcome> DownloadAsync(std::string label, ElapsedMs elapsedMs, OnProgress onProgress,
                                                                      task::CancellationToken ct) override;
    int64_t downloadedBytes() const override { return download_.downloadedBytes(); }
    int64_t totalBytes() const override { return download_.totalBytes(); }
    std::optional<std::string> firstFailure() const override;

private:
    task::Task<bool> InitializeAsync();

    platform::content::IContentSystem& content_;
    Orchardy::Scripts::Core::IBootContentStep& download_;
    std::optional<std::string> initFailure_;
};

} // namespace app
