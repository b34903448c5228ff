/*
 * Limits how often a button's clicks get through, by wrapping the given click stream in a take-one
 * or a throttle operator.
 */
#include "ui/reporting/ReactiveEx.h"

namespace Orchardy::Scripts::Core {

rx::Observable<rx::Unit> ReactiveEx::OnClickOnceRx(const rx::Observable<rx::Unit>& clicks) { return clicks.Take(1); }

rx::Observable<rx::Unit> ReactiveEx::OnClickThrottleRx(const rx::Observable<rx::Unit>& clicks, double seconds,
                                                       platform::FrameLoop* loop) {
    return clicks.ThrottleFirst(seconds, rx::TimeMode::Unscaled, loop);
}

rx::Observable<rx::Unit> ReactiveEx::OnClickThrottleRx(const rx::Observable<rx::Unit>& clicks,
                                                       std::chrono::duration<double> interval,
                                                       platform::FrameLoop* loop) {
    // The duration counts in seconds as a double, so 250 ms arrives as 0.25 in the overload above.
    return OnClickThrottleRx(clicks, interval.count(), loop);
}

} // namespace Orchardy::Scripts::Core
