#pragma once

namespace Orchardy::Scripts::MergeField {

// What a field action came to; the field view turns a refusal into a hint text.
enum class EActionStatus { None = 0, Success = 1, NoSpace = 2, NoEnergy = 3, NoCharges = 4, StorageFull = 5, CantStoreBubble = 6 };

} // namespace Orchardy::Scripts::MergeField
