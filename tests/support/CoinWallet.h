#pragma once
// Header-only: the test binaries that use it link the currency library.
#include "platform/rx/MessageBroker.h"
#include "rewards/currency/CoinStorage.h"
#include "rewards/currency/ICurrencyService.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace testsupport {

// A wallet of coins only, starting empty; energy and gems are not there.
class CoinWallet final : public Orchardy::Scripts::Rewards::ICurrencyService {
public:
    using ICurrencyStorage = Orchardy::Scripts::Rewards::ICurrencyStorage;
    explicit CoinWallet(rx::MessageBroker& broker) : coins(0, "CoinCurrency", broker) {}
    ICurrencyStorage& coinStorage() override { return coins; }
    Orchardy::Scripts::Rewards::IEnergyStorage& energyStorage() override { throw std::logic_error("no energy here"); }
    ICurrencyStorage& gemsStorage() override { throw std::logic_error("no gems here"); }
    std::shared_ptr<ICurrencyStorage> GetStorageByCurrencyName(const std::string&) override { return nullptr; }
    std::shared_ptr<ICurrencyStorage> TryGetStorageByCurrencyName(const std::string&) override { return nullptr; }
    void RegisterGenericCurrencyStorage(const std::string&, std::shared_ptr<ICurrencyStorage>) override {}
    Orchardy::Scripts::Rewards::CoinStorage coins;
};

} // namespace testsupport
