#pragma once
#include "ui/windows/WindowData.h"

namespace Orchardy::Scripts::Progress {

// The coming-soon window, shown once the story days have run out.
struct ComingSoonWindowData : Core::WindowData {};

} // namespace Orchardy::Scripts::Progress
