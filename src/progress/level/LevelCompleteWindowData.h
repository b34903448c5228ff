#pragma once
#include "progress/tables/LevelConfig.h"

#include "core/windows/WindowData.h"

namespace Orchardy::Scripts::Progress {

// The level-complete window, opened for the level just reached.
struct LevelCompleteWindowData : Core::WindowData {
    LevelConfig newLevelConfig;
};

} // namespace Orchardy::Scripts::Progress
