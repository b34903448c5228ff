#pragma once
#include <optional>

namespace platform { class Random; }

namespace Orchardy::Scripts::Core::Utils {

// Normally distributed samples drawn from the caller's random source, so a
// seeded source gives the same spread in every run.
class GaussianRandom {
public:
    // A truncated draw that keeps missing its interval gives up after this
    // many tries and clamps the last value instead of spinning forever.
    static constexpr int MaxTruncatedDraws = 1000;

    static float Generate(platform::Random& random, float mean = 0.0f, float standardDeviation = 1.0f);
    static float GenerateClamped(platform::Random& random, float mean = 0.0f, float standardDeviation = 1.0f,
                                 std::optional<float> min = std::nullopt, std::optional<float> max = std::nullopt);
    static float GenerateClamped01(platform::Random& random, float mean = 0.0f, float standardDeviation = 1.0f);
    static float GenerateTruncated(platform::Random& random, float mean, float standardDeviation);
    static float GenerateTruncated(platform::Random& random, float mean, float standardDeviation, float min, float max);
};

} // namespace Orchardy::Scripts::Core::Utils
