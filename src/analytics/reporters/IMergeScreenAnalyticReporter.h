#pragma once

namespace Orchardy::Scripts::Analytics {

// Marks the merge screen's reporter in the container.
class IMergeScreenAnalyticReporter {
public:
    virtual ~IMergeScreenAnalyticReporter() = default;
};

} // namespace Orchardy::Scripts::Analytics
