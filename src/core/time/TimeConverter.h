#pragma once
#include "core/time/TimeSpan.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Orchardy::Scripts::Core {

// Short countdown texts for windows, badges and widgets. The unit letters
// come from the localization table ("timer.d", "timer.h", "timer.m",
// "timer.s"), looked up afresh on each call so a language switch shows at
// once. Numbers are written as in the tables below; negative durations give
// the zero text of each form.
class TimeConverter {
public:
    // Text for a localization key in the current language. The localization
    // service installs it; until then (and after SetLookup({})) each unit is
    // shown as its key.
    using Lookup = std::function<std::string(std::string_view key)>;
    static void SetLookup(Lookup lookup);

    // "05m 07s", "01h 02m 03s", "01d 02h 03m".
    static std::string ToFullTimer(TimeSpan duration);
    static std::string ToFullTimer(int seconds);
    // "05 m : 07 s", "01 h : 02 m", "01 d : 02 h".
    static std::string ToTimer(TimeSpan duration);
    static std::string ToTimer(int seconds);
    // "05m:07s" with the separator ":"; `suffixFormat` wraps each unit text
    // ("<color=#E3CEF7>{0}</color>").
    static std::string ToTimerWithoutSpaces(TimeSpan duration, std::optional<std::string_view> suffixFormat,
                                            std::string_view separator);
    static std::string ToTimerWithoutSpaces(int seconds);
    // As above without leading zeros, and only seconds under a minute: "7s", "1m 5s".
    static std::string ToCompactTimerWithoutSpaces(TimeSpan duration, std::optional<std::string_view> suffixFormat,
                                                   std::string_view separator);
    // The compact text with the separator " ", in lower case.
    static std::string ToShortTimer(TimeSpan duration);
    static std::string ToShortTimer(int seconds);
    // The countdown every timer the player sees shows: the text above in
    // upper case ("05M:07S", "01H:02M", "01D:02H"), Latin and Cyrillic letters.
    static std::string ToDisplayTimer(TimeSpan duration);
    static std::string ToDisplayTimer(int seconds);
    // "05:07" for minutes:seconds, hours:minutes or days:hours.
    static std::string ToTimerWithoutSymbol(TimeSpan duration);
    static std::string ToTimerWithoutSymbol(int seconds);
    // "100:02:03": whole hours, minutes, seconds.
    static std::string ToClockTimer(TimeSpan duration);
    static std::string ToClockTimer(int seconds);
    // One rounded unit below a day ("30s", "02m", "02h"), whole days above ("05d").
    static std::string ToSuperShortTimer(TimeSpan duration);
    static std::string ToSuperShortTimer(int seconds);

    // Alpha in [0, 1] for a timer about to run out: 1 until `flickerStart`,
    // then blinking faster and settling towards 0.5 at the end.
    static float GetFlickerForTimer(float timeLeft, float flickerStart);
};

} // namespace Orchardy::Scripts::Core
