/*
 * Keeps the day's gem price, advert allowance and free-pack flag in one saved record, which
 * purchases and adverts change and the window reads. A load or the defaults fill the record, then
 * Initialize checks its date and starts a timer to the next UTC midnight. Each expiry resets the
 * price and allowance and starts the timer again.
 */
#include "promotions/energy_offers/OutOfEnergyService.h"

#include "core/save/PersistentRegistry.h"
#include "core/time/DateTimeJson.h"
#include "core/time/ServerTime.h"
#include "core/time/TimeSpan.h"
#include "promotions/OutOfEnergyWindowData.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/ICurrencyStorage.h"
#include "rewards/records/ERewardType.h"
#include "rewards/records/PendingRewardData.h"
#include "rewards/service/IGrantRewardService.h"
#include "shop/IAdMediationService.h"
#include "shop/purchases/IPurchaseService.h"
#include "core/reporting/DebugExtension.h"
#include "ui/windows/IWindowService.h"

#include "promotions/RecordFields.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::Promotions {

void to_json(nlohmann::json& json, const OutOfEnergySaveData& save) {
    json = nlohmann::json{{"lastTimeEnergyPriceChanged", save.lastTimeEnergyPriceChanged},
                          {"energyPrice", save.energyPrice},
                          {"energyAdsLeft", save.energyAdsLeft},
                          {"isFreeEnergyOffer", save.isFreeEnergyOffer}};
}

void from_json(const nlohmann::json& json, OutOfEnergySaveData& save) {
    save = {};
    RecordFields::Read(json, "lastTimeEnergyPriceChanged", save.lastTimeEnergyPriceChanged);
    RecordFields::Read(json, "energyPrice", save.energyPrice);
    RecordFields::Read(json, "energyAdsLeft", save.energyAdsLeft);
    RecordFields::Read(json, "isFreeEnergyOffer", save.isFreeEnergyOffer);
}

void OutOfEnergyService::RegisterPersistence(Core::PersistentRegistry& registry) {
    registry.Manual<OutOfEnergyService>("OutOfEnergyService");
}

OutOfEnergyService::OutOfEnergyService(Dependencies dependencies)
    : _d(std::move(dependencies)), _energyPriceTimer(_d.loop) {}

OutOfEnergyService::~OutOfEnergyService() { Dispose(); }

void OutOfEnergyService::Dispose() {
    // The midnight handler is dropped before the timer stops, so stopping it cannot start a new
    // day.
    _midnight.Dispose();
    _collector.Clear();
    _energyPriceTimer.Stop(false);
}

std::optional<OutOfEnergySaveData> OutOfEnergyService::GetSave() {
    // Until a load or the defaults have filled the record there is nothing worth saving, so no
    // placeholder values are handed out.
    if (!_loaded) return std::nullopt;
    return _save;
}

void OutOfEnergyService::LoadSave(const OutOfEnergySaveData& save, int) {
    _save = save;
    _save.lastTimeEnergyPriceChanged = Core::ServerTime::ToUtc(_save.lastTimeEnergyPriceChanged);
    _loaded = true;
    // A record read after the start is judged against today as well.
    if (_initialized) ResetIfAnotherDay();
}

void OutOfEnergyService::LoadDefaults() {
    _save = {};
    // Fills the date, price and adverts but leaves the free-pack flag alone, hence the separate
    // line after it.
    ResetEnergyDay();
    _save.isFreeEnergyOffer = true;
    _loaded = true;
}

// Defaults stand in when no save was loaded. The day check comes before the timer, since the timer
// covers only the next midnight and not those passed while the game was closed.
void OutOfEnergyService::Initialize() {
    if (!_loaded) LoadDefaults();
    _initialized = true;
    ResetIfAnotherDay();
    RunEnergyPriceRestoreTimer();
}

void OutOfEnergyService::ResetIfAnotherDay() {
    // Any difference in date counts, so a saved date later than today also starts a new day.
    if (Core::DateOf(Core::ServerTime::UtcNow()) != Core::DateOf(_save.lastTimeEnergyPriceChanged)) ResetEnergyDay();
}

