#pragma once
#include "core/windows/WindowData.h"

namespace Orchardy::Scripts::Events::StarlightCup {

// The cup's windows: the coming-soon notice, the balloon choice and the race.
struct StarlightCupComingSoonWindowData : Core::WindowData {};
struct StarlightCupPresentationWindowData : Core::WindowData {};
struct StarlightCupMainWindowData : Core::WindowData {};

} // namespace Orchardy::Scripts::Events::StarlightCup
