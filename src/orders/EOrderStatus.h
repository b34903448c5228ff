#pragma once

namespace Orchardy::Scripts::Orders {

enum class EOrderStatus { Open = 0, InProgress = 1, Completed = 2 };

} // namespace Orchardy::Scripts::Orders
