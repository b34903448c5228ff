/*
 * Runs a time-limited offer started by the calendar: it decides whether a run may begin, resumes a
 * saved one, counts it down, shows its window and ends it on time or on purchase. TryActivate
 * leads to Resume or, through Begin, to Activate; both meet in RunDiamondPack, which starts the
 * timer and raises the active flag, and ConcludeRun lowers that flag again. The save record also
 * remembers whether the last run was bought, which picks the bundle. Coroutines check a shared
 * alive flag before they touch the service after an await.
 */
#include "promotions/diamond_pack/DiamondPackOfferService.h"

#include "analytics/messages/special_event/SpecialEventActivatedAnalyticMessage.h"
#include "core/save/ISaveService.h"
#include "core/save/PersistentRegistry.h"
#include "core/time/DateTimeJson.h"
#include "core/time/ServerTime.h"
#include "core/time/TimeSpan.h"
#include "flow/events/IGameEventsOrchestrator.h"
#include "platform/rx/MessageBroker.h"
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

std::optional<DiamondPackBalanceData> DiamondPackBalanceData::FromJson(const nlohmann::json& json) {
    if (!json.is_object()) return std::nullopt;
    DiamondPackBalanceData d;
    // A missing duration falls back to 1 hour, the lowest value IsValid accepts.
    d.durationHours = Shop::JsonFields::IntAt(json, "durationHours", 1);
    const nlohmann::json* offers = Shop::JsonFields::Field(json, "offers");
    if (!offers || !offers->is_array()) return std::nullopt;
    for (const nlohmann::json& offer : *offers) {
        // A null entry rejects the balance.
        if (offer.is_null()) return std::nullopt;
        d.offers.push_back(offer.get<PromotionOfferData>());
    }
    // Wrapped before the check because IsValid takes an optional, so the same test also serves
    // callers that may hold no balance at all.
    std::optional<DiamondPackBalanceData> result(std::move(d));
    if (!IsValid(result)) return std::nullopt;
    return result;
}

bool DiamondPackBalanceData::IsValid(const std::optional<DiamondPackBalanceData>& data) {
    // Exactly two offers are required because GetOffer picks by position: index 0 is the usual
    // bundle, index 1 the one after a bought run.
    if (!data || data->durationHours < 1 || data->offers.size() != 2) return false;
    for (const auto& offer : data->offers)
        if (!offer.IsValid()) return false;
    return true;
}

// The pointers lead into this object's own vector, so they are valid until the balance is changed
// or destroyed.
std::vector<const PromotionOfferData*> DiamondPackBalanceData::Offers() const {
    std::vector<const PromotionOfferData*> list;
    for (const auto& offer : offers) list.push_back(&offer);
    return list;
}

const DiamondPackOfferBalanceData* DiamondPackBalanceData::GetOffer(bool wasLastRunPurchased) const {
    // After a run that was not bought this gives offers[0], after a bought one offers[1]. The
    // bounds check matters for balances that did not pass IsValid.
    const size_t index = wasLastRunPurchased ? 1 : 0;
    return index < offers.size() ? &offers[index] : nullptr;
}

void to_json(nlohmann::json& json, const DiamondPackOfferSaveData& save) {
    json = nlohmann::json{{"isActive", save.isActive},
                          {"isCheatRun", save.isCheatRun},
                          {"finishDate", save.finishDate},
                          {"isCurrentRunPurchased", save.isCurrentRunPurchased},
                          {"wasLastRunPurchased", save.wasLastRunPurchased}};
}

void from_json(const nlohmann::json& json, DiamondPackOfferSaveData& save) {
    // Resets the record first, so a field that Read leaves alone holds its default and not a value
    // from earlier use.
    save = {};
    RecordFields::Read(json, "isActive", save.isActive);
    RecordFields::Read(json, "isCheatRun", save.isCheatRun);
    RecordFields::Read(json, "finishDate", save.finishDate);
    RecordFields::Read(json, "isCurrentRunPurchased", save.isCurrentRunPurchased);
    RecordFields::Read(json, "wasLastRunPurchased", save.wasLastRunPurchased);
}

void DiamondPackOfferService::RegisterPersistence(Core::PersistentRegistry& registry) {
    registry.Manual<DiamondPackOfferService>("DiamondPackOfferService");
}

DiamondPackOfferService::DiamondPackOfferService(Dependencies dependencies)
    : CalendarPromotionService(std::move(dependencies), FEATURE_NAME, {ENABLED_KEY, MIN_LEVEL_KEY, DEFAULT_MIN_LEVEL}) {
    // The callback ignores which bundle it is given: a purchase of either one marks the current
    // run as bought. It captures `this`, so it relies on the service being alive when it runs.
    _balance = std::make_shared<DiamondPackBalance>(
        _d.remoteConfig, _d.staticData, _d.rewards, [this](const PromotionOfferData&) { SubmitPurchase(); }, _d.broker);
    _balance->Initialize();
    // The same balance object is shared with the shop as its delivery handler; without a store
    // this step is skipped.
    if (_d.purchases) _d.purchases->RegisterDeliveryHandler(_balance);
    RegisterBadge(UI::EBadgeHolderType::TowerRight, kBadgeAddress, _isDiamondPackActiveRx.AsObservable(), kBadgePriority);
}

