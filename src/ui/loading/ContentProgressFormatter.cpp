/*
 * Builds the bar's fill and its line of text from byte counts, and decides whether a new state
 * differs enough to draw.
 */
#include "ui/loading/ContentProgressFormatter.h"

#include <fmt/format.h>

#include <algorithm>

namespace Orchardy::Scripts::Core {

LoadingData ContentProgressFormatter::Format(const std::string& stepLabel, int step, int steps, int64_t downloadedBytes,
                                             int64_t totalBytes, float shownFraction) {
    double fraction = 0;
    if (totalBytes >= 1)
        fraction = std::clamp(static_cast<double>(downloadedBytes) / static_cast<double>(totalBytes), 0.0, 1.0);
    // With 2.5 of 10 MB loaded and 0.4 already shown, the bar stays at 0.4 while the text gives
    // the real counts. An unknown total also keeps the shown fill.
    const float progress = std::max(static_cast<float>(fraction), shownFraction);
    if (totalBytes < 1) return LoadingData(progress, fmt::format("{} ({}/{})", stepLabel, step, steps));
    return LoadingData(progress, fmt::format("{} ({}/{}) \u00B7 {:.1f} / {:.1f} MB", stepLabel, step, steps,
                                             static_cast<double>(downloadedBytes) / _MB,
                                             static_cast<double>(totalBytes) / _MB));
}

bool ContentProgressFormatter::IsWorthShowing(float shownFraction, float fraction, const std::string& shownText,
                                              const std::string& text) {
    // Slightly under 0.01, so float rounding cannot reject a step of one percent.
    if (fraction - shownFraction >= 0.0099f) return true;
    return text != shownText;
}

} // namespace Orchardy::Scripts::Core
