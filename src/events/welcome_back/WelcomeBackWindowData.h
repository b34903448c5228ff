/*
 * Gives the welcome-back window its own data type, without added fields.
 */
#pragma once
#include "core/windows/WindowData.h"

namespace Orchardy::Scripts::SpecialEvents::WelcomeBack {

struct WelcomeBackWindowData : Core::WindowData {};

} // namespace Orchardy::Scripts::SpecialEvents::WelcomeBack
