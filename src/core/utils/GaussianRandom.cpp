/*
 * Turns pairs of uniform draws into normal samples by the Box-Muller transform and can limit them
 * to an interval. Clamping piles the outliers up on the bounds, while truncation draws again until
 * a sample lands inside or the tries run out. Because of those retries, truncation advances the
 * caller's source by a varying number of draws.
 */
#include "core/utils/GaussianRandom.h"

#include "platform/core/Random.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Orchardy::Scripts::Core::Utils {

namespace {
constexpr float TwoPi = 6.2831855f;

// Unlike std::clamp this is defined for min > max, which a negative deviation causes in
// GenerateClamped. The lower bound is tested first: with min 1 and max 0, a value of 0.5 gives 1.
float ClampLowFirst(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}
} // namespace

float GaussianRandom::Generate(platform::Random& random, float mean, float standardDeviation) {
    const float u1 = random.Range(0.0f, 1.0f);
    const float u2 = random.Range(0.0f, 1.0f);
    // u1 may be exactly 1: keep the logarithm's argument positive so the
    // sample stays finite (about 13 deviations at worst).
    const float radiusArgument = std::max(1.0f - u1, std::numeric_limits<float>::min());
    const float radius = std::sqrt(-2.0f * std::log(radiusArgument));
    return radius * std::sin(TwoPi * (1.0f - u2)) * standardDeviation + mean;
}

float GaussianRandom::GenerateClamped(platform::Random& random, float mean, float standardDeviation,
                                      std::optional<float> min, std::optional<float> max) {
    const float low = min.value_or(mean - standardDeviation);
    const float high = max.value_or(mean + standardDeviation);
    return ClampLowFirst(Generate(random, mean, standardDeviation), low, high);
}

float GaussianRandom::GenerateClamped01(platform::Random& random, float mean, float standardDeviation) {
    return ClampLowFirst(Generate(random, mean, standardDeviation), 0.0f, 1.0f);
}

float GaussianRandom::GenerateTruncated(platform::Random& random, float mean, float standardDeviation) {
    return GenerateTruncated(random, mean, standardDeviation, 0.0f, 1.0f);
}

float GaussianRandom::GenerateTruncated(platform::Random& random, float mean, float standardDeviation, float min,
                                        float max) {
    // With mean 5, deviation 0.1 and the interval 0 to 1, practically all draws miss, and the last
    // one is clamped to 1.
    float value = mean;
    for (int draw = 0; draw < MaxTruncatedDraws; ++draw) {
        value = Generate(random, mean, standardDeviation);
        if (value >= min && value <= max) return value;
    }
    return ClampLowFirst(value, min, max);
}

} // namespace Orchardy::Scripts::Core::Utils
