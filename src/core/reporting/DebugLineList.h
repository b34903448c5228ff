#pragma once
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

#include <vector>

namespace Orchardy::Scripts::Core {

struct DebugLine {
    platform::Vector3 from;
    platform::Vector3 to;
    platform::Color color;
    // Loop time (seconds) after which the line is gone; a line kept for 0 s
    // lives through the frame it was drawn in.
    double until = 0;
};

// Debug lines waiting to be drawn: DebugExtension adds them, a debug overlay
// of the renderer draws Lines() each frame and calls RemoveExpired.
class DebugLineList {
public:
    static DebugLineList& Default();

    void Add(platform::Vector3 from, platform::Vector3 to, platform::Color color, float duration);
    const std::vector<DebugLine>& Lines() const { return lines_; }
    void RemoveExpired(double now);
    void Clear() { lines_.clear(); }

private:
    std::vector<DebugLine> lines_;
};

} // namespace Orchardy::Scripts::Core
