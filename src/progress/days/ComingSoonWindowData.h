#pragma once
#include "core/windows/WindowData.h"

namespace Orchardy::Scripts::Progress {

// The coming-soon window, shown once the story days have run out.
struct ComingSoonWindowData : Core::WindowData {};

// The dearest coming-soon offer: in coming-soon mode the tower's day-progress
// button and chore bubble signal once the player holds this many coins.
inline constexpr int FULFILLMENT_COIN_THRESHOLD = 1500;

} // namespace Orchardy::Scripts::Progress
