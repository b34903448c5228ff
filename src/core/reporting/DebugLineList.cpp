/*
 * Stamps each added debug line with the loop time at which it ends and drops it once the time
 * given to RemoveExpired has passed that.
 */
#include "core/reporting/DebugLineList.h"

#include "platform/core/FrameLoop.h"

#include <algorithm>

namespace Orchardy::Scripts::Core {

DebugLineList& DebugLineList::Default() {
    static DebugLineList list;
    return list;
}

void DebugLineList::Add(platform::Vector3 from, platform::Vector3 to, platform::Color color, float duration) {
    const platform::FrameLoop* loop = platform::FrameLoop::Current();
    const double now = loop ? loop->time() : 0.0;
    lines_.push_back(DebugLine{from, to, color, now + (duration > 0 ? duration : 0)});
}

void DebugLineList::RemoveExpired(double now) {
    // Strictly less: a line added at 2.0 for 0 seconds survives RemoveExpired(2.0).
    std::erase_if(lines_, [now](const DebugLine& line) { return line.until < now; });
}

} // namespace Orchardy::Scripts::Core
