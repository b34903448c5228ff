#pragma once
#include "core/windows/WindowData.h"

namespace Orchardy::Scripts::Progress {

// The intro comics window; it closes itself when the comics end.
struct IntroComicsWindowData : Core::WindowData {};

} // namespace Orchardy::Scripts::Progress
