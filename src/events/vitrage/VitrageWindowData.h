#pragma once
#include "core/windows/WindowData.h"

namespace Orchardy::Scripts::Events::Vitrage {

// The vitrage's windows: the coming-soon notice and the picture with its missions.
struct VitrageComingSoonWindowData : Core::WindowData {};
struct VitrageMainWindowData : Core::WindowData {};

} // namespace Orchardy::Scripts::Events::Vitrage
