#pragma once
#include "core/windows/WindowData.h"

namespace Orchardy::Scripts::Shop {

// The window offering gem packs when a gem payment failed; its open source says who opened it.
struct OutOfGemsWindowData : Core::WindowData {};

} // namespace Orchardy::Scripts::Shop
