#pragma once
#include "platform/task/CancellationToken.h"
#include "platform/task/Task.h"
#include "platform/task/TaskStatus.h"

#include <functional>

namespace platform {
class FrameLoop;
}

namespace task {

// Waits on the frame loop. Each resumes its awaiter in the Early phase of a
// later frame and lasts at least one frame. `loop` defaults to
// FrameLoop::Current(); with no loop at all the task faults with
// std::logic_error. A token that is already canceled gives a canceled task;
// one canceled during the wait ends it canceled at that moment.

// The next frame.
Task<void> NextFrame(const CancellationToken& token = CancellationToken::None(), platform::FrameLoop* loop = nullptr);
// The next frame; for code that only gives the loop a turn.
Task<void> Yield(platform::FrameLoop* loop = nullptr);
// The `frames`-th frame after the current one (at least the next).
Task<void> DelayFrame(int frames, const CancellationToken& token = CancellationToken::None(), platform::FrameLoop* loop = nullptr);
// The first frame on which `milliseconds` have passed on the chosen clock.
Task<void> Delay(int milliseconds, const CancellationToken& token = CancellationToken::None(),
                 DelayType type = DelayType::Scaled, platform::FrameLoop* loop = nullptr);
// Ends at once when `predicate` already holds, otherwise on the first frame
// it does. A throwing predicate faults the task with its exception.
Task<void> WaitUntil(std::function<bool()> predicate, const CancellationToken& token = CancellationToken::None(),
                     platform::FrameLoop* loop = nullptr);
// Ends once `predicate` stops holding; otherwise as WaitUntil.
Task<void> WaitWhile(std::function<bool()> predicate, const CancellationToken& token = CancellationToken::None(),
                     platform::FrameLoop* loop = nullptr);

} // namespace task
