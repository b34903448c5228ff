/*
 * Hands out seeds from one process-wide state: device entropy by default, or a SplitMix64 sequence
 * once a run seed is set.
 */
#include "core/utils/ProcessRandom.h"

#include "platform/core/Random.h"

#include <random>

namespace Orchardy::Scripts::Core::Utils {

namespace {

struct RunSeed {
    std::optional<uint64_t> seed;
    uint64_t state = 0;
};

RunSeed& Run() {
    static RunSeed run;
    return run;
}

// SplitMix64: consecutive states give well-spread, unrelated seeds.
uint64_t NextSplitMix(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

} // namespace

uint64_t FreshSeed() {
    if (Run().seed) return NextSplitMix(Run().state);
    std::random_device device;
    // The shift leaves the low 32 bits zero, so the XOR fills them with the second draw.
    return (static_cast<uint64_t>(device()) << 32) ^ device();
}

void UseRunSeed(uint64_t seed) {
    Run().seed = seed;
    Run().state = seed;
}

void ForgetRunSeed() { Run() = RunSeed{}; }

std::optional<uint64_t> runSeed() { return Run().seed; }

std::shared_ptr<platform::Random> ProcessRandom() {
    // Made on the first call, which takes one FreshSeed; under a run seed, the moment of that call
    // therefore shifts the seeds that later callers get.
    static const std::shared_ptr<platform::Random> random = std::make_shared<platform::Random>(FreshSeed());
    return random;
}

} // namespace Orchardy::Scripts::Core::Utils
