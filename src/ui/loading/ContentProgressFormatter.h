#pragma once
#include "ui/loading/LoadingData.h"

#include <cstdint>
#include <string>

namespace Orchardy::Scripts::Core {

// Turns the boot download's byte counts into the loading bar's fill and line.
class ContentProgressFormatter {
public:
    // The bar never moves back: the result is at least `shownFraction`.
    static LoadingData Format(const std::string& stepLabel, int step, int steps, int64_t downloadedBytes,
                              int64_t totalBytes, float shownFraction);
    // Redrawing the window for less than about a percent is not worth it,
    // unless the line itself changed.
    static bool IsWorthShowing(float shownFraction, float fraction, const std::string& shownText,
                               const std::string& text);

private:
    static constexpr double _MB = 1048576.0;
};

} // namespace Orchardy::Scripts::Core
