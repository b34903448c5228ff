#pragma once
#include "core/windows/WindowData.h"

namespace Orchardy::Scripts::Orders {

// The storage window shows the service's slots; it needs nothing else.
struct ItemStorageWindowData : Core::WindowData {};

} // namespace Orchardy::Scripts::Orders
