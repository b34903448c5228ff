/*
 * Sector states are numbered in order from Blocked to Open.
 */
#pragma once

namespace Orchardy::Scripts::MergeField {

enum class ESectorState { Blocked = 0, ToUnblock = 1, Open = 2 };

} // namespace Orchardy::Scripts::MergeField
