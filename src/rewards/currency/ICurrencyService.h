#pragma once
#include <memory>
#include <string>

namespace Orchardy::Scripts::Rewards {

class ICurrencyStorage;
class IEnergyStorage;

// Every balance the player holds: the three fixed storages, and the storages
// of running events registered under their currency names.
class ICurrencyService {
public:
    virtual ~ICurrencyService() = default;
    virtual ICurrencyStorage& coinStorage() = 0;
    virtual IEnergyStorage& energyStorage() = 0;
    virtual ICurrencyStorage& gemsStorage() = 0;
    // As TryGetStorageByCurrencyName, logging an error when there is none.
    virtual std::shared_ptr<ICurrencyStorage> GetStorageByCurrencyName(const std::string& currencyCategoryName) = 0;
    // "CoinCurrency", "EnergyCurrency", "GemCurrency" first (exact names), then
    // the registered storages; null when none matches.
    virtual std::shared_ptr<ICurrencyStorage> TryGetStorageByCurrencyName(const std::string& currencyCategoryName) = 0;
    // Replaces an earlier registration of the name; a fixed name is never answered from here.
    virtual void RegisterGenericCurrencyStorage(const std::string& currencyCategoryName,
                                                std::shared_ptr<ICurrencyStorage> currencyStorage) = 0;
};

} // namespace Orchardy::Scripts::Rewards
