#pragma once

namespace Orchardy::Scripts::Data {

// Each difficulty has its own limit of open static orders per player level.
enum class EStaticOrderDifficulty { Undefined = 0, Easy = 1, Medium = 2, Hard = 3 };

} // namespace Orchardy::Scripts::Data
