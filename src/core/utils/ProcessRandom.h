#pragma once
#include <cstdint>
#include <memory>

namespace platform {
class Random;
}

namespace Orchardy::Scripts::Core::Utils {

// A seed from the device's entropy source, different in every run.
uint64_t FreshSeed();

// The one generator of the process's draws that need no repeatable sequence
// (random clients, idle picks), seeded once from FreshSeed. Tests give their
// objects a seeded generator of their own instead.
std::shared_ptr<platform::Random> ProcessRandom();

} // namespace Orchardy::Scripts::Core::Utils
