/*
 * Holds the player's coins, energy and gems, finds a storage by its currency name, and moves the
 * balances to and from the save. The constructor builds the three fixed storages with their
 * starting amounts; a loaded save then overwrites them, and Initialize starts the energy countdown
 * and the scene subscriptions. Storages registered later share the lookup and the balance sync,
 * but not the save record. Scene messages from the broker lead to SyncBalance, which ends any gap
 * between shown and promised amounts.
 */
#include "rewards/currency/CurrencyService.h"

#include "core/save/PersistentRegistry.h"
#include "core/scenes/ScenePreloadMessage.h"
#include "core/scenes/SceneUnloadMessage.h"
#include "platform/core/Log.h"
#include "platform/rx/MessageBroker.h"
#include "rewards/currency/CoinStorage.h"
#include "rewards/currency/EnergyStorage.h"
#include "rewards/currency/GemsStorage.h"
#include "core/reporting/DebugExtension.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Orchardy::Scripts::Rewards {

namespace {
// These ids serve both as the storages' own ids and as the names the lookup compares with, so a
// caller has to pass exactly this text.
constexpr const char* kCoinId = "CoinCurrency";
constexpr const char* kEnergyId = "EnergyCurrency";
constexpr const char* kGemId = "GemCurrency";
// No balance is below zero; a save that says otherwise is damaged.
int32_t NotNegative(int32_t amount, const char* currency) {
    // Zero is a valid balance and passes without a report; a saved -5 is reported and becomes 0.
    if (amount >= 0) return amount;
    Core::DebugExtension::ReportErrorAsException(
        fmt::format("[CurrencyService] the save holds {} {}; it starts from 0", amount, currency));
    return 0;
}

} // namespace

void CurrencyService::RegisterPersistence(Core::PersistentRegistry& registry) {
    registry.Manual<CurrencyService>("CurrencyService");
}

// The broker is checked before the storages are built, because the coin and gem storages take a
// reference to it. A null broker throws here, so no reference is ever bound to null.
CurrencyService::CurrencyService(platform::FrameLoop* loop, rx::MessageBroker* broker)
    : _loop(loop),
      _broker([broker]() -> rx::MessageBroker& {
          if (!broker) throw std::invalid_argument("CurrencyService needs the game's message broker");
          return *broker;
      }()),
      _coinStorage(std::make_shared<CoinStorage>(_COIN_INIT_AMOUNT, kCoinId, _broker)),
      _energyStorage(std::make_shared<EnergyStorage>(_ENERGY_INIT_AMOUNT, _ENERGY_MAX_AMOUNT,
                                                     _INTERVAL_TO_RENEW_ENERGY, kEnergyId)),
      _gemsStorage(std::make_shared<GemsStorage>(_GEMS_INIT_AMOUNT, kGemId, _broker)) {}

// The scene subscriptions capture this object, so they must end with it even if Dispose was not
// called before.
CurrencyService::~CurrencyService() { _collector.Dispose(); }

// Until this has run, the energy storage has no countdown: reading its timer throws, and a request
// to start it is ignored with a warning.
void CurrencyService::Initialize() {
    _energyStorage->SetUpTimer(_loop);
    SubscribeToSceneChanges();
}

void CurrencyService::Dispose() { _collector.Dispose(); }

ICurrencyStorage& CurrencyService::coinStorage() { return *_coinStorage; }
IEnergyStorage& CurrencyService::energyStorage() { return *_energyStorage; }
ICurrencyStorage& CurrencyService::gemsStorage() { return *_gemsStorage; }

// The result is still null for an unknown name, after the error is logged, so the caller has to
// check it. Use the Try variant where a missing storage is an expected case.
std::shared_ptr<ICurrencyStorage> CurrencyService::GetStorageByCurrencyName(const std::string& currencyCategoryName) {
    auto storage = TryGetStorageByCurrencyName(currencyCategoryName);
    if (!storage) platform::Log::Error("CurrencyService doesn't have storage with id: {}", currencyCategoryName);
    return storage;
}

