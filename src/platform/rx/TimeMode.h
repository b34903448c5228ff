#pragma once

namespace rx {

// Which of the frame loop's clocks a timed operator counts: scaled time stops
// with a paused or slowed game, unscaled time keeps running (UI, popups).
enum class TimeMode { Scaled, Unscaled };

} // namespace rx
