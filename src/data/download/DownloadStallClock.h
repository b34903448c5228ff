#pragma once
#include <cstdint>

namespace Orchardy::Scripts::Core {

// Tells when a download has received no byte for a whole budget. Times are
// the caller's elapsed milliseconds; the clock starts at its first
// observation, so a resumed download gets a full budget again.
class DownloadStallClock {
public:
    explicit DownloadStallClock(int32_t budgetMs) : _budgetMs(budgetMs) {}

    void Observe(int32_t elapsedMs, int64_t downloadedBytes);
    int32_t remainingIdleMs() const { return _budgetMs + _lastChangeMs - _nowMs; }
    bool isStalled() const { return _lastBytes >= 0 && remainingIdleMs() <= 0; }

private:
    int32_t _budgetMs;
    int64_t _lastBytes = -1;
    int32_t _lastChangeMs = 0;
    int32_t _nowMs = 0;
};

} // namespace Orchardy::Scripts::Core