void OutOfEnergyService::ResetEnergyDay() {
    // Marks the day the record belongs to. A purchase that raises the price does not move it.
    _save.lastTimeEnergyPriceChanged = Core::ServerTime::UtcNow();
    _save.energyPrice = _ENERGY_PACK_STARTING_PRICE;
    const int purchases = _d.purchases ? _d.purchases->purchasesCount() : 0;
    // The count must exceed the limit; one equal to it still gets the ordinary allowance. It is
    // read only here, so a purchase made during the day affects the adverts from the next reset.
    _save.energyAdsLeft = purchases > _PURCHASES_LIMIT ? _ENERGY_AD_LIMIT_PER_DAY_FOR_BUYERS : _ENERGY_AD_LIMIT_PER_DAY;
}

void OutOfEnergyService::RunEnergyPriceRestoreTimer() {
    // The handler calls this method again each midnight. Subscribing only when no subscription is
    // live keeps it to one handler, where otherwise each day would add another.
    if (_midnight.IsDisposed()) {
        _midnight = _energyPriceTimer.onTimerEndRx().Subscribe([this](const rx::Unit&) {
            ResetEnergyDay();
            RunEnergyPriceRestoreTimer();
        });
    }
    const Core::DateTime now = Core::ServerTime::UtcNow();
    // The time left until the next midnight: at 21:30 it is 24:00 - 21:30 = 2.5 hours, and at
    // exactly 00:00 a full day, so it is never zero.
    _energyPriceTimer.Start(Core::DateOf(now) + Core::TimeSpan(Core::kDayTicks) - now);
}

bool OutOfEnergyService::isAdEnergyOfferAvailable() const {
    return _d.ads && _d.ads->IsRewardAdAvailable() && _save.energyAdsLeft > 0;
}

bool OutOfEnergyService::TryBuyEnergyForGems() {
    // The free pack comes before any spending and leaves the price as it is, so the next pack
    // costs what this one would have.
    if (_save.isFreeEnergyOffer) {
        GrantEnergy(_ENERGY_PACK_FOR_GEMS);
        _save.isFreeEnergyOffer = false;
        return true;
    }
    // Gems are taken before energy is granted. A missing currency service or a failed spend
    // returns false with the record unchanged.
    if (!_d.currency || !_d.currency->gemsStorage().TrySpend(_save.energyPrice, kSpendReason)) return false;
    GrantEnergy(_ENERGY_PACK_FOR_GEMS);
    // Raised after the charge, so the new price applies to the next pack: one bought at 50 makes
    // the next cost 100. Once at the maximum, the price stays there until the day resets.
    if (_save.energyPrice < _ENERGY_PACK_MAX_PRICE) _save.energyPrice *= _ENERGY_PACK_PRICE_MULTIPLIER;
    return true;
}

void OutOfEnergyService::BuyEnergyForAd() {
    --_save.energyAdsLeft;
    GrantEnergy(_ENERGY_PACK_FOR_AD);
}

void OutOfEnergyService::GrantEnergy(int32_t amount) {
    if (!_d.grants) return;
    Rewards::PendingRewardData reward(Rewards::ERewardType::EnergyCurrency, _BASIC_ENERGY_REWARD, amount);
    // The task is handed off rather than awaited, so a true result from TryBuyEnergyForGems speaks
    // for the payment, not for the delivery.
    Core::DebugExtension::ForgetWithReport(_d.grants->GrantRewards({reward}, false, std::nullopt, true));
}

void OutOfEnergyService::OpenOutOfEnergyWindow(const OutOfEnergyWindowData& data) {
    if (!_d.windows) return;
    // The window gets fresh data built from the source alone.
    Core::DebugExtension::ForgetWithReport(_d.windows->OpenFor(OutOfEnergyWindowData(data.source), "unknown"));
}

} // namespace Orchardy::Scripts::Promotions
