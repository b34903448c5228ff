#pragma once
#include "platform/content/IContentTransport.h"
#include "platform/core/FrameLoop.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace platform::content {

// Serves content from a local folder at a set byte rate per second of the
// loop's unscaled time, so a folder behaves like a slow server: downloads
// take frames and report progress.
class FolderTransport final : public IContentTransport {
public:
    FolderTransport(FrameLoop& loop, std::filesystem::path folder, int64_t bytesPerSecond);
    void Fetch(const std::string& name, bool large, Progress progress, Done done) override;

private:
    struct Transfer {
        std::string name;
        FetchResult result;
        double sent = 0;
        Progress progress;
        Done done;
    };
    void Tick();

    FrameLoop& loop_;
    std::filesystem::path folder_;
    int64_t bytesPerSecond_;
    std::vector<std::unique_ptr<Transfer>> transfers_;
    FrameLoop::Handle tick_;
};

} // namespace platform::content
