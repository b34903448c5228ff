/*
 * Runs a one-time offer from balance data and a small saved record, taking it through a timed
 * period, an open-ended one after it and an end on purchase. Work begins once LoadSave or
 * LoadDefaults has supplied the record and remote configuration reports Loaded; TryStart joins the
 * two. Activate holds a new player back until the level is reached, then CheckActivation picks the
 * period from the saved finish date. Two reactive flags and the timer carry the result to the
 * views. Purchases and window openings are static coroutines that check the shared _alive flag
 * before they use the service.
 */
#include "promotions/starter_pack/StarterPackService.h"

#include "core/save/PersistentRegistry.h"
#include "core/time/DateTimeJson.h"
#include "core/time/ServerTime.h"
#include "core/time/TimeSpan.h"
#include "flow/events/IGameEventsOrchestrator.h"
#include "platform/core/Log.h"
#include "platform/rx/Observable.h"
#include "platform/task/CompletedTasks.h"
#include "progress/IPlayerProgressService.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/ICurrencyStorage.h"
#include "shop/OutOfGemsWindowData.h"
#include "shop/purchases/IPurchaseService.h"
#include "shop/purchases/JsonFields.h"
#include "ui/badges/BadgeService.h"
#include "core/reporting/DebugExtension.h"
#include "ui/views/ViewKey.h"
#include "ui/windows/IWindowService.h"

#include "promotions/RecordFields.h"

#include <nlohmann/json.hpp>

#include <chrono>

