#pragma once
#include "core/windows/WindowData.h"

namespace Orchardy::Scripts::Progress {

// The player profile window, opened from the avatar on the top panel.
struct PlayerProfileWindowData : Core::WindowData {};

} // namespace Orchardy::Scripts::Progress
