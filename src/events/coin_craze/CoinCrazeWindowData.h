/*
 * Empty payload that the badges pass to OpenFor to open the coin craze window.
 */
#pragma once
#include "core/windows/WindowData.h"

namespace Orchardy::Scripts::SpecialEvents::CoinCraze {

struct CoinCrazeWindowData : Core::WindowData {};

} // namespace Orchardy::Scripts::SpecialEvents::CoinCraze
