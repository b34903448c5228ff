/*
 * Takes a calendar event through a sale: a run begins, the sale opens at a later date, and the run
 * ends by timer or when the calendar hands over another run or none. Progress lives in one saved
 * record, `_save`; the market and the same-price offer work on the same record through pointers,
 * while reactive flags drive the badges and the chore price. TryActivate is the entry, and leads
 * through Begin and Activate, or straight to Run for a saved run, into StartSale. Windows are
 * queued and opened by coroutines that may outlive the service, so these check the `_alive` token
 * before touching it. The stamp card's prize can be claimed when its window settles or when the
 * run ends, and a saved flag keeps it to one claim.
 */
#include "promotions/black_friday/BlackFridayPromotionService.h"

#include "analytics/messages/special_event/BlackFridayActivatedAnalyticMessage.h"
#include "analytics/messages/special_event/BlackFridayStampReceivedAnalyticMessage.h"
#include "analytics/messages/special_event/SpecialEventActivatedAnalyticMessage.h"
#include "core/save/ISaveService.h"
#include "core/save/PersistentRegistry.h"
#include "core/time/DateTimeJson.h"
#include "core/time/ServerTime.h"
#include "core/time/TimeSpan.h"
#include "flow/events/IGameEventsOrchestrator.h"
#include "platform/core/FrameLoop.h"
#include "platform/rx/MessageBroker.h"
#include "platform/task/CompletedTasks.h"
#include "platform/task/Waits.h"
#include "platform/task/WhenAny.h"
#include "progress/IPlayerProgressService.h"
#include "promotions/RecordFields.h"
#include "promotions/black_friday/BlackFridayChorePrice.h"
#include "rewards/service/IRewardPromise.h"
#include "rewards/service/RewardPromise.h"
#include "rewards/service/IRewardService.h"
#include "rewards/service/PredefinedRewardContainers.h"
#include "shop/purchases/IPurchaseService.h"
#include "ui/badges/BadgeService.h"
#include "core/reporting/DebugExtension.h"
#include "ui/views/ViewKey.h"
#include "ui/windows/IWindowService.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>

