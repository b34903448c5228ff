#pragma once
#include "core/windows/WindowData.h"

namespace Orchardy::Scripts::Progress {

// The collection book, opened from its button on the tower screen.
struct ProgressCollectionsWindowData : Core::WindowData {};

} // namespace Orchardy::Scripts::Progress
