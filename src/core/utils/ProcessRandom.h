#pragma once
#include <cstdint>
#include <memory>
#include <optional>

namespace platform {
class Random;
}

namespace Orchardy::Scripts::Core::Utils {

// A seed from the device's entropy source, different in every run; after
// UseRunSeed, the next draw of that run's repeatable sequence instead.
uint64_t FreshSeed();

// Makes every later FreshSeed (and the process generator, when it is made
// after this) follow from `seed`, so a run started with one seed draws what
// another run with that seed draws, as long as both ask in the same order.
// Nothing changes for generators that already exist. For the bot and tests;
// a player's game never calls it.
void UseRunSeed(uint64_t seed);
// Back to the device's entropy.
void ForgetRunSeed();
std::optional<uint64_t> runSeed();

// The one generator of the process's draws that need no repeatable sequence
// (random clients, idle picks), seeded once from FreshSeed. Tests give their
// objects a seeded generator of their own instead.
std::shared_ptr<platform::Random> ProcessRandom();

} // namespace Orchardy::Scripts::Core::Utils
