#pragma once
#include "rewards/currency/CurrencyStorage.h"

namespace rx {
class MessageBroker;
}

namespace Orchardy::Scripts::Rewards {

// The player's coins: a currency storage that reports what is gained and
// spent to analytics on the message broker.
class CoinStorage final : public CurrencyStorage {
public:
    CoinStorage(int32_t initAmount, std::string id, rx::MessageBroker& broker);

    void Add(int32_t addAmount, const std::string& source) override;
    void AddPromised(int32_t addAmount, const std::string& source) override;
    bool TrySpend(int32_t subAmount, const std::string& source) override;

private:
    void PublishGained(int32_t addAmount, const std::string& source);

    rx::MessageBroker& _broker;
};

} // namespace Orchardy::Scripts::Rewards
