/*
 * Runs the shop's state: which offers are on sale, what buying one does and when the lists are
 * renewed. Initialize waits for the services, then Load repairs the saved record, starts the daily
 * timer and announces Loaded; purchases then change the offers of that record in place. Free, gem
 * and advert purchases of supplies meet in PaySupply, while bundles and gem packs go through
 * balance objects that the purchase service is also given. LoadSave has to come before Load, which
 * otherwise starts a new record. The _alive token tells callbacks that may outlast the object not
 * to touch it.
 */
#include "shop/model/ShopService.h"

#include "analytics/messages/purchase/DailySupplyReceivedAnalyticMessage.h"
#include "analytics/messages/purchase/FlashSalesRefreshedAnalyticMessage.h"
#include "collections/service/IStickerCollectionService.h"
#include "core/save/PersistentRegistry.h"
#include "core/time/ServerTime.h"
#include "core/time/TimeSpan.h"
#include "core/time/TimerV2.h"
#include "data/remote_config/IRemoteConfigService.h"
#include "data/static_data/IStaticDataService.h"
#include "merge_field/discovery/IItemProgressServiceFacade.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/rx/MessageBroker.h"
#include "platform/task/Waits.h"
#include "progress/IPlayerProgressService.h"
#include "quests/familiar/IFamiliarQuestService.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/ICurrencyStorage.h"
#include "rewards/service/IRewardService.h"
#include "rewards/service/RewardPromise.h"
#include "shop/OutOfGemsWindowData.h"
#include "shop/ShopWindowData.h"
#include "shop/ads/AdMediationService.h"
#include "shop/model/FlashSalesHelper.h"
#include "shop/purchases/IPurchaseService.h"
#include "ui/common_windows/LoaderCoverWindowData.h"
#include "core/reporting/DebugExtension.h"
#include "ui/views/ViewKey.h"
#include "ui/windows/IWindowService.h"

#include <algorithm>
#include <stdexcept>

