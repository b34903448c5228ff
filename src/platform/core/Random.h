#pragma once
#include <cstdint>
#include <span>
#include <utility>

namespace platform {

// A seedable random source (xoshiro256**). Results are defined by this code
// alone, not by the standard library's distributions, so one seed gives the
// same sequence on every platform and in every test.
class Random {
public:
    explicit Random(uint64_t seed = 0x5EEDF00DULL);

    void Seed(uint64_t seed);
    uint64_t NextU64();
    // Uniform in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform in [0, 1).
    double NextDouble();
    // Uniform in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    bool Chance(double probability);
    // A uniform point of the unit disc (x² + y² ≤ 1), as (x, y).
    std::pair<float, float> InsideUnitDisc();

    template <typename T>
    void Shuffle(std::span<T> items) {
        for (size_t i = items.size(); i > 1; --i) {
            size_t j = static_cast<size_t>(Below(i));
            std::swap(items[i - 1], items[j]);
        }
    }

    // Uniform in [0, bound), bound > 0, without modulo bias.
    uint64_t Below(uint64_t bound);

private:
    uint64_t s_[4];
};

} // namespace platform
