/*
 * MainMenuWindow takes this empty type as its data; openers pass it.
 */
#pragma once
#include "core/windows/WindowData.h"

namespace Orchardy::Scripts::Story::Settings {

struct MainMenuWindowData : Core::WindowData {};

} // namespace Orchardy::Scripts::Story::Settings
