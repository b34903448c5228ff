#pragma once
#include "rewards/currency/ICurrencyStorage.h"

namespace Orchardy::Scripts::Rewards {

// Energy refills itself up to a maximum.
class IEnergyStorage : public virtual ICurrencyStorage {
public:
    // The shown amount is at or above the refill maximum.
    virtual bool isFull() const = 0;
    // Adds up to the maximum, never past it; energy already above it stays.
    virtual void AddWithMaxCheck(int32_t amount) = 0;
    // Seconds of refill from the shown amount to the maximum, ignoring how far
    // the running countdown has come; 0 when full.
    virtual int32_t GetSecBeforeFull() const = 0;
};

} // namespace Orchardy::Scripts::Rewards
