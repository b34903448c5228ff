#pragma once
#include "platform/rx/Observable.h"
#include "platform/rx/TimeMode.h"

#include <cstdint>

namespace platform {
class FrameLoop;
}

namespace rx {

// Sources counted on the frame loop (the current one at subscription time when
// none is given). Each subscription has its own timer, started when it subscribes.

// 0 once `seconds` have passed, then the end.
Observable<int64_t> Timer(double seconds, TimeMode mode = TimeMode::Scaled, platform::FrameLoop* loop = nullptr);
// 0, 1, 2, ... every `period` seconds, at most one per frame; a period of zero
// or less ticks every frame.
Observable<int64_t> Interval(double period, TimeMode mode = TimeMode::Scaled, platform::FrameLoop* loop = nullptr);
// 0 once `frames` frames have run (at least one), then the end.
Observable<int64_t> TimerFrame(int frames, platform::FrameLoop* loop = nullptr);

} // namespace rx