namespace Orchardy::Scripts::Promotions {

// Returns either a complete valid set or nothing. Numbers left out fall back to 1, 1 and 0, which
// pass the check, while a written durationHours of 0 fails it and discards the whole set. An offer
// left out stays default-constructed and is judged by its own IsValid.
std::optional<StarterPackBalanceData> StarterPackBalanceData::FromJson(const nlohmann::json& json) {
    if (!json.is_object()) return std::nullopt;
    StarterPackBalanceData d;
    d.minPlayerLevel = Shop::JsonFields::IntAt(json, "minPlayerLevel", 1);
    d.durationHours = Shop::JsonFields::IntAt(json, "durationHours", 1);
    d.reshowAfterOutOfGemsMinutes = Shop::JsonFields::IntAt(json, "reshowAfterOutOfGemsMinutes", 0);
    if (const nlohmann::json* full = Shop::JsonFields::Field(json, "fullOffer")) d.fullOffer = full->get<PromotionOfferData>();
    if (const nlohmann::json* last = Shop::JsonFields::Field(json, "lastChanceOffer"))
        d.lastChanceOffer = last->get<PromotionOfferData>();
    std::optional<StarterPackBalanceData> result(std::move(d));
    if (!IsValid(result)) return std::nullopt;
    return result;
}

// The empty optional is tested first, so the field checks behind it can dereference. A reshow
// delay of 0 is allowed, but level and duration start at 1.
bool StarterPackBalanceData::IsValid(const std::optional<StarterPackBalanceData>& data) {
    return data && data->minPlayerLevel >= 1 && data->durationHours >= 1 && data->reshowAfterOutOfGemsMinutes >= 0 &&
           data->fullOffer.IsValid() && data->lastChanceOffer.IsValid();
}

// Fields are listed by hand and from_json reads the same keys, so a new field or a renamed key has
// to be changed in both functions.
void to_json(nlohmann::json& json, const StarterPackSaveData& save) {
    json = nlohmann::json{{"starterPackFinishDate", save.starterPackFinishDate},
                          {"isStarterPackPurchased", save.isStarterPackPurchased},
                          {"isStarterPackInited", save.isStarterPackInited}};
}

void from_json(const nlohmann::json& json, StarterPackSaveData& save) {
    // Resetting first means a field that Read does not fill keeps its default instead of a value
    // from an earlier record.
    save = {};
    RecordFields::Read(json, "starterPackFinishDate", save.starterPackFinishDate);
    RecordFields::Read(json, "isStarterPackPurchased", save.isStarterPackPurchased);
    RecordFields::Read(json, "isStarterPackInited", save.isStarterPackInited);
}

void StarterPackService::RegisterPersistence(Core::PersistentRegistry& registry) {
    registry.Manual<StarterPackService>("StarterPackService");
}

StarterPackService::StarterPackService(Dependencies dependencies) : _d(std::move(dependencies)) {
    // The callback gives the balance its own way to mark the pack as bought, besides the one in
    // Purchase. Both may run for one sale, which is harmless because SubmitStarterPack sets the
    // same end state each time.
    _balance = std::make_shared<StarterPackBalance>(
        _d.remoteConfig, _d.staticData, _d.rewards, [this](const PromotionOfferData&) { SubmitStarterPack(); }, _d.broker);
    _balance->Initialize();
    if (_d.purchases) _d.purchases->RegisterDeliveryHandler(_balance);
    if (_d.badges)
        _d.badges
            ->Register(UI::EBadgeHolderType::TowerRight, kBadgeAddress,
                       _isStarterPackActive.AsObservable().CombineLatest(
                           _isStarterPackSimplified.AsObservable(),
                           [](const bool& active, const bool& simplified) { return active && !simplified; }),
                       kBadgePriority)
            .AddTo(_subscriptions);
}

// The flag is cleared before anything else, so a coroutine that resumes later sees the service as
// gone even if something still holds the shared flag. The subscriptions follow, since their
// handlers capture this.
StarterPackService::~StarterPackService() {
    *_alive = false;
    _subscriptions.Clear();
    _levelWait.Dispose();
    _timerEnd.Dispose();
    if (_timer) _timer->Dispose();
}

std::optional<StarterPackSaveData> StarterPackService::GetSave() {
    // Until a record or the defaults are in, _save holds only initial values, which must not pass
    // for the player's progress.
    if (!_loaded) return std::nullopt;
    return _save;
}

void StarterPackService::LoadSave(const StarterPackSaveData& save, int) {
    _save = save;
    // The finish date is compared with and subtracted from UtcNow, so it has to be in UTC as well.
    _save.starterPackFinishDate = Core::ServerTime::ToUtc(_save.starterPackFinishDate);
    _loaded = true;
    TryStart();
}

void StarterPackService::LoadDefaults() {
    _save = {};
    _loaded = true;
    TryStart();
}

// Once both the record and remote configuration are there, whichever comes last.
void StarterPackService::TryStart() {
    if (_started || !_loaded || !_remoteLoaded) return;
    // Set before Activate, so a repeated Loaded state or another load of the record cannot start
    // the offer a second time.
    _started = true;
    Activate();
}

void StarterPackService::Initialize() {
    // Without remote configuration _remoteLoaded stays false and the offer does not start.
    if (!_d.remoteConfig) return;
    _d.remoteConfig->loadingState()
        .Subscribe([this](Core::ELoadingState state) {
            if (state != Core::ELoadingState::Loaded) return;
            _remoteLoaded = true;
            TryStart();
        })
        .AddTo(_subscriptions);
}

void StarterPackService::Activate() {
    const auto& balance = _balance->data();
    // No valid balance means no pack for this launch, because _started is already set and TryStart
    // will not come here again.
    if (!balance) return;
    // The level gate applies only before the first activation: once a finish date has been fixed,
    // a later rise of the minimum level does not hold the pack back. With a minimum of 5, a level
    // 3 player waits, level 4 is ignored and level 5 goes on to CheckActivation. Without a
    // progress service the gate is skipped.
    if (!_save.isStarterPackInited && _d.playerProgress &&
        _d.playerProgress->playerLevelRx().Value() < balance->minPlayerLevel) {
        // Copied, so the waiting handler does not depend on a reference into the balance data.
        const int minLevel = balance->minPlayerLevel;
        _levelWait = _d.playerProgress->playerLevelLateUpdateProgressRx().Subscribe([this, minLevel](int level) {
            if (level < minLevel || _levelWait.IsDisposed()) return;
            // Ending the wait ends this handler's captures too.
            StarterPackService* self = this;
            self->_levelWait.Dispose();
            self->CheckActivation();
        });
        return;
    }
    CheckActivation();
}

// Fixes the finish date once and picks the period from it. With durationHours 48, a first
// activation on Monday at 10:00 finishes on Wednesday at 10:00; a launch on Tuesday at 10:00 has
// 24 hours left, and one at exactly the finish already gets the simplified period.
void StarterPackService::CheckActivation() {
    if (_save.isStarterPackPurchased) return;
    const auto& balance = _balance->data();
    if (!balance) return;
    const Core::DateTime now = Core::ServerTime::UtcNow();
    if (!_save.isStarterPackInited) {
        _save.starterPackFinishDate = now + std::chrono::hours(balance->durationHours);
        _save.isStarterPackInited = true;
    }
    if (_save.starterPackFinishDate > now) RunRegularPeriod();
    else RunSimplifiedPeriod();
}

void StarterPackService::RunRegularPeriod() {
    // Drops an earlier end subscription, so a restarted timer cannot report its end twice.
    _timerEnd.Dispose();
    // Views hold on to the countdown, so one object serves the whole launch.
    if (!_timer) _timer = std::make_unique<Core::TimerV2>(_d.loop);
    _timerEnd = _timer->onTimerEndRx().Subscribe([this](const rx::Unit&) { RunSimplifiedPeriod(); });
    // The timer is created and started before the active flag rises, so a view that reacts to the
    // flag already finds a running countdown in timer().
    _timer->Start(_save.starterPackFinishDate - Core::ServerTime::UtcNow());
    _isStarterPackActive.SetValue(true);
    ShowStarterPackWindowEnqueue("auto");
    WatchOutOfGems();
}

void StarterPackService::RunSimplifiedPeriod() {
    // Simplified is raised first: on a launch after the finish date the badge condition, active
    // and not simplified, would otherwise be true for a moment and show the badge.
    _isStarterPackSimplified.SetValue(true);
    _isStarterPackActive.SetValue(true);
}

// Offers the pack again when the player leaves the out-of-gems window without having gained or
// spent gems. The opening handler notes the amount and the closing handler compares it. The guard
// keeps the pair of subscriptions single, as they last as long as the service.
void StarterPackService::WatchOutOfGems() {
    if (_isWatchingOutOfGems || !_d.windows) return;
    _isWatchingOutOfGems = true;
    const std::type_index outOfGems = Core::WindowKey<Shop::OutOfGemsWindowData>();
    _d.windows->onWindowOpenRx()
        .Subscribe([this, outOfGems](const std::type_index& type) {
            if (type != outOfGems || !_d.currency) return;
            _gemsAtOutOfGemsOpen = _d.currency->gemsStorage().amount();
        })
        .AddTo(_subscriptions);
    _d.windows->onWindowCloseRx()
        .Subscribe([this, outOfGems](const std::type_index& type) {
            if (type != outOfGems) return;
            // The full bundle's window is brought back only during the timed period.
            if (!_isStarterPackActive.Value() || _isStarterPackSimplified.Value()) return;
            const auto& balance = _balance->data();
            if (!balance) return;
            // With a delay of 30 minutes and a last showing at 12:00, closing at 12:30 is still
            // too early, because the comparison is strict, and 12:31 is late enough. A zero date
            // means no showing yet in this launch and passes at once.
            const bool longAgo = _lastStarterPackAppearanceData.IsZero() ||
                                 Core::ServerTime::UtcNow() - _lastStarterPackAppearanceData >
                                     std::chrono::minutes(balance->reshowAfterOutOfGemsMinutes);
            // Having 5 gems at opening and 505 at closing means the player was helped already, so
            // the pack stays away. With no currency service the amount counts as unchanged.
            const bool gemsUnchanged = !_d.currency || _d.currency->gemsStorage().amount() == _gemsAtOutOfGemsOpen;
            if (longAgo && gemsUnchanged) ShowStarterPackWindowEnqueue("OutOfGems");
        })
        .AddTo(_subscriptions);
}

void StarterPackService::ShowStarterPackWindowEnqueue(std::string source) {
    if (!_d.orchestrator) return;
    // The queue may run the activator long after this call, so it carries a weak reference to the
    // flag and not just this.
    std::weak_ptr<bool> alive = _alive;
    Flow::Events::GameEventActivator show = [alive, this, source] { return ShowStarterPackWindow(alive, this, source); };
    // The source string also picks the queue: "auto" takes the starter pack's place among the
    // start windows, and any other source becomes an ordinary window event.
    if (source == "auto")
        _d.orchestrator->EnqueueStartWindow(Flow::Events::EStartWindow::StarterPack, std::move(show));
    else
        _d.orchestrator->EnqueueEvent(Flow::Events::EGameEventType::Window, std::move(show));
}

task::Task<void> StarterPackService::ShowStarterPackWindow(std::weak_ptr<bool> alive, StarterPackService* self,
                                                           std::string source) {
    auto token = alive.lock();
    if (!token || !*token || !self->_d.windows) co_return;
    const auto offer = self->GetFullOffer();
    // Checked when the queue reaches the window, not when it was enqueued: without an offer or a
    // store price the task ends and no window opens.
    if (!offer || !self->_d.purchases || self->_d.purchases->GetPrice(offer->skuBase).empty()) co_return;
    // Stamped at the actual opening, so time spent in the queue does not count towards the reshow
    // delay.
    self->_lastStarterPackAppearanceData = Core::ServerTime::UtcNow();
    auto windows = self->_d.windows;
    // From here on the coroutine uses only its own copy of windows, so it need not hold the flag
    // while the window is open.
    token.reset();
    // Awaited from before the open, so a window closed at once is still seen.
    auto closed = windows->WaitUntilWindowClose(Core::WindowKey<StarterPackWindowData>());
    Core::DebugExtension::ForgetWithReport(windows->OpenFor(StarterPackWindowData{}, std::move(source)));
    // The task ends when the window closes, not when it opens, so whoever awaits the activator
    // learns that the window is done.
    co_await std::move(closed);
}

std::optional<StarterPackOfferData> StarterPackService::GetStarterPackOffer() {
    const auto& balance = _balance->data();
    if (!balance) return std::nullopt;
    return _isStarterPackSimplified.Value() ? balance->lastChanceOffer : balance->fullOffer;
}

// Ignores the period, unlike GetStarterPackOffer, so callers get the full bundle even after the
// countdown has ended.
std::optional<StarterPackOfferData> StarterPackService::GetFullOffer() {
    const auto& balance = _balance->data();
    if (!balance) return std::nullopt;
    return balance->fullOffer;
}

bool StarterPackService::GrantStarterPack(const StarterPackOfferData& offer, bool isEnqueue) {
    return _balance->Grant(offer, isEnqueue);
}

std::shared_ptr<Rewards::RewardPromise> StarterPackService::RegisterStarterPack(const StarterPackOfferData& offer) {
    return _balance->Register(offer);
}

task::Task<bool> StarterPackService::TryPurchaseStarterPack(std::string sku, Shop::PurchaseAnalyticData analyticData) {
    return Purchase(_alive, this, std::move(sku), std::move(analyticData));
}

// Returns true only for a completed purchase; no store, a pack already bought and a failed payment
// all give false.
task::Task<bool> StarterPackService::Purchase(std::weak_ptr<bool> alive, StarterPackService* self, std::string sku,
                                              Shop::PurchaseAnalyticData analyticData) {
    if (!self->_d.purchases) co_return false;
    // A one-time pack: a second tap from any of its views (the window, the
    // shop's card) once it is bought must not charge the player again.
    if (self->_save.isStarterPackPurchased) {
        platform::Log::Warning("[StarterPack] {} asked for again from {} after the pack was bought: not sold twice", sku,
                               analyticData.windowName);
        co_return false;
    }
    // A local copy keeps the store alive across the await, during which the service itself may be
    // destroyed.
    auto purchases = self->_d.purchases;
    const bool bought = co_await purchases->RealMoneyPurchase(std::move(sku), std::move(analyticData));
    if (!bought) co_return false;
    // The service is touched only if it still lives, yet the result is true either way, so the
    // caller can go on to grant a pack that has been paid for.
    if (auto token = alive.lock(); token && *token) self->SubmitStarterPack();
    co_return true;
}

// Ends the offer for good by way of the saved flag, which CheckActivation tests on later launches.
void StarterPackService::SubmitStarterPack() {
    // A mark set before loading would be overwritten, since LoadSave and LoadDefaults replace the
    // whole record.
    if (!_loaded) return;
    _save.isStarterPackPurchased = true;
    _isStarterPackActive.SetValue(false);
    // Disposed before the timer stops: the end handler runs RunSimplifiedPeriod, which raises the
    // active flag and would bring a bought pack back.
    _timerEnd.Dispose();
    if (_timer) _timer->Stop(false);
}

} // namespace Orchardy::Scripts::Promotions
