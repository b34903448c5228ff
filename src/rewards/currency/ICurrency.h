#pragma once
#include <cstdint>
#include <string>

namespace Orchardy::Scripts::Rewards {

class ICurrency {
public:
    virtual ~ICurrency() = default;
    // "CoinCurrency", "GemCurrency", "EnergyCurrency" or an event's currency name.
    virtual const std::string& id() const = 0;
    // The shown amount.
    virtual int32_t amount() const = 0;
    // The true balance: what spends are measured against and what is saved.
    virtual int32_t promisedAmount() const = 0;
    virtual bool IsEnough(int32_t amount) const = 0;
};

} // namespace Orchardy::Scripts::Rewards
