#pragma once

namespace Orchardy::Scripts::Orders {

// Why an item left the field, as the info box's undo strip names it.
enum class EItemRemoveCause { Sold = 0, Removed = 1, FedToFlask = 2, Grinded = 3 };

} // namespace Orchardy::Scripts::Orders
