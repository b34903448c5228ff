#pragma once
#include "ui/windows/WindowData.h"

namespace Orchardy::Scripts::Quests {

struct LoginRewardsWindowData : Core::WindowData {};

} // namespace Orchardy::Scripts::Quests
