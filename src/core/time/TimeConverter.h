#pragma once
#include "core/time/TimeSpan.h"

#include <functional>
#include <string>
#include <string_view>

namespace Orchardy::Scripts::Core {

// The one countdown text of every timer the player sees (see docs/time.md):
// "2d 21h" from a day up, "5h 02m" from an hour up, "29:37" below an hour,
// "0:00" once the time is up. The unit letters come from the localization
// table ("timer.d", "timer.h", "timer.m"), looked up afresh on each call so a
// language switch shows at once.
class TimeConverter {
public:
    // Text for a localization key in the current language. The localization
    // service installs it; until then (and after SetLookup({})) each unit is
    // shown as its key.
    using Lookup = std::function<std::string(std::string_view key)>;
    static void SetLookup(Lookup lookup);

    // Each unit is truncated, as a countdown ticks down.
    static std::string ToCountdown(TimeSpan left);
    static std::string ToCountdown(int seconds);

    // Alpha in [0, 1] for a timer about to run out: 1 until `flickerStart`,
    // then blinking faster and settling towards 0.5 at the end.
    static float GetFlickerForTimer(float timeLeft, float flickerStart);
};

} // namespace Orchardy::Scripts::Core
