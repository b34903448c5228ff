#pragma once

namespace Orchardy::Scripts::MergeField {

// How many charges' worth of energy one tap spends.
enum class EEnergySpendMode { Default = 0, X2 = 1, X4 = 2 };

} // namespace Orchardy::Scripts::MergeField
