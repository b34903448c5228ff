#pragma once
#include <cstdint>

namespace Orchardy::Scripts::Orders {

// Open waits for its ingredients, InProgress brews in a pot, Completed can be claimed.
enum class EOrderStatus : int32_t { Open = 0, InProgress = 1, Completed = 2 };

} // namespace Orchardy::Scripts::Orders
