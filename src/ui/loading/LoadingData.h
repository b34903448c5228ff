#pragma once
#include <string>
#include <utility>

namespace Orchardy::Scripts::Core {

// What the loading window shows: how much of the bar is filled and the line
// under it.
struct LoadingData {
    LoadingData(float progress, std::string progressInfo) : Progress(progress), ProgressInfo(std::move(progressInfo)) {}

    // Filled fraction, 0 to 1.
    float Progress = 0;
    std::string ProgressInfo;
};

} // namespace Orchardy::Scripts::Core
