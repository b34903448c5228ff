/*
 * Turns one 64-bit seed into a repeatable stream: seeding fills the four state words, NextU64
 * steps them, and the other draws are computed from its output. They share that state, so adding,
 * dropping or reordering calls shifts the later results for the same seed.
 */
#include "platform/core/Random.h"

#include <cmath>

namespace platform {
namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
} // namespace

Random::Random(uint64_t seed) { Seed(seed); }

void Random::Seed(uint64_t seed) {
    // SplitMix advances the local seed by reference, so the four words differ even for seed 0; an
    // all-zero state would yield only zeros.
    for (auto& s : s_) s = SplitMix(seed);
}

uint64_t Random::NextU64() {
    const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

uint64_t Random::Below(uint64_t bound) {
    if (bound <= 1) return 0;
    // Rejection keeps every value equally likely.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    // With bound 10 the limit ends in 610, so the top six of the 2^64 values are drawn again.
    uint64_t x;
    do {
        x = NextU64();
    } while (x >= limit);
    return x % bound;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first, since INT_MIN to INT_MAX does not fit an int.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(Below(span)));
}

double Random::NextDouble() { return static_cast<double>(NextU64() >> 11) * 0x1.0p-53; }

float Random::Range(float minInclusive, float maxInclusive) {
    // Narrowing to float can round the factor up to 1, which is why the maximum is included.
    return minInclusive + static_cast<float>(NextDouble()) * (maxInclusive - minInclusive);
}

bool Random::Chance(double probability) { return NextDouble() < probability; }

std::pair<float, float> Random::InsideUnitDisc() {
    // The square root keeps the density even: without it points crowd the centre.
    const double radius = std::sqrt(NextDouble());
    const double angle = NextDouble() * 6.283185307179586;
    return {static_cast<float>(radius * std::cos(angle)), static_cast<float>(radius * std::sin(angle))};
}

} // namespace platform
