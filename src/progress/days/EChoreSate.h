#pragma once
#include <cstdint>

namespace Orchardy::Scripts::Progress {

// Where a chore of the day stands against the current one.
enum class EChoreSate : int32_t { Open = 0, InProgress = 1, Completed = 2 };

} // namespace Orchardy::Scripts::Progress