namespace Orchardy::Scripts::Promotions {
namespace {

using Analytics::AnalyticMessages::SpecialEvent::BlackFridayActivatedAnalyticMessage;
using Analytics::AnalyticMessages::SpecialEvent::BlackFridayStampReceivedAnalyticMessage;
using Analytics::AnalyticMessages::SpecialEvent::SpecialEventActivatedAnalyticMessage;

// Starting from a long long keeps the whole product in 64-bit arithmetic.
constexpr int64_t kTicksPerDay = 24LL * 3600 * Core::DateTime::kTicksPerSecond;

// A null loop means the current one. With no loop at all the time reads 0.
double LoopTime(platform::FrameLoop* loop) {
    platform::FrameLoop* current = loop ? loop : platform::FrameLoop::Current();
    return current ? current->time() : 0.0;
}

// Callers pass what is left until a deadline, which may already be negative; that becomes a delay
// of 0. Fractions are cut, so 0.0019 s gives 1 ms.
int Milliseconds(double seconds) { return static_cast<int>(std::max(0.0, seconds) * 1000.0); }

// Awaits `work`, but no longer than `seconds`; running late or failing does
// not stop the caller.
task::Task<void> AwaitAtMost(task::Task<void> work, double seconds, platform::FrameLoop* loop) {
    // The try covers the await as well as the set-up, so a standard exception from either ends
    // here and the caller goes on with its next step.
    try {
        auto limit = task::Delay(Milliseconds(seconds), task::CancellationToken::None(), task::DelayType::Scaled, loop);
        auto first = task::WhenAny(work, limit);
        co_await first;
    } catch (const std::exception&) {
    }
}

} // namespace

// The keys must stay equal to those in from_json. An absent eventId or marketBought is written as
// null, which keeps an absent purchase list apart from an empty one.
void to_json(nlohmann::json& json, const BlackFridaySaveData& save) {
    json = nlohmann::json{{"eventId", save.eventId ? nlohmann::json(*save.eventId) : nlohmann::json(nullptr)},
                          {"isActive", save.isActive},
                          {"saleStartDate", save.saleStartDate},
                          {"finishDate", save.finishDate},
                          {"isPresentationShown", save.isPresentationShown},
                          {"isActivationReported", save.isActivationReported},
                          {"isCheatRun", save.isCheatRun},
                          {"cardSize", save.cardSize},
                          {"stampsCollected", save.stampsCollected},
                          {"isGrandPrizeGranted", save.isGrandPrizeGranted},
                          {"lastAutoOpenUtcDay", save.lastAutoOpenUtcDay},
                          {"pendingStampShow", save.pendingStampShow},
                          {"marketDay", save.marketDay},
                          {"marketBought", save.marketBought ? nlohmann::json(*save.marketBought) : nlohmann::json(nullptr)},
                          {"lastMarketAutoOpenUtcDay", save.lastMarketAutoOpenUtcDay},
                          {"runStartDate", save.runStartDate},
                          {"samePriceActivationIndex", save.samePriceActivationIndex},
                          {"samePriceFinishDate", save.samePriceFinishDate},
                          {"samePriceStep", save.samePriceStep},
                          {"isSamePriceShown", save.isSamePriceShown}};
}

void from_json(const nlohmann::json& json, BlackFridaySaveData& save) {
    // Start from the defaults, so nothing left in the target from an earlier load survives.
    save = {};
    // Only a string counts as an id; the null that to_json writes for a missing id reads back as
    // none.
    if (const auto it = json.find("eventId"); it != json.end() && it->is_string()) save.eventId = it->get<std::string>();
    RecordFields::Read(json, "isActive", save.isActive);
    RecordFields::Read(json, "saleStartDate", save.saleStartDate);
    RecordFields::Read(json, "finishDate", save.finishDate);
    RecordFields::Read(json, "isPresentationShown", save.isPresentationShown);
    RecordFields::Read(json, "isActivationReported", save.isActivationReported);
    RecordFields::Read(json, "isCheatRun", save.isCheatRun);
    RecordFields::Read(json, "cardSize", save.cardSize);
    RecordFields::Read(json, "stampsCollected", save.stampsCollected);
    RecordFields::Read(json, "isGrandPrizeGranted", save.isGrandPrizeGranted);
    RecordFields::Read(json, "lastAutoOpenUtcDay", save.lastAutoOpenUtcDay);
    RecordFields::Read(json, "pendingStampShow", save.pendingStampShow);
    RecordFields::Read(json, "marketDay", save.marketDay);
    // Anything but an array, the written null included, leaves the list absent.
    if (const auto it = json.find("marketBought"); it != json.end() && it->is_array())
        save.marketBought = it->get<std::vector<int32_t>>();
    RecordFields::Read(json, "lastMarketAutoOpenUtcDay", save.lastMarketAutoOpenUtcDay);
    RecordFields::Read(json, "runStartDate", save.runStartDate);
    RecordFields::Read(json, "samePriceActivationIndex", save.samePriceActivationIndex);
    RecordFields::Read(json, "samePriceFinishDate", save.samePriceFinishDate);
    RecordFields::Read(json, "samePriceStep", save.samePriceStep);
    RecordFields::Read(json, "isSamePriceShown", save.isSamePriceShown);
}

void BlackFridayPromotionService::RegisterPersistence(Core::PersistentRegistry& registry) {
    registry.Manual<BlackFridayPromotionService>("BlackFridayPromotionService");
}

// The order matters: the balance comes first because the market and the offer read it through the
// lambda below, and the badges come last because two of them follow streams owned by those parts.
// The late-delivery lambda tests `_samePrice` since it is created before the offer exists.
BlackFridayPromotionService::BlackFridayPromotionService(Dependencies dependencies)
    : CalendarPromotionService(std::move(dependencies), FEATURE_NAME, {ENABLED_KEY, MIN_LEVEL_KEY, DEFAULT_MIN_LEVEL}),
      _saleTimer(std::make_unique<Core::TimerV2>(_d.loop)),
      _saleStartTimer(std::make_unique<Core::TimerV2>(_d.loop)),
      _stampCardHold(task::CompletedTask()) {
    // The same-price purchases delivered late are granted by the same-price offer.
    _balance = std::make_shared<BlackFridayBalance>(
        _d.remoteConfig, [this](const std::string& sku) { return _samePrice && _samePrice->GrantSamePriceLateDelivery(sku); });
    // The reference return type is spelled out because a plain lambda would deduce a value and
    // copy the whole balance on each call.
    auto balance = [this]() -> const std::optional<BlackFridayBalanceData>& { return _balance->data(); };
    // The parts pass a save reason, but only GrantReward is kept apart; any other reason is saved
    // as None.
    auto write = [this](Core::ESaveLoadReason reason) { SaveRecord(reason == Core::ESaveLoadReason::GrantReward); };
    BlackFridayMarket::Dependencies market;
    market.currency = _d.currency;
    market.rewards = _d.rewards;
    market.grant = _d.grantRewards;
    market.windows = _d.windows;
    market.loop = _d.loop;
    market.broker = _d.broker;
    market.balance = balance;
    // The record is a set of pointers into `_save`, so the market has no saved state of its own:
    // the resets in Activate reach it, and `write` stores its changes with the rest.
    market.record = [this] {
        return BlackFridayMarket::Record{&_save.marketDay, &_save.marketBought, &_save.lastMarketAutoOpenUtcDay};
    };
    market.write = write;
    market.analyticsDay = [this] { return analyticsDay(); };
    _market = std::make_unique<BlackFridayMarket>(std::move(market));
    BlackFridaySamePrice::Dependencies samePrice;
    samePrice.purchases = _d.purchases;
    samePrice.rewards = _d.rewards;
    samePrice.windows = _d.windows;
    samePrice.loop = _d.loop;
    samePrice.balance = balance;
    // As for the market, but the offer also sees the run's own isActive and runStartDate.
    samePrice.record = [this] {
        return BlackFridaySamePrice::Record{&_save.isActive,           &_save.runStartDate,  &_save.samePriceActivationIndex,
                                            &_save.samePriceFinishDate, &_save.samePriceStep, &_save.isSamePriceShown};
    };
    samePrice.write = write;
    // The offer does not queue its window itself; it asks here, so that the window goes through
    // the same event queue as the sale's other windows.
    samePrice.showWindowEnqueue = [this](std::string openSource) { ShowSamePriceWindowEnqueue(std::move(openSource)); };
    _samePrice = std::make_unique<BlackFridaySamePrice>(std::move(samePrice));
    // Both callbacks work out the multiplier on each call, so a price follows the current phase,
    // level and purchase count. At a multiplier of 1.2 a price of 33 gives 39.6, which Apply
    // rounds up to 40.
    if (_d.playerProgress)
        _d.playerProgress->RegisterChorePrice(
            [this](int price) { return BlackFridayChorePrice::Apply(price, GetChorePriceMultiplier()); },
            [this] { return GetChorePriceMultiplier(); });
    if (_d.purchases) _d.purchases->RegisterDeliveryHandler(_balance);
    RegisterBadge(UI::EBadgeHolderType::TowerLeft, kSaleBadgeAddress, _isSaleActiveRx.AsObservable(), kSaleBadgePriority);
    RegisterBadge(UI::EBadgeHolderType::TowerRight, kStampCardBadgeAddress, _isStampCardActiveRx.AsObservable(),
                  kStampCardBadgePriority);
    RegisterBadge(UI::EBadgeHolderType::TowerRight, kSamePriceBadgeAddress, _samePrice->isSamePriceActiveRx().AsObservable(),
                  kSamePriceBadgePriority);
    RegisterBadge(UI::EBadgeHolderType::TowerRight, kMarketBadgeAddress, _market->isMarketActiveRx().AsObservable(),
                  kMarketBadgePriority);
}

// The flag is lowered first: a coroutine that still manages to lock the token then sees false and
// leaves. The subscriptions go next, since their handlers capture `this`.
BlackFridayPromotionService::~BlackFridayPromotionService() {
    *_alive = false;
    _runSubscriptions.Clear();
    _lifetime.Clear();
    _gate.Clear();
}

// Narrows the base service's save reasons to two: GrantReward for changes tied to rewards or
// stamps, None for the rest.
void BlackFridayPromotionService::SaveRecord(bool isGrantReward) {
    _loaded = true;
    CalendarPromotionService::SaveRecord(isGrantReward ? Core::ESaveLoadReason::GrantReward : Core::ESaveLoadReason::None);
}

// Cuts the time of day by dropping the remainder of a whole day: 2.75 days' worth of ticks becomes
// 2 days, that is midnight of the same date.
Core::DateTime BlackFridayPromotionService::UtcDate(Core::DateTime time) {
    return Core::DateTime::Utc(time.ticks - time.ticks % kTicksPerDay);
}

// The size is part of the id, so each card size has a container of its own: size 3 gives
// "black_friday_stamp_card_grand_prize_3".
std::string BlackFridayPromotionService::GrandPrizeContainerId(int cardSize) {
    return fmt::format("black_friday_stamp_card_grand_prize_{0}", cardSize);
}

bool BlackFridayPromotionService::IsRunGoing() const {
    return PromotionCalendarGate::IsRunning(_save.isActive, _save.finishDate, Core::ServerTime::UtcNow());
}

// Counts calendar dates, not spans of 24 hours: a sale opened at 18:00 is on day 2 at 01:00 the
// next morning, seven hours in. The day before the sale gives 0, and earlier dates go negative.
int BlackFridayPromotionService::saleDay() const {
    const int64_t days = (UtcDate(Core::ServerTime::UtcNow()).ticks - UtcDate(_save.saleStartDate).ticks) / kTicksPerDay;
    return static_cast<int>(days) + 1;
}

// Days before the sale are all reported as 0.
int BlackFridayPromotionService::analyticsDay() const { return std::max(0, saleDay()); }

// Missing services count as level 0 and no purchases. With the default balance, a level 10 player
// in the sale phase gets 1.2 at 5 purchases and 1.4 at 6, as the payer limit itself does not make
// a payer.
float BlackFridayPromotionService::GetChorePriceMultiplier() {
    const auto& balance = _balance->data();
    const BlackFridayGeneralBalanceData* general = balance && balance->general ? &*balance->general : nullptr;
    const int level = _d.playerProgress ? _d.playerProgress->playerLevelRx().Value() : 0;
    const int purchases = _d.purchases ? _d.purchases->purchasesCount() : 0;
    return BlackFridayChorePrice::Multiplier(general, _isRunActiveRx.Value(), _isSaleActiveRx.Value(), level, purchases);
}

// ---- The run on the calendar ----

void BlackFridayPromotionService::TryActivate(const Flow::Calendar::CalendarEventData* run) {
    // The decision sits in a method of its own so that none of its early returns can skip the
    // resume below.
    TryActivateRun(run);
    // An offer started in a run goes on to its own end, whatever the judge decided.
    _samePrice->ResumeSamePrice();
}

// Compares the calendar's run with the saved one. The same event resumes, another event ends the
// saved run and begins anew, and no run just ends it. It can be called repeatedly; the wait for a
// level left by an earlier call is dropped first.
void BlackFridayPromotionService::TryActivateRun(const Flow::Calendar::CalendarEventData* run) {
    _gate.Clear();
    // A run flagged isCheatRun goes before the calendar while it lasts: neither another run nor a
    // null one ends it, and the balance and gate checks below are not reached.
    if (_save.isCheatRun && IsRunGoing()) {
        if (!_isSaleActiveRx.Value()) Run();
        return;
    }
    // Without a valid balance nothing is decided, and a saved run keeps its record untouched.
    if (!_balance->data()) return;
    // Done before the enabled and level checks, so that those early returns do not leave the saved
    // card's prize container undefined.
    DefineGrandPrizeContainer();
    if (!_gate.IsEnabled()) return;
    const int level = _d.playerProgress ? _d.playerProgress->playerLevelRx().Value() : 0;
    // The level is checked only when there is a progress service; without one the 0 read above
    // would hold back the run. A held run comes back through TryActivate, so all checks are made
    // again.
    if (_d.playerProgress && level < _gate.minLevel()) {
        // Only a handed-in run waits for the level; without one there is nothing to hold.
        if (run) _gate.PassesLevel(run, [this](const Flow::Calendar::CalendarEventData* held) { TryActivate(held); });
        return;
    }
    // Example: with event A saved as active, a run B ends A and then begins B, while a null run
    // ends A and begins nothing.
    if (!run || !_save.eventId || run->eventId != *_save.eventId) {
        if (_save.isActive) ConcludeRun();
        if (run) Begin(*run);
        return;
    }
    // The event id stays in the record after a run ends, so a calendar that still offers the same
    // event does not start it a second time.
    if (!_save.isActive) return;
    // The calendar's end date replaces the saved one before the check, so a run whose end was
    // moved into the past concludes at once.
    _save.finishDate = run->endDate;
    if (!IsRunGoing()) {
        ConcludeRun();
        return;
    }
    // The sale flag is false before the sale opens too. A repeated call in that phase goes through
    // Run again, which replaces the earlier subscription and restarts the start timer.
    if (!_isSaleActiveRx.Value()) Run();
}

void BlackFridayPromotionService::Begin(const Flow::Calendar::CalendarEventData& run) {
    if (run.configId != CONFIG_ID) {
        PromotionCalendarGate::ReportUnknownConfig("BlackFriday", run, "sale");
        return;
    }
    const Core::DateTime now = Core::ServerTime::UtcNow();
    // The start belongs to the run and the end does not: a call at exactly endDate begins nothing.
    if (now.ticks < run.startDate.ticks || now.ticks >= run.endDate.ticks) return;
    const auto& balance = _balance->data();
    // The offset is added in whole days to the run's start, keeping its time of day: a start at
    // 10:00 with an offset of 3 opens the sale at 10:00 three days later. Without a general
    // section the sale opens with the run.
    const int offsetDays = balance && balance->general ? balance->general->saleStartDayOffset : 0;
    const Core::DateTime saleStart = Core::DateTime::Utc(run.startDate.ticks + offsetDays * kTicksPerDay);
    Activate(run.eventId, run.startDate, saleStart, run.endDate, false);
}

// Resets the progress of the previous run before saving, so a new per-run field must be reset here
// as well or it carries over. A cardSize of 0 makes StartStampCard pick a card again.
void BlackFridayPromotionService::Activate(const std::string& eventId, Core::DateTime runStartDate,
                                           Core::DateTime saleStartDate, Core::DateTime finishDate, bool isCheat) {
    _save.eventId = eventId;
    _save.runStartDate = runStartDate;
    _save.saleStartDate = saleStartDate;
    _save.finishDate = finishDate;
    _save.isActive = true;
    _save.isCheatRun = isCheat;
    _save.isPresentationShown = false;
    _save.isActivationReported = false;
    _save.cardSize = 0;
    _save.stampsCollected = 0;
    _save.isGrandPrizeGranted = false;
    _save.lastAutoOpenUtcDay = {};
    _save.pendingStampShow = false;
    _save.marketDay = {};
    _save.marketBought.reset();
    _save.lastMarketAutoOpenUtcDay = {};
    _save.samePriceFinishDate = {};
    _save.samePriceActivationIndex = -1;
    _save.samePriceStep = 0;
    _save.isSamePriceShown = false;
    // An offer may outlast the run it started in, so the new run has to end it explicitly.
    _samePrice->EndSamePrice();
    SaveRecord();
    Run();
}

// Serves both a new run and one resumed from the save. Clearing the subscriptions first keeps a
// repeated call from leaving two handlers on the same timer.
void BlackFridayPromotionService::Run() {
    // Raised before the sale opens, because the chore price already goes up in the phase between
    // the run's start and the sale.
    _isRunActiveRx.SetValue(true);
    _runSubscriptions.Clear();
    const Core::DateTime now = Core::ServerTime::UtcNow();
    if (now.ticks >= _save.saleStartDate.ticks) {
        StartSale();
        return;
    }
    _saleStartTimer->onTimerEndRx()
        .Subscribe([this](const rx::Unit&) {
            // By the time the timer ends the run may be over or the sale already open; either way
            // there is nothing to start.
            if (_isRunActiveRx.Value() && !_isSaleActiveRx.Value()) StartSale();
        })
        .AddTo(_runSubscriptions);
    _saleStartTimer->Start(_save.saleStartDate - now);
}

// Subscribes first, then raises the sale flag, then starts the parts that read it. The
// subscriptions belong to the run, and ConcludeRun or the next Run drops them.
void BlackFridayPromotionService::StartSale() {
    _saleTimer->onTimerEndRx()
        .Subscribe([this](const rx::Unit&) {
            if (_isRunActiveRx.Value()) ConcludeRun();
        })
        .AddTo(_runSubscriptions);
    // Started before the activation message below, which reports the timer's remaining seconds.
    _saleTimer->Start(_save.saleStartDate, _save.finishDate);
    if (_d.purchases)
        _d.purchases->onAnyPurchaseSucceeded()
            .Subscribe([this](const std::string& sku) { HandlePurchase(sku); })
            .AddTo(_runSubscriptions);
    // One daily reset serves both parts: the market moves to its new day, and the offer checks
    // whether an activation is due, as these open by day offset.
    _market->marketResetTimer()
        .onTimerEndRx()
        .Subscribe([this](const rx::Unit&) {
            _market->RefreshMarketDay();
            _samePrice->CheckSamePriceActivation();
        })
        .AddTo(_runSubscriptions);
    // Must come before StartStampCard, since PublishStampCardState shows the card as active only
    // while this flag is true.
    _isSaleActiveRx.SetValue(true);
    StartStampCard();
    _market->RefreshMarketDay();
    _market->SetActive(_balance->data().has_value());
    // The flag is saved before the message goes out, so a run resumed later does not report its
    // activation again.
    if (!_save.isActivationReported) {
        _save.isActivationReported = true;
        SaveRecord();
        rx::MessageBroker& broker = *_d.broker;
        broker.Publish(SpecialEventActivatedAnalyticMessage(FEATURE_NAME, CONFIG_ID,
                                                            Core::TotalSeconds(_saleTimer->leftTimeRx().Value())));
    }
    if (!_save.isPresentationShown) ShowPresentationWindowEnqueue("auto");
    // A card filled in an earlier session may still owe its prize. An "auto" opening refuses a
    // completed card, so such a card, or a stamp not yet shown, is opened as "purchase". Example:
    // 3 stamps of 3 with the prize unclaimed open the window even if it already opened today.
    const bool isPrizeDue = isStampCardCompleted() && !_save.isGrandPrizeGranted;
    ShowStampCardWindowEnqueue(_save.pendingStampShow || isPrizeDue ? "purchase" : "auto");
    ShowMarketWindowEnqueue("auto");
    _samePrice->CheckSamePriceActivation();
}

// Lowers the run flag first, so a timer handler that checks it cannot conclude twice. The
// same-price offer is left running, as it has an end of its own.
void BlackFridayPromotionService::ConcludeRun() {
    _isRunActiveRx.SetValue(false);
    _save.isActive = false;
    _isSaleActiveRx.SetValue(false);
    PublishStampCardState();
    // A card filled but not yet settled through its window still pays its prize at the end of the
    // run.
    if (auto promise = ClaimGrandPrize()) promise->Grant(true);
    // Dropped before the timers stop, so that nothing they emit while stopping reaches this run's
    // handlers.
    _runSubscriptions.Clear();
    _saleStartTimer->Stop(false);
    _saleTimer->Stop(false);
    _market->Stop();
}

// ---- Windows ----

void BlackFridayPromotionService::MarkPresentationShown() {
    _save.isPresentationShown = true;
    SaveRecord();
}

// Both callbacks are stored and run later, perhaps after this object is gone, so they must not use
// `this` without checking the token. Without an orchestrator nothing is queued.
void BlackFridayPromotionService::EnqueueWindow(std::function<task::Task<void>()> open,
                                                std::function<task::Task<void>()> settle) {
    if (!_d.orchestrator) return;
    _d.orchestrator->EnqueueEvent(Flow::Events::EGameEventType::Window, std::move(open), -1, std::nullopt, std::nullopt,
                                  false, std::move(settle));
}

void BlackFridayPromotionService::ShowPresentationWindowEnqueue(std::string openSource) {
    std::weak_ptr<bool> alive = _alive;
    // The closing wait gets its own pointer to the window service, so it needs nothing from this
    // object.
    auto windows = _d.windows;
    EnqueueWindow([alive, this, openSource] { return OpenPresentationWindow(alive, this, openSource); },
                  [windows] { return WaitWindowClosed(windows, Core::WindowKey<BlackFridayPresentationWindowData>()); });
}

void BlackFridayPromotionService::ShowMarketWindowEnqueue(std::string openSource) {
    std::weak_ptr<bool> alive = _alive;
    auto windows = _d.windows;
    EnqueueWindow(
        [alive, this, openSource]() -> task::Task<void> {
            if (!alive.lock()) return task::CompletedTask();
            return _market->OpenMarketWindow(openSource);
        },
        [windows] { return WaitWindowClosed(windows, Core::WindowKey<BlackFridayMarketWindowData>()); });
}

void BlackFridayPromotionService::ShowSamePriceWindowEnqueue(std::string openSource) {
    std::weak_ptr<bool> alive = _alive;
    auto windows = _d.windows;
    EnqueueWindow(
        [alive, this, openSource]() -> task::Task<void> {
            if (!alive.lock()) return task::CompletedTask();
            return _samePrice->OpenSamePriceWindow(openSource);
        },
        [windows] { return WaitWindowClosed(windows, Core::WindowKey<BlackFridaySamePriceWindowData>()); });
}

// Unlike the other windows, this one needs the service after closing too, to clear the pending
// flag and claim the prize; hence its own settle step.
void BlackFridayPromotionService::ShowStampCardWindowEnqueue(std::string openSource) {
    std::weak_ptr<bool> alive = _alive;
    EnqueueWindow([alive, this, openSource] { return OpenStampCardWindow(alive, this, openSource); },
                  [alive, this] { return SettleStampCardWindow(alive, this); });
}

task::Task<void> BlackFridayPromotionService::OpenPresentationWindow(std::weak_ptr<bool> alive,
                                                                     BlackFridayPromotionService* self,
                                                                     std::string openSource) {
    // The window service is copied out within the block below, so that the `_alive` token is not
    // held across the await and the window call no longer depends on `self`.
    std::shared_ptr<Core::IWindowService> windows;
    {
        auto token = alive.lock();
        if (!token || !*token || !self->_d.windows || !self->_isSaleActiveRx.Value()) co_return;
        // Tested on opening rather than on queueing, because the presentation may have been shown
        // while the request waited. Other sources open it again.
        if (openSource == "auto" && self->_save.isPresentationShown) co_return;
        windows = self->_d.windows;
    }
    co_await windows->OpenFor(BlackFridayPresentationWindowData{}, std::move(openSource));
}

task::Task<void> BlackFridayPromotionService::OpenStampCardWindow(std::weak_ptr<bool> alive, BlackFridayPromotionService* self,
                                                                  std::string openSource) {
    std::shared_ptr<Core::IWindowService> windows;
    {
        auto token = alive.lock();
        if (!token || !*token || !self->_d.windows) co_return;
        if (!self->_isSaleActiveRx.Value() || self->_save.cardSize == 0) co_return;
        // An automatic opening happens at most once per UTC date and not for a full card; a
        // "purchase" opening skips both limits. One at 23:50 does not block another at 00:10.
        if (openSource == "auto") {
            const Core::DateTime today = UtcDate(Core::ServerTime::UtcNow());
            if (self->isStampCardCompleted() || UtcDate(self->_save.lastAutoOpenUtcDay) == today) co_return;
            // Saved before the window opens, so the day counts as used even if the opening then
            // fails.
            self->_save.lastAutoOpenUtcDay = today;
            self->SaveRecord();
        }
        windows = self->_d.windows;
    }
    co_await windows->OpenFor(BlackFridayStampCardWindowData{}, std::move(openSource));
}

task::Task<void> BlackFridayPromotionService::WaitWindowClosed(std::shared_ptr<Core::IWindowService> windows,
                                                               std::type_index windowType) {
    // An opening may have been declined, for example on a second "auto" the same day. Then no
    // window is listed and the wait ends at once instead of holding up the queue.
    if (!windows || !windows->openWindowsRx().Contains(windowType)) co_return;
    co_await windows->WaitUntilWindowClose(windowType);
}

task::Task<void> BlackFridayPromotionService::SettleStampCardWindow(std::weak_ptr<bool> alive,
                                                                    BlackFridayPromotionService* self) {
    std::shared_ptr<Core::IWindowService> windows;
    // With the service gone the pointer stays null, and the wait below returns at once.
    if (auto token = alive.lock(); token && *token) windows = self->_d.windows;
    co_await WaitWindowClosed(windows, Core::WindowKey<BlackFridayStampCardWindowData>());
    std::shared_ptr<Rewards::IRewardPromise> promise;
    {
        // The token is locked again because the service may have been destroyed while the window
        // was open.
        auto token = alive.lock();
        if (!token || !*token) co_return;
        // Cleared only after the window has closed: if the game quits while it is open, the next
        // StartSale shows the stamp again.
        if (self->_save.pendingStampShow) {
            self->_save.pendingStampShow = false;
            self->SaveRecord();
        }
        promise = self->ClaimGrandPrize();
    }
    if (!promise) co_return;
    // The promise was claimed and saved inside the block above; granting and waiting use only the
    // promise, so `self` may disappear meanwhile.
    promise->Grant(false);
    co_await promise->WaitUntilComplete();
}

// The nested request is queued with an opening callback alone, so closing and prize are chained
// here to keep the request open until both are done.
task::Task<void> BlackFridayPromotionService::OpenStampCardAfterPurchase(std::weak_ptr<bool> alive,
                                                                         BlackFridayPromotionService* self) {
    co_await OpenStampCardWindow(alive, self, "purchase");
    co_await SettleStampCardWindow(alive, self);
}

// ---- The stamp card ----

bool BlackFridayPromotionService::isStampCardCompleted() const {
    // The size test matters before a card is chosen: 0 stamps of 0 would otherwise count as
    // complete.
    return _save.cardSize >= 1 && _save.stampsCollected >= _save.cardSize;
}

// The size is chosen once per run and then kept, so purchases made during the sale do not change
// the card. With the default limit, 10 earlier purchases give the 3-stamp card and 11 the 6-stamp
// one.
void BlackFridayPromotionService::StartStampCard() {
    const auto& balance = _balance->data();
    if (_save.cardSize == 0 && balance && balance->stampCard) {
        const int purchases = _d.purchases ? _d.purchases->purchasesCount() : 0;
        _save.cardSize = purchases > balance->stampCard->bigCardMinPurchases ? BlackFridayBalance::STAMP_CARD_SIZES[1]
                                                                              : BlackFridayBalance::STAMP_CARD_SIZES[0];
        SaveRecord();
        rx::MessageBroker& broker = *_d.broker;
        broker.Publish(BlackFridayActivatedAnalyticMessage(_save.cardSize, analyticsDay()));
    }
    PublishStampCardState();
}

// Call after each change to the stamps, the card size or the sale flag. A full card counts as
// inactive, which removes its badge and stops further stamps.
void BlackFridayPromotionService::PublishStampCardState() {
    _stampsCollectedRx.SetValue(_save.stampsCollected);
    _isStampCardActiveRx.SetValue(_isSaleActiveRx.Value() && _save.cardSize >= 1 && _save.stampsCollected < _save.cardSize);
}

void BlackFridayPromotionService::HandlePurchase(const std::string& sku) {
    // Keeps the stamps from passing the card's size: on a card of 3, the third purchase fills it
    // and makes it inactive, and a fourth returns here.
    if (!_isStampCardActiveRx.Value()) return;
    // Saved together with the stamp, so a game closed before the card is shown still shows it when
    // the sale next starts.
    _save.pendingStampShow = true;
    _save.stampsCollected += 1;
    SaveRecord(true);
    PublishStampCardState();
    rx::MessageBroker& broker = *_d.broker;
    broker.Publish(BlackFridayStampReceivedAnalyticMessage(_save.stampsCollected, _save.cardSize, sku,
                                                           isStampCardCompleted(), analyticsDay()));
    Core::DebugExtension::ForgetWithReport(ShowStampCardAfterRewards(_alive, this));
}

// Holds the card back until the purchase's own rewards have been handed out. It gathers reward
// promises for a short while, waits for them up to one deadline, then queues the window as a
// nested event. An early exit leaves pendingStampShow set, so the card is shown at a later sale
// start.
task::Task<void> BlackFridayPromotionService::ShowStampCardAfterRewards(std::weak_ptr<bool> alive,
                                                                        BlackFridayPromotionService* self) {
    using Promise = std::shared_ptr<Rewards::IRewardPromise>;
    // Shared with the stream handlers, which keep adding to it while this coroutine is suspended.
    auto pending = std::make_shared<std::vector<Promise>>();
    // Declared before the capture, so it outlives the subscriptions on its streams.
    std::shared_ptr<Rewards::IRewardService> rewards;
    rx::CompositeDisposable capture;
    platform::FrameLoop* loop = nullptr;
    {
        auto token = alive.lock();
        if (!token || !*token) co_return;
        loop = self->_d.loop;
        rewards = self->_d.rewards;
        if (rewards) {
            rewards->onRewardRegistered().Subscribe([pending](const Promise& p) { pending->push_back(p); }).AddTo(capture);
            rewards->onRewardToGrant().Subscribe([pending](const Promise& p) { pending->push_back(p); }).AddTo(capture);
            rewards->onInnerRewardsToGrant()
                .Subscribe([pending](const Rewards::PromiseList& list) {
                    for (const auto& p : list) pending->push_back(p);
                })
                .AddTo(capture);
        }
    }
    // Gives the purchase time to register its rewards; without this pause the list could still be
    // empty and the card would come up ahead of them.
    co_await task::Delay(Milliseconds(_STAMP_CARD_REWARDS_CAPTURE), task::CancellationToken::None(), task::DelayType::Scaled,
                         loop);
    // One deadline covers all the waits below, so many slow rewards cannot add up their limits.
    const double deadline = LoopTime(loop) + _STAMP_CARD_REWARDS_TIMEOUT;
    while (!pending->empty() && LoopTime(loop) < deadline) {
        // Taken out before the await, because new promises may be pushed meanwhile and move the
        // vector's elements. Those are awaited too, as the loop tests the list again.
        Promise promise = pending->back();
        pending->pop_back();
        if (!promise) continue;
        co_await AwaitAtMost(promise->WaitUntilComplete(), deadline - LoopTime(loop), loop);
    }
    task::Task<void> hold = task::CompletedTask();
    {
        auto token = alive.lock();
        if (!token || !*token) co_return;
        // The hold is read only now, after the rewards, so one set in the meantime is respected.
        hold = self->_stampCardHold;
    }
    co_await AwaitAtMost(hold, deadline - LoopTime(loop), loop);
    // The list is no longer read, so the collecting stops before the card's window and its prize
    // come up.
    capture.Clear();
    auto token = alive.lock();
    if (!token || !*token || !self->_d.orchestrator) co_return;
    std::shared_ptr<Flow::Events::IAwaitableRequest> nested;
    self->_d.orchestrator->EnqueueNestedEvent(
        Flow::Events::EGameEventType::Window,
        [alive, self] { return OpenStampCardAfterPurchase(alive, self); }, nested);
}

// Empty when the balance, the card section or a card of the saved size is missing; callers take
// that as having no prize to define.
std::vector<Rewards::RewardData> BlackFridayPromotionService::GetGrandPrize() {
    const auto& balance = _balance->data();
    if (!balance || !balance->stampCard) return {};
    const auto* card = balance->stampCard->Find(_save.cardSize);
    return card ? card->GetGrandPrize() : std::vector<Rewards::RewardData>{};
}

std::optional<Rewards::RewardData> BlackFridayPromotionService::DefineGrandPrizeContainer() {
    const auto prize = GetGrandPrize();
    if (prize.empty()) return std::nullopt;
    rx::MessageBroker& broker = *_d.broker;
    return Rewards::PredefinedRewardContainers::DefineRewardContainer(GrandPrizeContainerId(_save.cardSize), "Container", prize,
                                                                      broker);
}

// Returns null without a report for a card that is unfinished or already paid. Otherwise it
// registers the prize and saves the claim, and the caller must still call Grant on the promise.
std::shared_ptr<Rewards::IRewardPromise> BlackFridayPromotionService::ClaimGrandPrize() {
    if (_save.cardSize < 1 || _save.stampsCollected < _save.cardSize || _save.isGrandPrizeGranted) return nullptr;
    const auto container = DefineGrandPrizeContainer();
    // The granted flag stays false here, so a later call can try again once the container can be
    // defined.
    if (!container || !_d.rewards) {
        Core::DebugExtension::ReportErrorAsException(fmt::format(
            "[BlackFriday] stamp card of {0}: the grand prize container was not defined, nothing granted", _save.cardSize));
        return nullptr;
    }
    auto promise = _d.rewards->Register(*container);
    // Set only after the registration and saved before the caller grants, so the window's settle
    // step and the end of the run cannot both pay out.
    _save.isGrandPrizeGranted = true;
    SaveRecord(true);
    return promise;
}

} // namespace Orchardy::Scripts::Promotions
