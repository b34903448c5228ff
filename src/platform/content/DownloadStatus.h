#pragma once
#include <cstdint>

namespace platform::content {

// Bytes of a running download. `totalBytes` is what the catalogue promised
// for the bundles still missing when the download started.
struct DownloadStatus {
    int64_t downloadedBytes = 0;
    int64_t totalBytes = 0;

    double Percent() const {
        if (totalBytes <= 0) return 1.0;
        double p = static_cast<double>(downloadedBytes) / static_cast<double>(totalBytes);
        return p < 0 ? 0 : (p > 1 ? 1 : p);
    }
};

} // namespace platform::content
