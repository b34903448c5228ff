#pragma once

namespace Orchardy::Scripts::Analytics {

// Marks the app-level reporter in the container.
class IGlobalAnalyticReporter {
public:
    virtual ~IGlobalAnalyticReporter() = default;
};

} // namespace Orchardy::Scripts::Analytics