DiamondPackOfferService::~DiamondPackOfferService() {
    *_alive = false;
    // The alive flag is already false here, so a coroutine that resumes later stops before using
    // the service. The subscriptions go next because their callbacks capture `this`.
    _eventSubscriptions.Clear();
    _lifetime.Clear();
    _gate.Clear();
}

bool DiamondPackOfferService::IsRunning() const {
    return PromotionCalendarGate::IsRunning(_save.isActive, _save.finishDate, Core::ServerTime::UtcNow());
}

// Order matters here. A cheat run still in time resumes before the feature and level gates are
// asked, while a calendar run has to pass both. Clearing the gate first drops what an earlier call
// left waiting.
void DiamondPackOfferService::TryActivate(const Flow::Calendar::CalendarEventData* run) {
    _gate.Clear();
    if (!_balance->data()) return;
    if (_save.isCheatRun && IsRunning()) {
        Resume();
        return;
    }
    if (!_gate.IsEnabled()) return;
    // When the level is too low, the callback given here calls TryActivate again with the held
    // run, so the checks start over from the top.
    if (!_gate.PassesLevel(run, [this](const Flow::Calendar::CalendarEventData* held) { TryActivate(held); })) return;
    if (IsRunning()) {
        Resume();
        return;
    }
    // Reached when the record says active but the time has run out, for example while the game was
    // closed. The old run is ended before a new one may begin, and also when there is no new one.
    if (_save.isActive) ConcludeRun();
    if (run) Begin(*run);
}

void DiamondPackOfferService::Resume() {
    // The flag is already up when this launch has started the run, so repeated calls do not
    // restart the timer.
    if (_isDiamondPackActiveRx.Value()) return;
    RunDiamondPack(false);
}

void DiamondPackOfferService::Begin(const Flow::Calendar::CalendarEventData& run) {
    if (run.configId != CONFIG_ID) {
        PromotionCalendarGate::ReportUnknownConfig("DiamondPack", run, "offer");
        return;
    }
    // The previous finish date is still in the record at this point; Activate overwrites it.
    if (!PromotionCalendarGate::MayBegin(run, _save.finishDate, Core::ServerTime::UtcNow())) return;
    Activate(false);
}

void DiamondPackOfferService::Activate(bool isCheat) {
    const auto& balance = _balance->data();
    if (!balance) return;
    // Must come before the reset two lines below, or the purchase would be lost. If the run just
    // past was bought, wasLastRunPurchased becomes true and GetOffer picks offers[1].
    _save.wasLastRunPurchased = _save.isCurrentRunPurchased;
    _save.isActive = true;
    _save.isCurrentRunPurchased = false;
    _save.isCheatRun = isCheat;
    // Counted from now, not from the calendar's dates: with durationHours 24, a run begun at 10:00
    // ends at 10:00 the next day.
    _save.finishDate = Core::ServerTime::UtcNow() + std::chrono::hours(balance->durationHours);
    _loaded = true;
    RunDiamondPack(true);
    SaveRecord();
    // Published in seconds, so 24 hours go out as 86400.0.
    rx::MessageBroker& broker = *_d.broker;
    broker.Publish(Analytics::AnalyticMessages::SpecialEvent::SpecialEventActivatedAnalyticMessage(
        FEATURE_NAME, CONFIG_ID, static_cast<double>(balance->durationHours) * 3600.0));
}

void DiamondPackOfferService::RunDiamondPack(bool withAutoOpen) {
    // Drops the former end handler, since the timer object is reused between runs and would
    // otherwise call two of them.
    _eventSubscriptions.Clear();
    if (!_timer) _timer = std::make_unique<Core::TimerV2>(_d.loop);
    _timer->onTimerEndRx()
        .Subscribe([this](const rx::Unit&) {
            const bool windowOpen =
                _d.windows && _d.windows->openWindowsRx().Contains(Core::WindowKey<DiamondPackOfferWindowData>());
            // With the window open the run ends when it closes.
            if (!windowOpen) ConcludeRun();
        })
        .AddTo(_eventSubscriptions);
    // Starts with the time left, so a resumed run keeps its original end. The timer is running
    // before the flag goes up, so views that react to the flag find it ready.
    _timer->Start(_save.finishDate - Core::ServerTime::UtcNow());
    _isDiamondPackActiveRx.SetValue(true);
    if (withAutoOpen) ShowWindowEnqueue("auto");
}

