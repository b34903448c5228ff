/*
 * Tells RunCompletion whether to present the day-completed window.
 */
#pragma once

namespace Orchardy::Scripts::Progress {

enum class EChoreSwitchResult { ChoreSwitch = 0, DaySwitch = 1 };

} // namespace Orchardy::Scripts::Progress
