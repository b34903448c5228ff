/*
 * Builds the click streams from Take and ThrottleFirst, and supplies the failure and the trace
 * line that the header's waiting templates use.
 */
#include "core/reporting/ReactiveEx.h"

#include "platform/core/Log.h"

#include <stdexcept>

namespace Orchardy::Scripts::Core {

rx::Observable<rx::Unit> ReactiveEx::OnClickOnceRx(const rx::Observable<rx::Unit>& clicks) { return clicks.Take(1); }

rx::Observable<rx::Unit> ReactiveEx::OnClickThrottleRx(const rx::Observable<rx::Unit>& clicks, double seconds,
                                                       platform::FrameLoop* loop) {
    return clicks.ThrottleFirst(seconds, rx::TimeMode::Unscaled, loop);
}

rx::Observable<rx::Unit> ReactiveEx::OnClickThrottleRx(const rx::Observable<rx::Unit>& clicks,
                                                       std::chrono::duration<double> interval,
                                                       platform::FrameLoop* loop) {
    // A duration<double> counts seconds, so 200 ms arrives here as 0.2.
    return OnClickThrottleRx(clicks, interval.count(), loop);
}

// Handed back as a pointer rather than thrown, because the wait passes it to its completion source
// from the stream's completed callback.
std::exception_ptr ReactiveEx::EndedWithoutValue() {
    return std::make_exception_ptr(std::logic_error("The stream ended before a fitting value arrived."));
}

void ReactiveEx::TraceLine(std::string_view debugTag, std::string_view notification) {
    platform::Log::Debug("[ReactiveEx] {} {}", debugTag, notification);
}

} // namespace Orchardy::Scripts::Core