// The fixed ids are compared first, so a storage registered under one of them is not returned from
// here, though SyncBalance still reaches it.
std::shared_ptr<ICurrencyStorage> CurrencyService::TryGetStorageByCurrencyName(const std::string& currencyCategoryName) {
    if (currencyCategoryName == kCoinId) return _coinStorage;
    if (currencyCategoryName == kEnergyId) return _energyStorage;
    if (currencyCategoryName == kGemId) return _gemsStorage;
    const auto registered = _currencyStorageCollection.find(currencyCategoryName);
    return registered == _currencyStorageCollection.end() ? nullptr : registered->second;
}

void CurrencyService::RegisterGenericCurrencyStorage(const std::string& currencyCategoryName,
                                                     std::shared_ptr<ICurrencyStorage> currencyStorage) {
    if (!currencyStorage) {
        platform::Log::Warning("[CurrencyService] no storage given for '{}'; nothing registered", currencyCategoryName);
        return;
    }
    // A second registration under the same name replaces the first; the service then drops its
    // share of the old storage.
    _currencyStorageCollection[currencyCategoryName] = std::move(currencyStorage);
}

void CurrencyService::SyncBalance() {
    _coinStorage->SyncBalance();
    _gemsStorage->SyncBalance();
    _energyStorage->SyncBalance();
    for (const auto& [name, storage] : _currencyStorageCollection) storage->SyncBalance();
}

// Registered storages are left out, so whoever registers one has to keep its amounts.
std::optional<CurrencyService::SaveData> CurrencyService::GetSave() {
    SaveData save;
    save.coinAmount = _coinStorage->amount();
    save.coinPromisedAmount = _coinStorage->promisedAmount();
    save.gemsAmount = _gemsStorage->amount();
    save.gemsPromisedAmount = _gemsStorage->promisedAmount();
    save.energyAmount = _energyStorage->amount();
    save.energyPromisedAmount = _energyStorage->promisedAmount();
    save.lastEnergyRestoreTime = _energyStorage->lastEnergyRestoredDateTime();
    return save;
}

// Records before the first format version kept no promised amounts.
void CurrencyService::LoadSave(const SaveData& save, int saveVersion) {
    const bool hasPromised = saveVersion >= 1;
    const int32_t coins = NotNegative(hasPromised ? save.coinPromisedAmount : save.coinAmount, "coins");
    const int32_t gems = NotNegative(hasPromised ? save.gemsPromisedAmount : save.gemsAmount, "gems");
    const int32_t energy = NotNegative(hasPromised ? save.energyPromisedAmount : save.energyAmount, "energy");
    // Both balances start from the same number, since flights do not resume after a load: a save
    // with 50 coins shown and 80 promised gives 80 and 80. In a version 0 record the shown amount
    // is used instead.
    _coinStorage->Set(coins, coins);
    _gemsStorage->Set(gems, gems);
    _energyStorage->Set(energy, energy);
    // This has to follow Set, because the refill checks the current energy to see whether and how
    // much it may add.
    _energyStorage->RestoreAfkEnergy(save.lastEnergyRestoreTime);
}

// One scene change may trigger both subscriptions. The second sync then writes equal values, and
// the reactive properties do not notify again.
void CurrencyService::SubscribeToSceneChanges() {
    using namespace Core::Scenes;
    _broker.Receive<SceneUnloadMessage>()
        .Where([](const SceneUnloadMessage& m) {
            return m.sceneName() == SceneName::MergeScreenScene || m.sceneName() == SceneName::TowerScene;
        })
        .Subscribe([this](const SceneUnloadMessage&) { SyncBalance(); })
        .AddTo(_collector);
    _broker.Receive<ScenePreloadMessage>()
        .Where([](const ScenePreloadMessage& m) { return !m.isAdditive(); })
        .Subscribe([this](const ScenePreloadMessage&) { SyncBalance(); })
        .AddTo(_collector);
}

// Nothing to do without a save: the constructor has already given 0 coins, 0 gems and 100 energy.
void CurrencyService::LoadDefaults() {}

// The amounts in the save are ignored, because the storages in memory are still current; only the
// restore time is used. The countdown restarts after the refill so that it can take the leftover
// seconds into account.
void CurrencyService::ReloadSave(const SaveData& save, Core::ESaveLoadReason reason) {
    if (reason != Core::ESaveLoadReason::AppResume) return;
    _energyStorage->RestoreAfkEnergy(save.lastEnergyRestoreTime);
    _energyStorage->UpdateTimer();
}

} // namespace Orchardy::Scripts::Rewards
