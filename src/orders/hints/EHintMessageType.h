#pragma once

namespace Orchardy::Scripts::Orders {

// How a hint message is coloured: errors, and the luck of a merge bonus.
enum class EHintMessageType { Error = 0, Uncommon = 1, Rare = 2, Lucky = 3, SuperLucky = 4 };

} // namespace Orchardy::Scripts::Orders
