#pragma once
#include "platform/rx/Observable.h"
#include "platform/rx/TimeMode.h"
#include "platform/rx/Unit.h"
#include "platform/task/Task.h"

#include <chrono>

namespace platform {
class FrameLoop;
}

namespace Orchardy::Scripts::Core {

// Click-stream helpers for buttons whose action must not repeat, and a task
// state test. The streams take any click stream; a platform::ui::Button
// gives one with OnClickAsObservable().
class ReactiveEx {
public:
    // The first click, then the stream completes.
    static rx::Observable<rx::Unit> OnClickOnceRx(const rx::Observable<rx::Unit>& clicks);
    // The first click passes at once; clicks within `seconds` after the last
    // passed one are dropped. Counted in unscaled time, so a paused game
    // (time scale 0) never locks its buttons. Ordinary buttons use 0.2 s,
    // the shop's purchase buttons 1 s.
    static rx::Observable<rx::Unit> OnClickThrottleRx(const rx::Observable<rx::Unit>& clicks, double seconds = 0.2,
                                                      platform::FrameLoop* loop = nullptr);
    static rx::Observable<rx::Unit> OnClickThrottleRx(const rx::Observable<rx::Unit>& clicks,
                                                      std::chrono::duration<double> interval,
                                                      platform::FrameLoop* loop = nullptr);

    // True for no task at all and for a task that ended in any way.
    template <class T>
    static bool IsCompleted(const task::Task<T>& task) {
        return !task.valid() || task.IsCompleted();
    }
};

} // namespace Orchardy::Scripts::Core
