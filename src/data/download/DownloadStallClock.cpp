/*
 * Restarts the idle countdown whenever the byte count differs from the last one seen, a drop
 * included.
 */
#include "data/download/DownloadStallClock.h"

namespace Orchardy::Scripts::Core {

void DownloadStallClock::Observe(int32_t elapsedMs, int64_t downloadedBytes) {
    _nowMs = elapsedMs;
    if (_lastBytes >= 0 && downloadedBytes == _lastBytes) return;
    _lastBytes = downloadedBytes;
    _lastChangeMs = elapsedMs;
}

} // namespace Orchardy::Scripts::Core
