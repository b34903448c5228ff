/*
 * Says what, if anything, keeps the most potential order from brewing.
 */
#pragma once
#include <cstdint>

namespace Orchardy::Scripts::Orders {

enum class EMostPotentialOrderStatus : int32_t { NoOrder = 0, Ready = 1, WrongIngredientsPlacement = 2, NotAllIngredientsFound = 3 };

} // namespace Orchardy::Scripts::Orders
