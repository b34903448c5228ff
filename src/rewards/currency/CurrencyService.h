#pragma once
#include "core/save/IManualPersistent.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Interfaces.h"
#include "platform/rx/CompositeDisposable.h"
#include "rewards/currency/CurrencyServiceSaveData.h"
#include "rewards/currency/ICurrencyService.h"

#include <map>
#include <memory>
#include <string>

namespace platform {
class FrameLoop;
}

namespace rx {
class MessageBroker;
}

namespace Orchardy::Scripts::Core {
class PersistentRegistry;
}

namespace Orchardy::Scripts::Rewards {

class CoinStorage;
class EnergyStorage;
class GemsStorage;

// Owns the coin, gem and energy storages and the storages events register,
// and saves the three fixed ones as "CurrencyService". The shown balances
// snap to the promised ones whenever the merge screen or the tower unloads
// or a scene loads on its own, so no counter is left behind by a flight the
// scene change cut short.
class CurrencyService final : public ICurrencyService,
                              public Core::ManualPersistent<CurrencyServiceSaveData>,
                              public di::IInitializable,
                              public di::IDisposable {
public:
    using Interfaces = di::Interfaces<ICurrencyService>;
    using SaveData = CurrencyServiceSaveData;

    static constexpr int32_t _COIN_INIT_AMOUNT = 0;
    static constexpr int32_t _GEMS_INIT_AMOUNT = 0;
    static constexpr int32_t _ENERGY_INIT_AMOUNT = 100;
    static constexpr int32_t _ENERGY_MAX_AMOUNT = 100;
    static constexpr int32_t _INTERVAL_TO_RENEW_ENERGY = 120;

    static void RegisterPersistence(Core::PersistentRegistry& registry);

    // Refills on `loop` (the current frame loop when null); scene changes and
    // analytics go through `broker`, the game's (required).
    CurrencyService(platform::FrameLoop* loop, rx::MessageBroker* broker);
    ~CurrencyService() override;

    // Starts the refill countdown and follows scene changes.
    void Initialize() override;
    void Dispose() override;

    ICurrencyStorage& coinStorage() override;
    IEnergyStorage& energyStorage() override;
    ICurrencyStorage& gemsStorage() override;
    std::shared_ptr<ICurrencyStorage> GetStorageByCurrencyName(const std::string& currencyCategoryName) override;
    std::shared_ptr<ICurrencyStorage> TryGetStorageByCurrencyName(const std::string& currencyCategoryName) override;
    void RegisterGenericCurrencyStorage(const std::string& currencyCategoryName,
                                        std::shared_ptr<ICurrencyStorage> currencyStorage) override;

    // Every storage's shown amount to its promised one: fixed ones first, then the registered ones.
    void SyncBalance();

    std::optional<SaveData> GetSave() override;
    void LoadSave(const SaveData& save, int saveVersion) override;
    void LoadDefaults() override;
    // On a resume: the refills missed while paused, and a fresh countdown.
    void ReloadSave(const SaveData& save, Core::ESaveLoadReason reason) override;

private:
    void SubscribeToSceneChanges();

    platform::FrameLoop* _loop;
    rx::MessageBroker& _broker;
    std::shared_ptr<CoinStorage> _coinStorage;
    std::shared_ptr<EnergyStorage> _energyStorage;
    std::shared_ptr<GemsStorage> _gemsStorage;
    std::map<std::string, std::shared_ptr<ICurrencyStorage>> _currencyStorageCollection;
    rx::CompositeDisposable _collector;
};

} // namespace Orchardy::Scripts::Rewards
