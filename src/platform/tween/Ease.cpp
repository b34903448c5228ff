/*
 * Turns normalised time into progress, either through a named curve in EvaluateEase or through a
 * blinking function built by FlashEase. The helpers above them hold the shared shapes: an Out
 * curve is its In curve turned about the middle, 1 - In(1 - t), and an InOut curve joins a
 * half-size copy of each at t = 0.5. Nothing is stored between calls, so the same input gives the
 * same progress.
 */
#include "platform/tween/Ease.h"

#include <algorithm>

#include <cmath>

namespace platform::tween {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi / 2;
constexpr float kTwoPi = kPi * 2;

float Pow(float t, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

float InPower(float t, int n) { return Pow(t, n); }
float OutPower(float t, int n) { return 1 - Pow(1 - t, n); }
// The factor 2^(n-1) makes both halves meet at 0.5. With n = 3, t = 0.25 gives 4 * 0.015625 =
// 0.0625 and t = 0.75 gives 1 - 0.125 / 2 = 0.9375.
float InOutPower(float t, int n) {
    return t < 0.5f ? Pow(2, n - 1) * Pow(t, n) : 1 - Pow(-2 * t + 2, n) / 2;
}

// Four parabolas with the same steepness n = d * d, which is what makes neighbouring arcs meet at
// 1. The second arc is centred on 1.5 / d and spans 0.5 / d to each side, so it dips to 0.75 and
// rises by 0.25 at its edges. Changing n or d alone opens gaps.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Amplitudes below 1 cannot reach the end value, so they are raised to 1 and
// the phase shift follows from the period alone.
float ElasticShift(float& amplitude, float period) {
    // The amplitude is a reference so that the caller's wave uses the raised value too; the shift
    // only fits the amplitude it was worked out for.
    if (amplitude < 1) {
        amplitude = 1;
        return period / 4;
    }
    return period / kTwoPi * std::asin(1 / amplitude);
}

float InElastic(float t, float a, float p) {
    // At t = 0 the wave is still scaled by 2^-10, not by zero, so the ends are pinned here.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    if (p <= 0) p = 0.3f;
    const float s = ElasticShift(a, p);
    return -(a * std::pow(2.0f, 10 * (t - 1)) * std::sin((t - 1 - s) * kTwoPi / p));
}

float OutElastic(float t, float a, float p) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    if (p <= 0) p = 0.3f;
    const float s = ElasticShift(a, p);
    return a * std::pow(2.0f, -10 * t) * std::sin((t - s) * kTwoPi / p) + 1;
}

float InOutElastic(float t, float a, float p) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    if (p <= 0) p = 0.45f;
    const float s = ElasticShift(a, p);
    // Time now runs from -1 to 1: the wave grows up to 0 and decays after it. The shift makes a *
    // sin equal -1 at 0, so both branches give 0.5 there.
    t = t * 2 - 1;
    const float wave = std::sin((t - s) * kTwoPi / p);
    if (t < 0) return -0.5f * a * std::pow(2.0f, 10 * t) * wave;
    return 0.5f * a * std::pow(2.0f, -10 * t) * wave + 1;
}

float InOutBack(float t, float s) {
    const float s2 = s * 1.525f;
    if (t < 0.5f) {
        const float u = 2 * t;
        return u * u * ((s2 + 1) * u - s2) / 2;
    }
    // u runs from -1 to 0 here; at -1 the result is (-1 + 2) / 2 = 0.5, where the first half
    // ended.
    const float u = 2 * t - 2;
    return (u * u * ((s2 + 1) * u + s2) + 2) / 2;
}

} // namespace

float EvaluateEase(Ease ease, float t, float overshootOrAmplitude, float period) {
    const float s = overshootOrAmplitude;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return t >= 1 ? 1 : 1 - std::cos(t * kHalfPi);
    case Ease::OutSine: return std::sin(t * kHalfPi);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return InPower(t, 2);
    case Ease::OutQuad: return OutPower(t, 2);
    case Ease::InOutQuad: return InOutPower(t, 2);
    case Ease::InCubic: return InPower(t, 3);
    case Ease::OutCubic: return OutPower(t, 3);
    case Ease::InOutCubic: return InOutPower(t, 3);
    case Ease::InQuart: return InPower(t, 4);
    case Ease::OutQuart: return OutPower(t, 4);
    case Ease::InOutQuart: return InOutPower(t, 4);
    case Ease::InQuint: return InPower(t, 5);
    case Ease::OutQuint: return OutPower(t, 5);
    case Ease::InOutQuint: return InOutPower(t, 5);
    // Without the test the curve would start at 2^-10, about 0.001; OutExpo has the same gap at
    // its end.
    case Ease::InExpo: return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo: return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
        if (t <= 0) return 0;
        if (t >= 1) return 1;
        return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    // The Circ curves take square roots, so t must stay within 0..1; beyond it the root of a
    // negative number gives NaN.
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
        return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
    case Ease::InBack: return (s + 1) * t * t * t - s * t * t;
    // With the default overshoot of 1.70158 this peaks at about 1.1, near t = 0.58, before
    // settling on 1.
    case Ease::OutBack: {
        const float u = t - 1;
        return 1 + (s + 1) * u * u * u + s * u * u;
    }
    case Ease::InOutBack: return InOutBack(t, s);
    case Ease::InElastic: return InElastic(t, s, period);
    case Ease::OutElastic: return OutElastic(t, s, period);
    case Ease::InOutElastic: return InOutElastic(t, s, period);
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value that is none of the enumerators; it then acts as Linear.
    return t;
}

EaseFunction FlashEase(int flashes) {
    // An odd number of half waves is what ends the cosine on 1. Two flashes give 3: progress is 1
    // at t = 1/3, 0 at 2/3 and 1 again at the end.
    const float halfWaves = static_cast<float>(2 * std::max(flashes, 1) - 1);
    return [halfWaves](float t) {
        if (t <= 0) return 0.0f;
        if (t >= 1) return 1.0f;
        return (1.0f - std::cos(3.14159265f * halfWaves * t)) * 0.5f;
    };
}

} // namespace platform::tween
