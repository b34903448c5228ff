#pragma once
#include "app/AppOptions.h"

namespace app {

// Owns the frame loop and drives it: from SDL events and a 60 fps clock in a
// window, or stepped at a fixed 1/60 s when headless. Returns the exit code.
int RunApp(const AppOptions& options);

} // namespace app
