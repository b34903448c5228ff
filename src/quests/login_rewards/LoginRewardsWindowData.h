/*
 * Its type alone is the login rewards window's key; it adds no fields.
 */
#pragma once
#include "core/windows/WindowData.h"

namespace Orchardy::Scripts::Quests {

struct LoginRewardsWindowData : Core::WindowData {};

} // namespace Orchardy::Scripts::Quests
