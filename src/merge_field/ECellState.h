#pragma once

namespace Orchardy::Scripts::MergeField {

// No value 0: a cell built but not yet given a state holds 0.
enum class ECellState { Open = 1, SemiBlocked = 2, Blocked = 3, Removed = 4, Special = 5 };

} // namespace Orchardy::Scripts::MergeField
