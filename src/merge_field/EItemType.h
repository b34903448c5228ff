/*
 * Lists the item types; None, the descriptor's default, is zero.
 */
#pragma once

namespace Orchardy::Scripts::MergeField {

enum class EItemType { None = 0, Item = 1, Generator = 2, Currency = 3, Booster = 4 };

} // namespace Orchardy::Scripts::MergeField
