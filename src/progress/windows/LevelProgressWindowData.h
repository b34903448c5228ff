#pragma once
#include "core/windows/WindowData.h"

namespace Orchardy::Scripts::Progress {

// The level progress window, opened from the experience counter.
struct LevelProgressWindowData : Core::WindowData {};

} // namespace Orchardy::Scripts::Progress