namespace Orchardy::Scripts::Shop {

using Core::ELoadingState;
using platform::Log;

namespace {

// Gives the name that PaySupply puts into its analytics message; a value outside the enum gives an
// empty string.
const char* PurchaseTypeName(EPurchaseType type) {
    switch (type) {
    case EPurchaseType::Free: return "Free";
    case EPurchaseType::Advertisement: return "Advertisement";
    case EPurchaseType::Gems: return "Gems";
    case EPurchaseType::RealMoney: return "RealMoney";
    }
    return "";
}

// Cuts off the time of day by dropping the remainder of a whole day: 3.75 days of ticks become 3
// days, the 00:00 of that date.
Core::DateTime UtcDate(Core::DateTime time) { return Core::DateTime::Utc(time.ticks - time.ticks % Core::kDayTicks); }

// Stops construction with an exception that names the missing service, so the methods can use the
// required ones without a null check.
template <class T>
void Require(const std::shared_ptr<T>& service, const char* name) {
    if (!service) throw std::invalid_argument(std::string("ShopService needs ") + name);
}

} // namespace

void ShopService::RegisterPersistence(Core::PersistentRegistry& registry) { registry.Manual<ShopService>("ShopService"); }

// _loop and _broker are set up from _deps, so _deps has to be declared before them in the class.
// The broker is tested here and not in the body because it is already dereferenced here.
ShopService::ShopService(Dependencies dependencies)
    : _deps(std::move(dependencies)),
      _loop(_deps.loop ? _deps.loop : platform::FrameLoop::Current()),
      _broker([broker = _deps.broker]() -> rx::MessageBroker& {
          if (!broker) throw std::invalid_argument("ShopService needs the game's message broker");
          return *broker;
      }()) {
    // Other dependencies, such as adverts, purchases and the sticker collection, may be null; the
    // methods that use them test for that.
    Require(_deps.staticData, "the static data");
    Require(_deps.currency, "the currencies");
    Require(_deps.rewards, "the reward service");
    Require(_deps.windows, "the window service");
    Require(_deps.itemProgress, "the item progress");
    Require(_deps.playerProgress, "the player progress");
    Require(_deps.remoteConfig, "remote configuration");
    Require(_deps.random, "a random source");

    _shopSectionsBalance = std::make_unique<ShopSectionsBalance>(_deps.remoteConfig);
    _dailySupplyBalance = std::make_unique<DailySupplyBalance>(_deps.remoteConfig);

    // The balances outlive nothing of ours but may be asked by the purchase
    // service after we are gone: their hooks check that we still exist.
    auto alive = _alive.Token();
    _magicBundlesBalance = std::make_shared<MagicBundlesBalance>(
        _deps.remoteConfig, _deps.staticData, _deps.rewards,
        [this, alive](const Data::MagicBundleOfferData& offer) {
            if (!alive.IsCancellationRequested()) HandleMagicBundleLateDelivery(offer);
        },
        _deps.broker);
    // Done before the balance is registered as a delivery handler below, so the purchase service
    // is given one that is already set up.
    _magicBundlesBalance->Initialize();
    _outOfGemsBalance = std::make_shared<OutOfGemsBalance>(
        _deps.remoteConfig, _deps.rewards,
        OutOfGemsBalance::FirstPurchaseBonus{
            [this, alive](const Data::OutOfGemsOfferData& offer) {
                return !alive.IsCancellationRequested() && HasFirstPurchaseBonus(offer);
            },
            [this, alive](const Data::OutOfGemsOfferData& offer) {
                if (!alive.IsCancellationRequested()) MarkFirstPurchaseBonusUsed(offer);
            }});
    // The purchase service asks its handlers in this order.
    if (_deps.purchases) {
        _deps.purchases->RegisterDeliveryHandler(_magicBundlesBalance);
        _deps.purchases->RegisterDeliveryHandler(_outOfGemsBalance);
    }
}

// The token is cancelled first, so a balance hook or advert callback that runs from here on does
// nothing. The subscriptions capture this and are cut before the members they use are destroyed.
ShopService::~ShopService() {
    _alive.Cancel();
    _subscriptions.Dispose();
    _levelSubscription.Dispose();
    if (_dailyResetTimer) _dailyResetTimer->Dispose();
}

// ---- start ----

void ShopService::Initialize() {
    // Has to precede the subscriptions and TryLoad: if everything is loaded already, Load runs
    // within this method and sets Loaded, which a later Loading would overwrite.
    _loadingState.SetValue(ELoadingState::Loading);
    // Remote configuration decides availability and is not among the services that TryLoad waits
    // for.
    _deps.remoteConfig->loadingState().Subscribe([this](ELoadingState) { CheckAvailability(); }).AddTo(_subscriptions);
    auto tryLoad = [this](ELoadingState) { TryLoad(); };
    _deps.staticData->loadingState().Subscribe(tryLoad).AddTo(_subscriptions);
    if (_deps.purchasesLoading) _deps.purchasesLoading->loadingState().Subscribe(tryLoad).AddTo(_subscriptions);
    if (_deps.stickerCollection) _deps.stickerCollection->loadingState().Subscribe(tryLoad).AddTo(_subscriptions);

    // A gem payment that fails anywhere offers gem packs, whether the shop is available or not.
    _deps.currency->gemsStorage()
        .notEnoughCurrencyRx()
        .Subscribe([this](rx::Unit) {
            Core::DebugExtension::ForgetWithReport(_deps.windows->OpenFor(OutOfGemsWindowData{}, "auto"));
        })
        .AddTo(_subscriptions);
    // A newly loaded advert clears the mark that a timed-out wait in ShowRewardAdAsync leaves,
    // provided adverts are still enabled.
    if (_deps.ads)
        _deps.ads->onRewardAdLoadedRx()
            .Subscribe([this](rx::Unit) { _isRewardAdUnavailableRx.SetValue(!IsRewardAdEnabled()); })
            .AddTo(_subscriptions);
    // Called directly as well, for services that were ready before the subscriptions were made.
    // _availabilityChecked and _loadStarted keep the work from being done twice.
    CheckAvailability();
    TryLoad();
}

// Settles once, after remote configuration has loaded, whether the shop opens: switched off, open
// at once, or waiting for the player's level. This is separate from the loading state, so the shop
// can be loaded and still not available.
void ShopService::CheckAvailability() {
    if (_availabilityChecked || !IsLoaded(_deps.remoteConfig.get())) return;
    _availabilityChecked = true;
    if (!_deps.remoteConfig->GetBoolValue(SHOP_ENABLED_KEY, true)) {
        Log::Info("[Shop] switched off by remote configuration");
        return;
    }
    // A function and not a value, so the limit is read from remote configuration again for each
    // level announced.
    auto minLevel = [this] {
        return static_cast<int>(_deps.remoteConfig->GetLongValue(SHOP_MIN_LEVEL_KEY, SHOP_MIN_LEVEL_DEFAULT));
    };
    if (_deps.playerProgress->playerLevelRx().Value() >= minLevel()) {
        _isAvailableRx.SetValue(true);
        return;
    }
    // The level announced once its level-complete window has finished, not the level-up itself.
    _deps.playerProgress->playerLevelLateUpdateProgressRx()
        .Subscribe([this, minLevel](int level) {
            if (level < minLevel() || _isAvailableRx.Value()) return;
            _isAvailableRx.SetValue(true);
            // Nothing in this class's code here sets availability back to false, so the
            // subscription has done its work.
            _levelSubscription.Dispose();
        })
        .AddTo(_levelSubscription);
}

// A null service counts as loaded, so an optional one that is absent does not hold up the shop.
bool ShopService::IsLoaded(const Core::ILoading* service) const {
    return !service || service->loadingState().Value() == ELoadingState::Loaded;
}

// Starts Load when static data, purchases and sticker collection are all ready, whichever comes
// last. The flag goes up before Load, so a state change set off by Load itself cannot start it a
// second time.
void ShopService::TryLoad() {
    if (_loadStarted || !IsLoaded(_deps.staticData.get()) || !IsLoaded(_deps.purchasesLoading.get()) ||
        !IsLoaded(_deps.stickerCollection.get()))
        return;
    _loadStarted = true;
    Load();
}

// The order matters: the helper must exist before RepairAndReset, which calls it, and Loaded is
// set last so that listeners find a repaired record and a running timer.
void ShopService::Load() {
    _flashSalesHelper = std::make_unique<FlashSalesHelper>(*_deps.staticData, _deps.familiarQuest, *_deps.itemProgress,
                                                           _deps.random);
    _isRewardAdUnavailableRx.SetValue(!IsRewardAdEnabled());
    if (!_saveData) {
        Log::Warning("[Shop] no record was loaded: starting from a new one");
        LoadDefaults();
    }
    RepairAndReset();
    MigrateFirstPurchaseBonus();

    // The visited flag is part of the record, so a restart on the same day does not bring the
    // badge back.
    _isRedDotActive.SetValue(!_saveData->isShopVisitedToday);
    _deps.windows->onWindowOpenRx()
        .Subscribe([this](std::type_index window) {
            if (window != Core::WindowKey<ShopWindowData>()) return;
            _saveData->isShopVisitedToday = true;
            _isRedDotActive.SetValue(false);
        })
        .AddTo(_subscriptions);
    _loadingState.SetValue(ELoadingState::Loaded);
}

// Brings the record in line with today's balances, advert switch and date. Sections are repaired
// first; if the date then differs, ResetDay replaces the lists as a whole.
void ShopService::RepairAndReset() {
    auto& record = *_saveData;
    // Also fills the null list of a new record. RerollForAdvertSwitch below dereferences the list
    // without a check, so this has to run before it.
    if (!record.dailySupplyOffers || record.dailySupplyOffers->size() != DailySupplyBalance::SLOT_COUNT)
        ResetDailySupplies();
    RerollForAdvertSwitch();
    record.stickerPackOffers =
        std::make_shared<std::vector<SupplyOfferData>>(_shopSectionsBalance->GetStickerPacks(record.stickerPackOffers.get()));
    if (!IsRewardAdEnabled()) _flashSalesHelper->ConvertAdOffersToGems(record.flashSaleOffers.get());
    // An empty list is generated again on the next request.
    if (record.flashSaleOffers && record.flashSaleOffers->empty()) record.flashSaleOffers = nullptr;
    // An empty list does not count as broken, since any_of over no entries is false. One null or
    // nameless entry renews all the counters.
    const bool bundlesBroken =
        !record.dailyBundles || std::any_of(record.dailyBundles->begin(), record.dailyBundles->end(),
                                            [](const auto& entry) { return !entry || entry->offerId.empty(); });
    if (bundlesBroken) ResetBundles();
    // Tests for a different date, not a later one, so a clock that has gone back a day renews the
    // offers too.
    if (UtcDate(record.dailySupplyLastResetDate) != UtcDate(Core::ServerTime::UtcNow())) {
        ResetDay();
        record.isShopVisitedToday = false;
    }
    // The number of adverts required may have changed since the record was written.
    record.flashSalesRefreshAdsWatched = AdProgress::Carry(record.flashSalesRefreshAdsWatched, flashSalesRefreshAdsRequired());
    SubscribeFamiliarQuest();
    // Comes after the date check, because the timer counts from dailySupplyLastResetDate, which
    // ResetDay may just have moved.
    StartDailyTimer();
}

// Replaces the lists, so references to earlier offers no longer match in FindOffer. Boosters and
// the advert progress towards a flash-sale refresh are left as they are.
void ShopService::ResetDay() {
    ResetBundles();
    ResetDailySupplies();
    ResetStickerPacks();
    ResetFlashSales("auto");
}

void ShopService::ResetDailySupplies() {
    auto& record = *_saveData;
    auto rolled = _dailySupplyBalance->Roll(IsStickerCollectionActive(), IsRewardAdEnabled());
    // Has to run before the next line replaces the saved list, because it reads the old progress
    // from there. For a new record the pointer is null.
    AdProgress::CarryDailySupplies(record.dailySupplyOffers.get(), rolled);
    record.dailySupplyOffers = std::make_shared<std::vector<SupplyOfferData>>(std::move(rolled));
    record.dailySupplyLastResetDate = UtcDate(Core::ServerTime::UtcNow());
}

// Rolls the supplies again when a slot's purchase type no longer fits the advert switch. Unlike
// ResetDailySupplies it leaves the reset date alone, since no new day has begun.
void ShopService::RerollForAdvertSwitch() {
    auto& record = *_saveData;
    const bool adsOn = IsRewardAdEnabled();
    const auto& saved = *record.dailySupplyOffers;
    bool expected = true;
    for (size_t i = 0; i < saved.size(); ++i)
        expected = expected && saved[i].purchaseType == DailySupplyBalance::GetPurchaseType(i, adsOn);
    if (expected) return;
    Log::Info("[Shop] rewarded adverts switched {}: the daily supplies are rolled again", adsOn ? "on" : "off");
    auto rolled = _dailySupplyBalance->Roll(IsStickerCollectionActive(), adsOn);
    // Counts go over slot by slot, so the switch does not refill the offers: a slot with 1
    // purchase left keeps 1.
    if (!rolled.empty() && rolled.size() == saved.size())
        for (size_t i = 0; i < rolled.size(); ++i) rolled[i].countLeft = saved[i].countLeft;
    record.dailySupplyOffers = std::make_shared<std::vector<SupplyOfferData>>(std::move(rolled));
}

// emplace destroys the old counters, so pointers from GetShopBundleOfferData do not survive this
// call. Each new counter starts with total and left both at the offer's daily limit.
void ShopService::ResetBundles() {
    auto& bundles = _saveData->dailyBundles.emplace();
    for (const auto& offer : _magicBundlesBalance->offers())
        bundles.emplace_back(ShopBundleOfferData(offer.offerId, offer.dailyLimit, offer.dailyLimit));
}

// Passing no saved list gives each pack its full daily limit, whereas RepairAndReset passes the
// old list to keep the counts.
void ShopService::ResetStickerPacks() {
    _saveData->stickerPackOffers = std::make_shared<std::vector<SupplyOfferData>>(_shopSectionsBalance->GetStickerPacks(nullptr));
}

void ShopService::StartDailyTimer() {
    _dailyResetTimer = std::make_unique<Core::TimerV2>(_loop);
    auto start = [this] {
        // With a last reset on the 10th the target is 00:00 on the 11th; at 18:00 on the 10th that
        // leaves six hours.
        const Core::DateTime next = Core::DateTime::Utc(UtcDate(_saveData->dailySupplyLastResetDate).ticks + Core::kDayTicks);
        _dailyResetTimer->Start(Core::TimeSpan(next.ticks - Core::ServerTime::UtcNow().ticks));
    };
    start();
    // The midnight reset stamps the new date but leaves the badge as it is:
    // only a later date seen at start-up shows it again.
    _dailyResetTimer->onTimerEndRx()
        .Subscribe([this, start](rx::Unit) {
            Log::Info("[Shop] midnight: the day's offers are renewed");
            // Has to come before start: it stamps the new date, without which the timer would aim
            // at the midnight that has just passed.
            ResetDay();
            start();
        })
        .AddTo(_subscriptions);
}

void ShopService::SubscribeFamiliarQuest() {
    if (!_deps.familiarQuest) return;
    _deps.familiarQuest->onStageChangedRx().Subscribe([this](rx::Unit) { ResetFlashSales("familiar_stage"); }).AddTo(_subscriptions);
    // The lambda is not mutable and cannot change its own captures, but it can change what a
    // captured pointer points to.
    auto first = std::make_shared<bool>(true);
    _deps.familiarQuest->isFamiliarQuestsActive()
        .Subscribe([this, first](bool) {
            // Without this, the first value heard would throw away the flash sales restored from
            // the record, although nothing had changed.
            if (std::exchange(*first, false)) return;
            ResetFlashSales("familiar_stage");
        })
        .AddTo(_subscriptions);
}

// ---- switches ----

bool ShopService::IsRewardAdEnabled() const { return _deps.ads && _deps.ads->isRewardAdEnabled(); }

bool ShopService::IsStickerCollectionActive() const {
    return _deps.stickerCollection && _deps.stickerCollection->isStickerCollectionActive().Value();
}

// ---- supplies ----

ShopService::OfferRef ShopService::FindOffer(const SupplyOfferData& offer) const {
    // Compares addresses, so a copy of an offer with equal fields is not found.
    if (!_saveData) return nullptr;
    for (const SupplyOfferList& list : {_saveData->dailySupplyOffers, _saveData->stickerPackOffers, _saveData->flashSaleOffers}) {
        if (!list) continue;
        // The result is made from the list's pointer together with the element, so holding it
        // keeps the list alive: an advert that ends after midnight can still pay out an offer
        // whose list has been replaced.
        for (auto& candidate : *list)
            if (&candidate == &offer) return OfferRef(list, &candidate);
    }
    return nullptr;
}

// Each daily slot has its own placement, found by address. An offer that matches none of them
// counts as a flash sale, and so does any offer while no record is loaded.
EAdPlacements ShopService::PlacementOf(const SupplyOfferData& offer) const {
    const auto& daily = _saveData ? _saveData->dailySupplyOffers : nullptr;
    if (daily) {
        for (size_t i = 0; i < daily->size() && i < std::size(_DAILY_SUPPLY_PLACEMENTS); ++i)
            if (&(*daily)[i] == &offer) return _DAILY_SUPPLY_PLACEMENTS[i];
    }
    return EAdPlacements::FlashSalesItemPlacement;
}

// Gives at least 1, so an advert offer with adsRequired at 0 still takes one advert.
int ShopService::GetAdsRequired(const SupplyOfferData& offer) const {
    return offer.purchaseType == EPurchaseType::Advertisement ? std::max(1, offer.adsRequired) : 1;
}

// onComplete is for the end of an attempt, bought or not, while onSuccess is called from PaySupply
// alone. The count is checked before gems are spent or an advert is started.
void ShopService::TryPurchaseSupply(const SupplyOfferData& offer, Action onComplete, Action onSuccess) {
    // Holds onComplete by reference, so it may be used only within this call; the advert callback
    // below copies the actions instead.
    auto complete = [&onComplete] {
        if (onComplete) onComplete();
    };
    // Offers are sold by identity; one from a list the day has replaced is no longer on sale.
    OfferRef supply = FindOffer(offer);
    if (!supply) {
        Log::Warning("[Shop] {}: not an offer of today's lists, nothing bought", offer.reward.id());
        return complete();
    }
    if (supply->countLeft <= 0) return complete();
    switch (supply->purchaseType) {
    case EPurchaseType::Free:
        PaySupply(supply, onComplete, onSuccess);
        return;
    case EPurchaseType::Gems:
        // A failed spend opens the out-of-gems window through the storage's signal.
        if (_deps.currency->gemsStorage().TrySpend(supply->price, "shop_gem_supply")) PaySupply(supply, onComplete, onSuccess);
        else complete();
        return;
    case EPurchaseType::Advertisement: {
        const int required = GetAdsRequired(*supply);
        // The stage counts the advert about to be shown: with 3 required and 1 watched it carries
        // 2.
        const AdPlacementStage stage = required < 2 ? AdPlacementStage::none() : AdPlacementStage{supply->adsWatched + 1, 0};
        auto alive = _alive.Token();
        StartRewardAd(
            PlacementOf(*supply), stage,
            [this, alive, supply, onComplete, onSuccess] {
                if (!alive.IsCancellationRequested()) OnSupplyAdvertWatched(supply, onComplete, onSuccess);
            },
            onComplete);
        return;
    }
    case EPurchaseType::RealMoney:
        return complete();
    }
}

// With 3 adverts required, the first two end at onComplete with the progress kept in the offer,
// and the third goes on to PaySupply.
void ShopService::OnSupplyAdvertWatched(const OfferRef& supply, const Action& onComplete, const Action& onSuccess) {
    if (AdProgress::RegisterWatched(supply->adsWatched, GetAdsRequired(*supply))) {
        PaySupply(supply, onComplete, onSuccess);
        return;
    }
    if (onComplete) onComplete();
}

// The callers have already settled the price. The count drops first, so subscribers and both
// callbacks see the new value.
void ShopService::PaySupply(const OfferRef& supply, const Action& onComplete, const Action& onSuccess) {
    supply->countLeft -= 1;
    Publish(Analytics::AnalyticMessages::Purchase::DailySupplyReceivedAnalyticMessage(PurchaseTypeName(supply->purchaseType)));
    _onSupplyPurchased.OnNext(*supply);
    _deps.rewards->Register(supply->reward)->Grant(false);
    if (onComplete) onComplete();
    if (onSuccess) onSuccess();
}

// Hands out the live list, not a copy, because TryPurchaseSupply needs a reference to one of its
// own elements.
std::shared_ptr<const std::vector<SupplyOfferData>> ShopService::GetDailySupplies() const {
    return _saveData ? _saveData->dailySupplyOffers : nullptr;
}

std::shared_ptr<const std::vector<SupplyOfferData>> ShopService::GetStickerPackOffers() const {
    return _saveData ? _saveData->stickerPackOffers : nullptr;
}

// ---- boosters ----

const std::vector<GemOfferData>& ShopService::GetBoosterSupplies() {
    // Kept even when empty, so a broken balance is reported once and not on every request.
    if (!_boosters) _boosters = _shopSectionsBalance->GetBoosters();
    return *_boosters;
}

// The spend has to succeed before anything is granted. A failed one returns without a callback, so
// the caller learns of success only.
void ShopService::TryPurchaseBooster(const GemOfferData& booster, Action onSuccess) {
    if (!_deps.currency->gemsStorage().TrySpend(booster.price, "shop_booster_" + booster.reward.id())) return;
    _deps.rewards->Register(booster.reward)->Grant(false);
    if (onSuccess) onSuccess();
}

// ---- flash sales ----

std::shared_ptr<const std::vector<SupplyOfferData>> ShopService::GetFlashSaleOffers() {
    if (!_isAvailableRx.Value() || !_saveData) return nullptr;
    // Once the shop has loaded, a stored list that was not requested before is not handed out but
    // rolled again below.
    if (_saveData->flashSaleOffers && _saveData->isFlashSalesRequestedOnce) return _saveData->flashSaleOffers;
    // Until the shop has loaded the stored list stands, if any.
    if (!_flashSalesHelper) return _saveData->flashSaleOffers;
    // Set before the reset, whose signal may lead a listener back into this method; with flag and
    // new list in place it gets that list instead of rolling again.
    _saveData->isFlashSalesRequestedOnce = true;
    ResetFlashSales("auto");
    return _saveData->flashSaleOffers;
}

// Reads the balance anew, which also renews the cached advert requirement. The list is in place
// before the signal goes out, so a listener that asks for the offers gets the new ones.
void ShopService::ResetFlashSales(const std::string& source) {
    if (!_flashSalesHelper || !_saveData) {
        Log::Warning("[Shop] flash sales asked to renew ({}) before the shop has loaded", source);
        return;
    }
    _flashSalesBalance = _shopSectionsBalance->GetFlashSales();
    _saveData->flashSaleOffers = std::make_shared<std::vector<SupplyOfferData>>(
        _flashSalesHelper->GenerateFlashSalesOffer(_flashSalesBalance, IsRewardAdEnabled()));
    _onFlashSalesReset.OnNext(rx::Unit{});
    Publish(Analytics::AnalyticMessages::Purchase::FlashSalesRefreshedAnalyticMessage(source));
}

// A broken balance leaves the cache empty, so the next call reads it again; until then one advert
// is enough.
int ShopService::flashSalesRefreshAdsRequired() {
    if (!_flashSalesBalance) _flashSalesBalance = _shopSectionsBalance->GetFlashSales();
    return _flashSalesBalance ? std::max(1, _flashSalesBalance->refreshAdsRequired) : 1;
}

int ShopService::flashSalesRefreshAdsWatched() const { return _saveData ? _saveData->flashSalesRefreshAdsWatched : 0; }

// The progress is kept in the record and not in an offer, so it outlasts a renewed list.
void ShopService::TryRefreshFlashSalesForAd(Action onComplete) {
    const int required = flashSalesRefreshAdsRequired();
    const AdPlacementStage stage =
        required < 2 ? AdPlacementStage::none() : AdPlacementStage{flashSalesRefreshAdsWatched() + 1, 0};
    auto alive = _alive.Token();
    StartRewardAd(
        EAdPlacements::RefreshFlashSalesPlacement, stage,
        [this, alive, onComplete] {
            if (!alive.IsCancellationRequested()) OnRefreshAdvertWatched(onComplete);
        },
        onComplete);
}

void ShopService::OnRefreshAdvertWatched(const Action& onComplete) {
    if (_saveData && AdProgress::RegisterWatched(_saveData->flashSalesRefreshAdsWatched, flashSalesRefreshAdsRequired()))
        ResetFlashSales("Advertisement");
    if (onComplete) onComplete();
}

const Core::IReadOnlyTimer* ShopService::dailyResetTimer() const { return _dailyResetTimer.get(); }

// ---- adverts ----

void ShopService::StartRewardAd(EAdPlacements placement, AdPlacementStage stage, Action onSucceed, Action onClosed) {
    // The coroutine is static and gets its own copy of the token, so it can tell that the service
    // is gone without touching it.
    Core::DebugExtension::ForgetWithReport(
        ShowRewardAdAsync(this, _alive.Token(), placement, stage, std::move(onSucceed), std::move(onClosed)));
}

// When adverts are enabled but none is ready, waits up to _AD_WAIT_TIMEOUT_SEC behind a loader
// cover before asking for one. Once a co_await has been passed, self may be used only if the
// service is still alive.
task::Task<void> ShopService::ShowRewardAdAsync(ShopService* self, task::CancellationToken alive, EAdPlacements placement,
                                                AdPlacementStage stage, Action onSucceed, Action onClosed) {
    const auto ads = self->_deps.ads;
    if (!ads) {
        if (onClosed) onClosed();
        co_return;
    }
    if (ads->isRewardAdEnabled() && !ads->IsRewardAdAvailable()) {
        // Copied out now, because the cover still has to be closed if self is gone after a
        // co_await.
        const auto windows = self->_deps.windows;
        platform::FrameLoop* loop = self->_loop;
        // Someone else's cover stays theirs to close.
        const bool coverOurs = !windows->openWindowsRx().Contains(Core::WindowKey<Core::LoaderCoverWindowData>());
        if (coverOurs) {
            auto opened = windows->OpenFor(Core::LoaderCoverWindowData(), std::string(_AD_COVER_SOURCE));
            co_await opened;
        }
        // The service is gone, so the cover is closed and neither callback runs.
        if (alive.IsCancellationRequested()) {
            if (coverOurs) windows->CloseFor<Core::LoaderCoverWindowData>(_AD_COVER_SOURCE);
            co_return;
        }
        const double started = loop->realtimeSinceStartup();
        auto ready = task::WaitUntil(
            [&] { return ads->IsRewardAdAvailable() || loop->realtimeSinceStartup() - started >= _AD_WAIT_TIMEOUT_SEC; },
            alive, loop);
        // The error is kept until the cover is closed, so a failed wait does not leave it open.
        // Throwing it again also skips the use of self below.
        std::exception_ptr error;
        try {
            co_await ready;
        } catch (...) {
            error = std::current_exception();
        }
        if (coverOurs) windows->CloseFor<Core::LoaderCoverWindowData>(_AD_COVER_SOURCE);
        if (error) std::rethrow_exception(error);
        // After a timeout this marks adverts as unavailable until one loads.
        self->_isRewardAdUnavailableRx.SetValue(!ads->IsRewardAdAvailable());
    }
    // Switched off or still none ready: the advert service closes at once.
    ads->TryShowRewardAd(std::string(ToString(placement)), stage, std::move(onSucceed), std::move(onClosed));
}

// ---- bundles and gem packs ----

ShopBundleOfferData* ShopService::GetShopBundleOfferData(const std::string& offerId) {
    // The pointer leads into the record, so callers can change the counter in place, but they must
    // not hold it across a ResetBundles.
    if (!_saveData || !_saveData->dailyBundles) return nullptr;
    for (auto& entry : *_saveData->dailyBundles)
        if (entry && entry->offerId == offerId) return &*entry;
    return nullptr;
}

const Data::MagicBundleOfferData* ShopService::GetMagicBundleOffer(const std::string& offerId) {
    return _magicBundlesBalance->GetOffer(offerId);
}

// This method does not lower the daily counter itself.
bool ShopService::GrantMagicBundle(const Data::MagicBundleOfferData& offer) { return _magicBundlesBalance->Grant(offer, false); }

const std::vector<Data::OutOfGemsOfferData>& ShopService::GetGemOffers() { return _outOfGemsBalance->offers(); }

// Changes nothing in the record, unlike HasFirstPurchaseBonus, which takes in past purchases
// first.
bool ShopService::IsFirstPurchaseBonusAvailable(const Data::OutOfGemsOfferData& offer) const {
    if (offer.firstPurchaseBonus < 1 || !_saveData) return false;
    const auto& used = _saveData->firstPurchaseBonusUsedOfferIds;
    return std::find(used.begin(), used.end(), offer.offerId) == used.end();
}

void ShopService::MarkFirstPurchaseBonusUsed(const Data::OutOfGemsOfferData& offer) {
    if (!_saveData) return;
    auto& used = _saveData->firstPurchaseBonusUsedOfferIds;
    if (std::find(used.begin(), used.end(), offer.offerId) == used.end()) used.push_back(offer.offerId);
}

// Reached through the hook given to the magic-bundle balance. A counter at 0 stays there, so a
// delivery after the day's last bundle does not make it negative.
void ShopService::HandleMagicBundleLateDelivery(const Data::MagicBundleOfferData& offer) {
    if (!_saveData || !_saveData->dailyBundles) return;
    for (auto& entry : *_saveData->dailyBundles)
        if (entry && entry->offerId == offer.offerId && entry->countLeft > 0) entry->countLeft -= 1;
}

// A pack bought before, from a card that did not record its bonus, has had its first purchase.
void ShopService::MigrateFirstPurchaseBonus() {
    if (!_saveData || !_deps.purchases) return;
    for (const auto& offer : _outOfGemsBalance->offers()) {
        auto& used = _saveData->firstPurchaseBonusUsedOfferIds;
        // The search keeps the ids unique, so this can run at load and again before each bonus
        // check.
        if (_deps.purchases->IsOfferPurchased(offer.skuBase) &&
            std::find(used.begin(), used.end(), offer.offerId) == used.end())
            used.push_back(offer.offerId);
    }
}

// Past purchases are taken in first, so a pack the purchase service already reports as bought gets
// no bonus even if its use was not recorded.
bool ShopService::HasFirstPurchaseBonus(const Data::OutOfGemsOfferData& offer) {
    if (!_saveData) return false;
    MigrateFirstPurchaseBonus();
    return IsFirstPurchaseBonusAvailable(offer);
}

// ---- record ----

namespace {

// No offer of the balance sells more than this many times a day; a saved
// count beyond it, or below zero, is damage.
constexpr int32_t kMostPurchasesLeft = 999;

// Forces the count into 0 to most: 5000 with a most of 999 becomes 999, and -2 becomes 0. A
// negative most is raised to 0, because std::clamp needs a lower bound that does not exceed the
// upper.
void HoldCount(int32_t& count, int32_t most, std::string_view what, std::string_view offer) {
    const int32_t held = std::clamp(count, 0, std::max(0, most));
    if (held == count) return;
    Log::Error("[Shop] saved {} {} of offer '{}' is out of range; it is held at {}", what, count, offer, held);
    count = held;
}

void HoldCounts(const SupplyOfferList& offers) {
    if (!offers) return;
    for (auto& offer : *offers) HoldCount(offer.countLeft, kMostPurchasesLeft, "countLeft", offer.reward.id());
}

} // namespace

void ShopService::LoadSave(const SaveData& save, int) {
    // Copies the list pointers, not the lists, so the corrections below also reach the offers of
    // the record passed in.
    _saveData = save;
    if (_saveData->dailyBundles)
        for (auto& entry : *_saveData->dailyBundles) {
            if (!entry) continue;
            // The order matters: migration may supply the id used in the log lines, and countTotal
            // is corrected before it becomes the ceiling for countLeft. A saved 5000 of 5000 ends
            // as 999 of 999.
            entry->MigrateLegacy();
            HoldCount(entry->countTotal, kMostPurchasesLeft, "countTotal", entry->offerId);
            HoldCount(entry->countLeft, entry->countTotal, "countLeft", entry->offerId);
        }
    HoldCounts(_saveData->dailySupplyOffers);
    HoldCounts(_saveData->stickerPackOffers);
    HoldCounts(_saveData->flashSaleOffers);
}

// Leaves the lists null for RepairAndReset to fill, apart from the flash sales, which wait for a
// request or a reset.
void ShopService::LoadDefaults() {
    _saveData = SaveData{};
    _saveData->dailySupplyLastResetDate = Core::ServerTime::UtcNow();
}

// PaySupply publishes before it grants the reward, so an exception let through here would cost the
// player a reward already paid for.
template <class Message>
void ShopService::Publish(const Message& message) {
    try {
        _broker.Publish(message);
    } catch (const std::exception& e) {
        Log::Error("[Shop] analytics: {}", e.what());
    }
}

} // namespace Orchardy::Scripts::Shop
