#pragma once
#include <functional>

namespace platform::tween {

// The easing curves views pick by name. Each maps the normalised time of one
// loop (0..1) to progress; every curve starts at 0 and ends at 1, Back and
// Elastic overshoot in between.
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// A designer's own curve: normalised time in, progress out.
using EaseFunction = std::function<float(float)>;

// What a new tween uses until told otherwise; settings assets read these
// when they are created.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
inline constexpr float kDefaultOvershoot = 1.70158f;
inline constexpr float kDefaultPeriod = 0.0f;

// A curve that reaches the end value `flashes` times and rests there at the
// end, dropping back to the start in between: a blink for fades. Fewer than
// one flash counts as one (a plain in-out sine).
EaseFunction FlashEase(int flashes);

// `overshootOrAmplitude` is the overshoot of Back and the amplitude of
// Elastic; `period` only matters to Elastic (0 picks its usual period).
// Other curves ignore both.
float EvaluateEase(Ease ease, float t, float overshootOrAmplitude = kDefaultOvershoot, float period = kDefaultPeriod);

} // namespace platform::tween
