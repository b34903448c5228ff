#pragma once
#include <string_view>

namespace Orchardy::Scripts::Core {

enum class EConfirmationActionStyle { Positive = 0, Destructive = 1 };

// "Positive" / "Destructive"; "Unknown" for a value outside the list.
std::string_view ToString(EConfirmationActionStyle style);

} // namespace Orchardy::Scripts::Core
