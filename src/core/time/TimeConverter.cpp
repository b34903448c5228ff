/*
 * Turns a time left into countdown text and into a blinking alpha. Both text forms end in the span
 * form, which splits whole seconds into units and fetches their letters through one process-wide
 * lookup. The alpha follows from the arguments alone until close to the end, where the frame count
 * drives it.
 */
#include "core/time/TimeConverter.h"

#include "platform/core/FrameLoop.h"

#include <fmt/core.h>

#include <cmath>
#include <cstdint>

namespace Orchardy::Scripts::Core {

namespace {

TimeConverter::Lookup& CurrentLookup() {
    static TimeConverter::Lookup lookup;
    return lookup;
}

std::string Localized(std::string_view key) {
    const auto& lookup = CurrentLookup();
    return lookup ? lookup(key) : std::string(key);
}

// Whole days, hours of the day, minutes of the hour and seconds of the minute of a non-negative span.
struct Parts {
    int64_t days, hours, minutes, seconds;
};

Parts Split(TimeSpan d) {
    // The fraction is dropped before the split, so 90,061.9 s gives 1 day, 1 hour, 1 minute and 1
    // second.
    const int64_t totalSeconds = d.count() / DateTime::kTicksPerSecond;
    return {totalSeconds / 86'400, totalSeconds / 3600 % 24, totalSeconds / 60 % 60, totalSeconds % 60};
}

} // namespace

void TimeConverter::SetLookup(Lookup lookup) { CurrentLookup() = std::move(lookup); }

std::string TimeConverter::ToCountdown(TimeSpan duration) {
    if (duration <= TimeSpan::zero()) return "0:00";
    const Parts p = Split(duration);
    if (duration >= std::chrono::hours(24)) return fmt::format("{}{} {}{}", p.days, Localized("timer.d"), p.hours, Localized("timer.h"));
    if (duration >= std::chrono::hours(1))
        return fmt::format("{}{} {:02}{}", p.hours, Localized("timer.h"), p.minutes, Localized("timer.m"));
    return fmt::format("{}:{:02}", p.minutes, p.seconds);
}

std::string TimeConverter::ToCountdown(int seconds) {
    const TimeSpan left = std::chrono::seconds(seconds);
    return ToCountdown(left);
}

float TimeConverter::GetFlickerForTimer(float timeLeft, float flickerStart) {
    if (timeLeft > flickerStart) return 1.0f;
    const float t = timeLeft / flickerStart;
    // The negated test also catches the NaN of 0 / 0, when both arguments are zero.
    if (!(t > 0.001f)) return 0.5f;
    float a;
    if (t > 0.2f) {
        // 50 / t climbs ever faster as t falls, which is what quickens the blinking.
        a = (std::sin(50.0f / t) + 1.0f) * 0.5f;
    } else {
        const platform::FrameLoop* loop = platform::FrameLoop::Current();
        // Frame parity makes a 0 or 1, so the result jumps between t and 1 on alternate frames.
        a = static_cast<float>((loop ? loop->frameCount() : 0) % 2);
    }
    const float r = t + (1.0f - t) * a;
    if (t > 0.07f) return r;
    // Blends towards 0.5 as t nears zero: at t = 0.035, k is 0.5 and the two alphas are about 0.27
    // and 0.75.
    const float k = (0.07f - t) / 0.07f;
    return k * 0.5f + (1.0f - k) * r;
}

} // namespace Orchardy::Scripts::Core
