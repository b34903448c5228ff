#pragma once
#include "ui/windows/WindowData.h"

namespace Orchardy::Scripts::CloudSave {

// The conflict window needs nothing but its own presence.
struct CloudConflictWindowData : Core::WindowData {};

} // namespace Orchardy::Scripts::CloudSave
