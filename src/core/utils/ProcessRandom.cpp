#include "core/utils/ProcessRandom.h"

#include "platform/core/Random.h"

#include <random>

namespace Orchardy::Scripts::Core::Utils {

uint64_t FreshSeed() {
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) ^ device();
}

std::shared_ptr<platform::Random> ProcessRandom() {
    static const std::shared_ptr<platform::Random> random = std::make_shared<platform::Random>(FreshSeed());
    return random;
}

} // namespace Orchardy::Scripts::Core::Utils
