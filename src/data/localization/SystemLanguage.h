#pragma once

namespace Orchardy::Scripts::Core {

// The platform's system-language numbering, saved as its integer. Only these
// have columns of their own; every other value (0 on a fresh install
// included) reads the English column.
enum class SystemLanguage : int { Unknown = 0, English = 10, Russian = 30, Ukrainian = 38 };

} // namespace Orchardy::Scripts::Core
