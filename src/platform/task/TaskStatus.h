#pragma once

namespace task {

// Where a task is in its life. A task leaves Pending exactly once.
enum class TaskStatus { Pending, Succeeded, Faulted, Canceled };

// Which clock a timed wait counts: the loop's scaled time (slows with the
// time scale, stops at 0), its unscaled time, or the real time since start-up.
enum class DelayType { Scaled, Unscaled, Realtime };

} // namespace task
