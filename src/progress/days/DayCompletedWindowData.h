#pragma once
#include "core/windows/WindowData.h"

#include <cstdint>

namespace Orchardy::Scripts::Progress {

// The day-completed window, for the day number just finished.
struct DayCompletedWindowData : Core::WindowData {
    int32_t dayNumber = 0;
};

} // namespace Orchardy::Scripts::Progress