void DiamondPackOfferService::ConcludeRun() {
    // Leaves finishDate and the purchase flags alone, because the next activation still reads
    // them. Saving is left to the caller, as in SubmitPurchase.
    _save.isActive = false;
    _isDiamondPackActiveRx.SetValue(false);
    _eventSubscriptions.Clear();
}

std::optional<DiamondPackOfferBalanceData> DiamondPackOfferService::GetCurrentOffer() {
    const auto& balance = _balance->data();
    if (!balance) return std::nullopt;
    const DiamondPackOfferBalanceData* offer = balance->GetOffer(_save.wasLastRunPurchased);
    if (!offer) return std::nullopt;
    // Returns a copy, so the caller's bundle does not depend on the balance staying loaded.
    return *offer;
}

void DiamondPackOfferService::ShowWindowEnqueue(std::string openSource) {
    if (!_d.orchestrator) return;
    std::weak_ptr<bool> alive = _alive;
    Flow::Events::GameEventActivator show = [alive, this, openSource] { return ShowMainWindow(alive, this, openSource); };
    // An "auto" opening queues as a start window; other sources, such as a badge click, queue as
    // ordinary window events.
    if (openSource == "auto")
        _d.orchestrator->EnqueueStartWindow(Flow::Events::EStartWindow::DiamondPack, std::move(show));
    else
        _d.orchestrator->EnqueueEvent(Flow::Events::EGameEventType::Window, std::move(show));
}

task::Task<void> DiamondPackOfferService::ShowMainWindow(std::weak_ptr<bool> alive, DiamondPackOfferService* self,
                                                         std::string openSource) {
    {
        // The lock lives in this inner block, so it is released before the coroutine suspends. It
        // guards the flag, not the service's lifetime.
        auto token = alive.lock();
        if (!token || !*token || !self->_d.windows) co_return;
        // An automatic opening is dropped when the bundle has no price to show; a player's own
        // click opens the window regardless.
        if (openSource == "auto") {
            const auto offer = self->GetCurrentOffer();
            if (!offer || !self->_d.purchases || self->_d.purchases->GetPrice(offer->skuBase).empty()) co_return;
        }
    }
    // Copied to a local, because the service may be destroyed during the wait and `self` must not
    // be read until the flag is checked again.
    auto windows = self->_d.windows;
    // Awaited from before the open, so a window closed at once is still seen.
    auto closed = windows->WaitUntilWindowClose(Core::WindowKey<DiamondPackOfferWindowData>());
    Core::DebugExtension::ForgetWithReport(windows->OpenFor(DiamondPackOfferWindowData{}, std::move(openSource)));
    co_await std::move(closed);
    auto token = alive.lock();
    if (!token || !*token) co_return;
    // Finishes what the timer handler put off. If time ran out with the window open, isActive is
    // still true and the timer has stopped, so the run ends now. After a purchase isActive is
    // already false and nothing happens.
    if (self->_save.isActive && !(self->_timer && self->_timer->isRunningRx().Value())) self->ConcludeRun();
}

task::Task<bool> DiamondPackOfferService::TryPurchase(DiamondPackOfferBalanceData offer, std::string windowName,
                                                      std::string openSource) {
    return Purchase(_alive, this, std::move(offer), std::move(windowName), std::move(openSource));
}

task::Task<bool> DiamondPackOfferService::Purchase(std::weak_ptr<bool> alive, DiamondPackOfferService* self,
                                                   DiamondPackOfferBalanceData offer, std::string windowName,
                                                   std::string openSource) {
    if (!self->_d.purchases) co_return false;
    auto purchases = self->_d.purchases;
    Shop::PurchaseAnalyticData analytics{FEATURE_NAME, std::move(windowName), std::move(openSource)};
    const bool bought = co_await purchases->RealMoneyPurchase(offer.skuBase, std::move(analytics));
    if (!bought) co_return false;
    if (auto token = alive.lock(); token && *token) self->SubmitPurchase();
    // True even when the service is gone by now: the purchase itself succeeded, and the caller
    // still has to grant the bundle.
    co_return true;
}

void DiamondPackOfferService::SubmitPurchase() {
    // Does nothing before _loaded is set. Activate sets it too, as it has just filled the record.
    if (!_loaded) return;
    _save.isCurrentRunPurchased = true;
    ConcludeRun();
    SaveRecord();
}

bool DiamondPackOfferService::GrantOffer(const DiamondPackOfferBalanceData& offer, bool isEnqueue) {
    return _balance->Grant(offer, isEnqueue);
}

std::shared_ptr<Rewards::RewardPromise> DiamondPackOfferService::RegisterOffer(const DiamondPackOfferBalanceData& offer) {
    return _balance->Register(offer);
}

} // namespace Orchardy::Scripts::Promotions
