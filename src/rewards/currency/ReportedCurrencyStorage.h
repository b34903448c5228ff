#pragma once
#include "rewards/currency/CurrencyStorage.h"

namespace rx {
class MessageBroker;
}

namespace Orchardy::Scripts::Rewards {

// A currency storage that reports what is gained and spent to analytics on
// the message broker; each currency publishes its own records.
class ReportedCurrencyStorage : public CurrencyStorage {
public:
    void Add(int32_t addAmount, const std::string& source) override;
    void AddPromised(int32_t addAmount, const std::string& source) override;
    bool TrySpend(int32_t subAmount, const std::string& source) override;

protected:
    ReportedCurrencyStorage(int32_t initAmount, std::string id, rx::MessageBroker& broker);

    rx::MessageBroker& broker() const { return _broker; }

private:
    // Called after the balances changed, so they read the new amounts.
    virtual void PublishGained(int32_t addAmount, const std::string& source) = 0;
    virtual void PublishSpent(int32_t subAmount, const std::string& source) = 0;

    rx::MessageBroker& _broker;
};

} // namespace Orchardy::Scripts::Rewards
