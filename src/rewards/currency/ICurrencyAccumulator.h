#pragma once
#include <cstdint>
#include <string>

namespace Orchardy::Scripts::Rewards {

class ICurrencyAccumulator {
public:
    virtual ~ICurrencyAccumulator() = default;
    // Both balances at once.
    virtual void Add(int32_t amount, const std::string& source) = 0;
    // Moves the shown amount up towards the promised one, never past it:
    // one call per arriving icon of a collect flight.
    virtual void AddToBalance(int32_t amount) = 0;
    // The promised balance only; the shown one follows as the flight lands.
    virtual void AddPromised(int32_t amount, const std::string& source) = 0;
    // The shown amount jumps to the promised one.
    virtual void SyncBalance() = 0;
};

} // namespace Orchardy::Scripts::Rewards
