#pragma once
#include <cstdint>

namespace Orchardy::Scripts::Orders {

// How a field item fits the open orders; the orders service writes it into
// each item so the field can mark the items an order wants. CraftReady counts
// wherever Completed does. It sits with the field's items, which hold it.
enum class EIngredientMatchState : int32_t { Default = 0, Matched = 1, Completed = 2, CraftReady = 3 };

} // namespace Orchardy::Scripts::Orders
