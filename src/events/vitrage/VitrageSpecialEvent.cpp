/*
 * Runs one event at a time from announcement to clean-up, holding its state in a saved record that
 * reactive values and the currency storage mirror. A calendar call passes the gate in TryActivate,
 * waits in Decide for the picture list, and then closes, begins or resumes a run; a new and a
 * resumed run both go through RunVitrageEvent. CompleteEvent takes that set-up down again. The
 * merge screen comes and goes on its own schedule, so order rewards and item removal are tried
 * both on the run's changes and when the screen is bound. Coroutines carry a weak flag next to the
 * raw pointer and test it after a wait before touching the object.
 */
#include "events/vitrage/VitrageSpecialEvent.h"

#include "events/vitrage/VitrageWindowData.h"

#include "analytics/messages/special_event/SpecialEventActivatedAnalyticMessage.h"
#include "analytics/messages/special_event/VitrageBonusTimeActivatedAnalyticMessage.h"
#include "analytics/messages/special_event/VitrageMissionCompletedAnalyticMessage.h"
#include "core/save/ISaveService.h"
#include "data/content/IContentService.h"
#include "core/time/ServerTime.h"
#include "core/time/TimeSpan.h"
#include "core/utils/ProcessRandom.h"
#include "data/remote_config/IRemoteConfigService.h"
#include "flow/events/IGameEventsOrchestrator.h"
#include "merge_field/commands/RemoveItemCommand.h"
#include "merge_field/model/FieldItem.h"
#include "merge_field/model/HexCell.h"
#include "merge_field/model/IReadOnlyMergeFieldState.h"
#include "merge_field/boosters/IFieldItemStorage.h"
#include "merge_field/service/MergeFieldService.h"
#include "merge_field/service/MergeFieldStreams.h"
#include "merge_field/boosters/IItemStorageService.h"
#include "merge_field/boosters/IItemStorageSlotData.h"
#include "orders/IOrdersService.h"
#include "orders/OrderData.h"
#include "orders/rewards/OrderRewards.h"
#include "progress/IPlayerProgressService.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/service/IGrantRewardService.h"
#include "rewards/service/IPendingRewardService.h"
#include "ui/badges/BadgeService.h"
#include "ui/factories/ViewRegistry.h"
#include "core/reporting/DebugExtension.h"
#include "ui/views/TypeNames.h"
#include "ui/views/ViewKey.h"
#include "ui/windows/IWindowService.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/rx/MessageBroker.h"
#include "platform/task/CompletedTasks.h"
#include "platform/task/Waits.h"

#include <fmt/core.h>

#include <algorithm>
#include <stdexcept>
#include <chrono>

namespace Orchardy::Scripts::Events::Vitrage {

namespace Messages = Analytics::AnalyticMessages::SpecialEvent;
using Flow::Calendar::CalendarEventData;
using Rewards::PendingRewardData;

namespace {

// Compared whole with an item's category, but searched for inside pending reward ids, so that ids
// such as VitrageCurrency3 match too.
constexpr const char* kCurrencyCategory = "VitrageCurrency";

// usedPieces() returns a reference, so the empty list it falls back to has to outlive the call.
const std::vector<int32_t>& NoPieces() {
    static const std::vector<int32_t> none;
    return none;
}

} // namespace

// The broker is the one dependency refused when null, which lets Publish use it unchecked; a
// missing random source is replaced by the process-wide one.
VitrageSpecialEvent::VitrageSpecialEvent(Dependencies dependencies) : _d(std::move(dependencies)) {
    if (!_d.broker) throw std::invalid_argument("VitrageSpecialEvent needs the game's message broker");
    if (!_d.random) _d.random = Core::Utils::ProcessRandom();
    // Starts at zero; the saved amounts go in when SetupEventCurrency runs.
    _storage = std::make_shared<VitrageCurrencyStorage>(0, CURRENCY_ID, _d.broker);
    if (_d.badges) {
        // The tower badge stands from the announcement on, the widget only while the run goes.
        auto announcedOrRunning = _isEventActiveRx.AsObservable().CombineLatest(
            _comingSoon.isActiveRx().AsObservable(), [](bool active, bool comingSoon) { return active || comingSoon; });
        _d.badges->Register(UI::EBadgeHolderType::TowerLeft, BADGE_ADDRESS, announcedOrRunning, BADGE_PRIORITY).AddTo(_badges);
        _d.badges->Register(UI::EBadgeHolderType::OrderPanelWidgets, ORDER_WIDGET_ADDRESS, _isEventActiveRx.AsObservable(),
                            BADGE_PRIORITY)
            .AddTo(_badges);
    }
}

VitrageSpecialEvent::~VitrageSpecialEvent() { Dispose(); }

// The destructor calls this as well, so it has to bear a second call. The bonus timer is null
// until SetupBonusTimers first runs, hence its extra test.
void VitrageSpecialEvent::Dispose() {
    _run.DropPending();
    _badges.Clear();
    _eventSubscriptions.Clear();
    _orderServiceSubscriptions.Clear();
    _mergeScreenCollector.Clear();
    _runTimer.Dispose();
    _comingSoon.Dispose();
    if (_bonusTimer && !_bonusTimer->IsDisposed()) _bonusTimer->Dispose();
}

void VitrageSpecialEvent::Save() {
    if (_d.saveService) _d.saveService->Save(*this, Core::ESaveLoadReason::None);
}

void VitrageSpecialEvent::Publish(const auto& message) { _d.broker->Publish(message); }

// Before the first run there is no _progress yet, so the missions are built just to be counted.
size_t VitrageSpecialEvent::missionCount() const {
    if (_progress) return _progress->missions.size();
    return _config.GetProgressData().missions.size();
}

// Negative once the end date has passed.
double VitrageSpecialEvent::timeUntilEventEnd() const {
    return Core::TotalSeconds(_save.vitrageFinishDate - Core::ServerTime::UtcNow());
}

const VitrageConfig* VitrageSpecialEvent::currentVitrageConfig() const {
    if (!_pictures || _pictures->vitrages.empty()) return nullptr;
    const auto count = static_cast<int>(_pictures->vitrages.size());
    // The index may lie past the list, because test runs keep counting up, and % keeps the sign of
    // a negative number. With 3 pictures, 3 gives 0, and -1 gives (-1 + 3) % 3 = 2.
    const int index = ((_currentVitrageIndex.Value() % count) + count) % count;
    return &_pictures->vitrages[static_cast<size_t>(index)];
}

const std::vector<int32_t>& VitrageSpecialEvent::usedPieces() const { return _save.usedPieces ? *_save.usedPieces : NoPieces(); }

void VitrageSpecialEvent::isHowToShown(bool value) {
    _save.isHowToShown = value;
    Save();
}

// ---- Record ----

std::optional<VitrageSaveData> VitrageSpecialEvent::GetSave() {
    // Until SetupEventCurrency has filled the storage it holds zeros, and copying them here would
    // wipe the loaded points.
    if (_isEventCurrencySetup) {
        _save.currentPoints = _storage->amount();
        _save.promisedPoints = _storage->promisedAmount();
    }
    _save.currentMissionIndex = _currentMissionIndex.Value();
    _save.currentVitrageIndex = _currentVitrageIndex.Value();
    return _save;
}

// The save version decides which of the two amounts wins. With 10 current and 14 promised points,
// version 1 loads 14 for both, while version 0 loads 10 for both. The amounts stay in the record
// until a run sets up the currency.
void VitrageSpecialEvent::LoadSave(const VitrageSaveData& save, int saveVersion) {
    _save = save;
    // Currency still flying when the game was saved counts as collected.
    if (saveVersion < 1) _save.promisedPoints = _save.currentPoints;
    else _save.currentPoints = _save.promisedPoints;
    _currentMissionIndex.SetValue(_save.currentMissionIndex);
    _currentVitrageIndex.SetValue(_save.currentVitrageIndex);
}

void VitrageSpecialEvent::LoadDefaults() {
    _save = {};
    _currentMissionIndex.SetValue(0);
    _currentVitrageIndex.SetValue(0);
}

// Empty until a run has been started. A completed run is still returned, so callers that mean a
// run in progress also test isCompleted. Its last flag is set for test runs and for legacy runs
// without an id.
std::optional<Flow::Calendar::SavedRun> VitrageSpecialEvent::savedRun() const {
    if (!_save.isInited) return std::nullopt;
    return Flow::Calendar::SavedRun{_save.eventId, _save.vitrageFinishDate, _save.isCompleted,
                                    _save.isCheatRun || _save.isLegacyRun()};
}

// ---- Activation ----

void VitrageSpecialEvent::DropPending() {
    _run.DropPending();
    _comingSoon.Drop();
}

// Entry point for calendar news, with null for no run. It is also the callback given to the gate
// and to the announcement, so a postponed run goes through every check again. What waited from an
// earlier call is dropped first, so the latest call counts.
void VitrageSpecialEvent::TryActivate(const CalendarEventData* eventData) {
    DropPending();
    const bool isTestRunGoing = _save.isCheatRun && savedRun() && !_save.isCompleted;
    ECalendarRunGate gate = ECalendarRunGate::Open;
    if (!_run.Admit(SWITCH, _d.remoteConfig.get(), _d.playerProgress.get(), isTestRunGoing, eventData,
                    [this](const CalendarEventData* run) { TryActivate(run); }, &gate)) {
        // Of the refusals, only the switch being off ends an unfinished run; after any other one
        // the run is left as it is.
        if (gate == ECalendarRunGate::SwitchedOff && savedRun() && !_save.isCompleted) CloseRun();
        return;
    }
    // Decide may suspend while the pictures load, so it gets its own copy instead of a pointer
    // that belongs to the caller.
    std::optional<CalendarEventData> incoming;
    if (eventData) incoming = *eventData;
    Core::DebugExtension::ForgetWithReport(Decide(this, _alive, std::move(incoming)));
}

// Each failure is thrown with its reason: no service, no asset or an unreadable list. The service
// is taken by value, so the coroutine keeps it alive during the load.
task::Task<VitrageSpecialEventConfig> VitrageSpecialEvent::LoadPictures(std::shared_ptr<Core::IContentService> content) {
    if (!content) throw std::runtime_error("[Vitrage] no content service for the picture list");
    auto load = content->LoadAsync(CONFIG_ADDRESS);
    platform::content::AssetPtr asset = co_await load;
    if (!asset) throw std::runtime_error(fmt::format("[Vitrage] content asset '{}' could not be loaded", CONFIG_ADDRESS));
    std::string problem;
    auto pictures = VitrageSpecialEventConfig::Read(asset->Text(), &problem);
    if (!pictures) throw std::runtime_error(fmt::format("[Vitrage] '{}': {}", CONFIG_ADDRESS, problem));
    co_return std::move(*pictures);
}

// Returns false only if the event was destroyed during the load, and the caller must then leave
// self alone. Without a loader an empty list counts as loaded. A failed load throws and leaves
// _pictures unset, so the next call tries again.
task::Task<bool> VitrageSpecialEvent::EnsurePictures(VitrageSpecialEvent* self, std::weak_ptr<bool> alive) {
    if (self->_pictures) co_return true;
    if (!self->_d.loadPictures) {
        self->_pictures = VitrageSpecialEventConfig{};
        co_return true;
    }
    auto load = self->_d.loadPictures();
    VitrageSpecialEventConfig pictures = co_await load;
    if (alive.expired()) co_return false;
    // Two calls can be loading at once. The first result stays, so pointers handed out by
    // currentVitrageConfig() are not left dangling by the second.
    if (!self->_pictures) self->_pictures = std::move(pictures);
    co_return true;
}

// Reads the record only after the pictures are there, so changes made during the wait are taken
// into account.
task::Task<void> VitrageSpecialEvent::Decide(VitrageSpecialEvent* self, std::weak_ptr<bool> alive,
                                             std::optional<CalendarEventData> eventData) {
    auto ensure = EnsurePictures(self, alive);
    if (!co_await ensure) co_return;
    const CalendarEventData* incoming = eventData ? &*eventData : nullptr;
    // Has to come before savedRun() is called, as it is handed the same id and end date that
    // savedRun() copies out.
    CalendarEventRun::AdoptLegacy(self->_save.isInited, self->_save.eventId, self->_save.vitrageFinishDate, incoming);
    self->_run.Apply(self->savedRun(), incoming, Core::ServerTime::UtcNow(),
                     {.close = [self] { self->CloseRun(); },
                      .begin = [self](const CalendarEventData& run) { self->Begin(run); },
                      .resume = [self](const CalendarEventData* run, bool isDeferred) { self->Resume(run, isDeferred); }});
}

// The picture is looked up before the start date is checked, so a run with an unknown config id is
// not even announced. The first picture with a matching id wins.
void VitrageSpecialEvent::Begin(const CalendarEventData& eventData) {
    int32_t index = -1;
    if (_pictures)
        for (size_t i = 0; i < _pictures->vitrages.size(); ++i)
            if (_pictures->vitrages[i].vitrageId == eventData.configId) {
                index = static_cast<int32_t>(i);
                break;
            }
    // An empty picture list ends up here too, as no id can match.
    if (index < 0) {
        Core::DebugExtension::ReportErrorAsException(
            fmt::format("[Vitrage] {}: unknown configId '{}', the run is not started", eventData.eventId, eventData.configId));
        return;
    }
    // The announcement leads back to TryActivate and not straight to StartRun, so switch, progress
    // and dates are checked anew.
    if (Core::ServerTime::UtcNow().ticks < eventData.startDate.ticks) {
        _comingSoon.Announce(_run, eventData, [this](const CalendarEventData* run) { TryActivate(run); });
        return;
    }
    StartRun(eventData.eventId, index, eventData.endDate, false);
}

// Calendar and test runs both start here. The record has to be complete before RunVitrageEvent,
// which reads the end date, the points and the mission index from it.
void VitrageSpecialEvent::StartRun(const std::string& eventId, int32_t vitrageIndex, Core::DateTime endDate, bool isCheat) {
    _currentVitrageIndex.SetValue(vitrageIndex);
    _save.eventId = eventId;
    _save.vitrageFinishDate = endDate;
    _save.isCheatRun = isCheat;
    // An end in the past means no bonus is running, and it also counts as the start of the pause.
    // Four hours of that pause are thus already over when the run begins.
    _save.bonusTimerEndDate = Core::DateTime::Utc(Core::ServerTime::UtcNow().ticks - 4LL * 3600 * Core::DateTime::kTicksPerSecond);
    _save.promisedPoints = 0;
    _save.currentPoints = 0;
    _save.isInited = true;
    _save.currentMissionIndex = 0;
    _save.isCompleted = false;
    _save.currentPieceIndex = -1;
    _save.usedPieces = std::vector<int32_t>{};
    RunVitrageEvent(true);
    // Needs the cleared piece list and the index -1 from above, or pieces of the previous run
    // would count as taken.
    GetNextRandomPiece();
    Save();
    const VitrageConfig* picture = currentVitrageConfig();
    Publish(Messages::SpecialEventActivatedAnalyticMessage(FEATURE_NAME, picture ? picture->vitrageId : std::string(),
                                                           timeUntilEventEnd()));
}

// Sets up what a going run needs, for a new run as well as a resumed one; only a new one opens its
// window by itself. _progress comes first because the red dot check triggered by currency changes
// reads it.
void VitrageSpecialEvent::RunVitrageEvent(bool withAutoOpen) {
    _progress = _config.GetProgressData();
    _runTimer.Start(_save.vitrageFinishDate - Core::ServerTime::UtcNow());
    SetupBonusTimers();
    SetupEventCurrency();
    _currentMissionIndex.SetValue(_save.currentMissionIndex);
    // Must be true before the next call, which returns without subscribing while the event is
    // inactive.
    _isEventActiveRx.SetValue(true);
    SetupOrderServiceSubscriptions();
    if (withAutoOpen) ShowWindowEnqueue("auto");
}

// A deferred run is kept for HandleRunTimerEnd while the current one goes on. Otherwise the record
// takes over the id and end date from the calendar, or stays unchanged when there is no calendar
// data.
void VitrageSpecialEvent::Resume(const CalendarEventData* eventData, bool isDeferred) {
    if (isDeferred) {
        _run.SetPending(eventData);
    } else if (eventData) {
        _save.eventId = eventData->eventId;
        _save.vitrageFinishDate = eventData->endDate;
        Save();
    }
    // Setting up a run that is already active would add a second currency subscription.
    if (!_isEventActiveRx.Value()) RunVitrageEvent(false);
}

// Without a reward CompleteEvent finishes before it returns, so the waiting run meets a record
// already marked completed and an inactive event.
void VitrageSpecialEvent::HandleRunTimerEnd() {
    Core::DebugExtension::ForgetWithReport(CompleteEvent(false));
    if (auto run = _run.TakePending()) TryActivate(&*run);
}

// The timer is stopped first, so it cannot end the run a second time. The closing is done on
// return, and a new run may be started right after.
void VitrageSpecialEvent::CloseRun() {
    _runTimer.Stop();
    Core::DebugExtension::ForgetWithReport(CompleteEvent(false));
}

void VitrageSpecialEvent::Activate() { Core::DebugExtension::ForgetWithReport(ActivateCheat(this, _alive)); }

// Starts a test run on the picture after the last one, or on picture 0 if no run was ever started.
// With 3 pictures the indexes go 0, 1, 2, 3, and currentVitrageConfig() maps 3 back to picture 0.
task::Task<void> VitrageSpecialEvent::ActivateCheat(VitrageSpecialEvent* self, std::weak_ptr<bool> alive) {
    auto ensure = EnsurePictures(self, alive);
    if (!co_await ensure) co_return;
    if (!self->_pictures || self->_pictures->vitrages.empty()) {
        // A test run needs a picture to show; with none it starts nothing.
        platform::Log::Warning("[Vitrage] the picture list is empty: no test run");
        co_return;
    }
    if (self->savedRun() && !self->_save.isCompleted) self->CloseRun();
    self->DropPending();
    const int32_t index = self->_save.isInited ? self->_currentVitrageIndex.Value() + 1 : 0;
    const Core::DateTime now = Core::ServerTime::UtcNow();
    const Core::DateTime end = CalendarEventRun::CheatRunEnd(now, CHEAT_RUN_DAYS);
    self->StartRun(CalendarEventRun::CheatRunId(FEATURE_NAME, now), index, end, true);
}

// ---- End flow ----

task::Task<void> VitrageSpecialEvent::CompleteEvent(bool withReward) {
    // Marked and saved before anything is granted, so a game closed during the grant loads a
    // completed run. The second flag makes the next bound merge screen remove leftover items.
    _save.isCompleted = true;
    _save.isRemovingExtraItemsRequired = true;
    Save();
    if (withReward && _progress && _d.grantRewards) {
        std::weak_ptr<bool> alive = _alive;
        auto grant = _d.grantRewards->GrantRewards(_progress->GrandPrize, true, std::string("vitrage_chest"), false);
        // Here the event stays active until the grant is done. The lambda captures nothing on
        // purpose: parameters are kept in the coroutine's frame, whereas captures would be gone
        // with the temporary lambda at the first suspension.
        return [](VitrageSpecialEvent* self, std::weak_ptr<bool> alive, task::Task<void> grant) -> task::Task<void> {
            co_await grant;
            if (alive.expired()) co_return;
            self->_eventSubscriptions.Clear();
            self->_orderServiceSubscriptions.Clear();
            self->_isEventActiveRx.SetValue(false);
            self->RemoveExtraCurrency();
        }(this, alive, std::move(grant));
    }
    _eventSubscriptions.Clear();
    _orderServiceSubscriptions.Clear();
    _isEventActiveRx.SetValue(false);
    RemoveExtraCurrency();
    return task::CompletedTask();
}

// ---- Windows ----

bool VitrageSpecialEvent::CanPresent(std::type_index windowType) const {
    // Without a window service nothing can be shown; without a registry there is nothing to check
    // against, and the window is assumed to exist.
    if (!_d.windowService) return false;
    if (!_d.views) return true;
    const auto& entries = _d.views->entries();
    return std::any_of(entries.begin(), entries.end(), [&](const Core::ViewRegistry::Entry& e) {
        return e.family == Core::ViewRegistry::Family::Window && e.key == windowType;
    });
}

// The queue may reach the entry after the event is gone, so it holds the weak flag and its own
// copy of the source.
void VitrageSpecialEvent::ShowWindowEnqueue(const std::string& source) {
    if (!_d.gameEventsOrchestrator) return;
    _d.gameEventsOrchestrator->EnqueueEvent(
        Flow::Events::EGameEventType::Window,
        [self = this, alive = std::weak_ptr<bool>(_alive), source] { return ShowWindowFlow(self, alive, source); }, -1);
}

// The window is chosen when the queue gets here, not when the entry was added. An entry queued
// during the announcement therefore shows the main window if the run has started since.
task::Task<void> VitrageSpecialEvent::ShowWindowFlow(VitrageSpecialEvent* self, std::weak_ptr<bool> alive, std::string source) {
    if (alive.expired()) co_return;
    const bool comingSoon = self->_comingSoon.isActiveRx().Value();
    const std::type_index type = comingSoon ? Core::WindowKey<VitrageComingSoonWindowData>() : Core::WindowKey<VitrageMainWindowData>();
    if (!self->CanPresent(type)) {
        platform::Log::Warning("[Vitrage] no window for {} in this build: its event ends at once", Core::TypeNames::FullName(type));
        co_return;
    }
    std::shared_ptr<Core::WindowData> data;
    if (comingSoon) {
        data = std::make_shared<VitrageComingSoonWindowData>();
    } else {
        self->_storage->SyncBalance();
        data = std::make_shared<VitrageMainWindowData>();
    }
    // self is not used after this line, so the waits below need no test of the flag; the local
    // pointer keeps the service alive through them.
    auto windows = self->_d.windowService;
    auto closed = windows->WaitUntilWindowClose(type);
    auto open = windows->OpenFor(type, std::move(data), source);
    co_await open;
    // If the window did not open, waiting for it to close could hold up the event queue for good.
    if (!windows->openWindowsRx().Contains(type)) co_return;
    co_await closed;
}

// ---- Currency, orders and field items ----

void VitrageSpecialEvent::SetupEventCurrency() {
    // The record fills the storage first; only then does the flag let GetSave copy amounts the
    // other way.
    _storage->Set(_save.currentPoints, _save.promisedPoints);
    _isEventCurrencySetup = true;
    if (_d.currencyService) _d.currencyService->RegisterGenericCurrencyStorage(CURRENCY_ID, _storage);
    // Copies each change of the amount into the record and checks the red dot again. The
    // subscription is cleared when the run ends.
    _storage->amountRx()
        .Subscribe([this](int32_t amount) {
            _save.currentPoints = amount;
            RedDotCheck();
        })
        .AddTo(_eventSubscriptions);
}

// Called when a run starts and when the merge screen is bound, in either order; it does nothing
// useful until both have happened. Old subscriptions are cleared first, so a repeated call does
// not handle new orders twice.
void VitrageSpecialEvent::SetupOrderServiceSubscriptions() {
    if (!_isEventActiveRx.Value() || _save.isCompleted || !_orderService) {
        _orderServiceSubscriptions.Clear();
        return;
    }
    _orderServiceSubscriptions.Clear();
    // ObserveAdd reports later additions only, so orders already present are handled by these
    // loops.
    for (const auto& [id, order] : _orderService->ordersRx()) AddEventCurrencyRewardToOrder(order);
    for (const auto& order : _orderService->externalOrdersRx()) AddEventCurrencyRewardToOrder(order);
    std::weak_ptr<bool> alive = _alive;
    auto onOrder = [this, alive](const std::shared_ptr<Orders::OrderData>& order) {
        if (!alive.expired()) AddEventCurrencyRewardToOrder(order);
    };
    // The run's end clears these with the run's own subscriptions.
    _orderService->ordersRx()
        .ObserveAdd()
        .Subscribe([onOrder](const rx::DictionaryAddEvent<int32_t, std::shared_ptr<Orders::OrderData>>& event) { onOrder(event.value); })
        .AddTo(_orderServiceSubscriptions);
    _orderService->externalOrdersRx()
        .ObserveAdd()
        .Subscribe([onOrder](const rx::CollectionAddEvent<std::shared_ptr<Orders::OrderData>>& event) { onOrder(event.value); })
        .AddTo(_orderServiceSubscriptions);
}

// Null orders are skipped, and an order that already has the reward gets no second one, which
// makes it harmless to walk the same orders again on the next bind.
void VitrageSpecialEvent::AddEventCurrencyRewardToOrder(const std::shared_ptr<Orders::OrderData>& order) {
    if (!order || order->reward().Find<Orders::VitrageCurrencyOrderReward>()) return;
    std::weak_ptr<bool> alive = _alive;
    // The order can outlive the event, so the callback tests the weak flag before it turns the
    // amount into pending rewards.
    auto reward = std::make_shared<Orders::VitrageCurrencyOrderReward>(
        *order, CURRENCY_FACTOR,
        [this, alive](int32_t amount) {
            if (!alive.expired()) AddVitrageCurrencyRewards(amount);
        },
        nullptr);
    reward->group(1);
    order->reward().Add(reward);
}

void VitrageSpecialEvent::AddVitrageCurrencyRewards(int32_t points) {
    if (points <= 0 || !_d.pendingRewards) return;
    _d.pendingRewards->AddRewards(CreateVitrageCurrencyRewards(points, 2));
}

// Splits points into items, where VitrageCurrency n is worth 2^(n-1). Up to minSingles items of
// value 1 come first, then the largest values that fit. For 23 points and 2 singles, 21 remain:
// one of 16, one of 4 and one of 1, and 2 + 16 + 4 + 1 = 23. Zero or negative points give an empty
// list.
std::vector<PendingRewardData> VitrageSpecialEvent::CreateVitrageCurrencyRewards(int32_t totalPoints, int32_t minSingles) {
    std::vector<PendingRewardData> rewards;
    if (totalPoints <= 0) return rewards;
    const int32_t singles = std::min(minSingles, totalPoints);
    if (singles > 0) {
        rewards.emplace_back(Rewards::ERewardType::General, "VitrageCurrency1", singles);
        totalPoints -= singles;
    }
    // Only the top value can occur more than once, since each remainder is smaller than the value
    // just used: 98 gives six of 16 and one of 2. Value 1 may thus appear in a second entry beside
    // the singles.
    for (int n = 5; n >= 1 && totalPoints > 0; --n) {
        const int32_t value = 1 << (n - 1);
        const int32_t count = totalPoints / value;
        if (count < 1) continue;
        rewards.emplace_back(Rewards::ERewardType::General, fmt::format("VitrageCurrency{}", n), count);
        totalPoints %= value;
    }
    return rewards;
}

void VitrageSpecialEvent::AddScore(int vitrageCurrency) { _storage->Add(vitrageCurrency, FEATURE_NAME); }

// Rewards on orders are taken off at once if an order service is bound. Items on the field may
// have to wait: the flag set here stays in the record until TryRemoveExtraItemsFromField gets
// through.
void VitrageSpecialEvent::RemoveExtraCurrency() {
    if (_orderService) {
        for (const auto& [id, order] : _orderService->ordersRx())
            if (order) order->reward().Remove<Orders::VitrageCurrencyOrderReward>();
        for (const auto& order : _orderService->externalOrdersRx())
            if (order) order->reward().Remove<Orders::VitrageCurrencyOrderReward>();
    }
    _save.isRemovingExtraItemsRequired = true;
    TryRemoveExtraItemsFromField();
    Save();
}

// Leaves the flag set when the field service is missing or not initialised yet, so BindMergeScreen
// can try again later. Otherwise it clears the field, the item storage and the pending rewards in
// one pass.
void VitrageSpecialEvent::TryRemoveExtraItemsFromField() {
    if (!_save.isRemovingExtraItemsRequired || !_mergeFieldService || !_mergeFieldService->isInitialised().Value()) return;
    // Removing items needs the mutable state and streams of the concrete service, which the
    // interface held here is cast to.
    if (auto* field = dynamic_cast<MergeField::MergeFieldService*>(_mergeFieldService.get()); field && _mergeFieldState) {
        for (int32_t i = 0; i < _mergeFieldState->cellTotalCount(); ++i) {
            MergeField::HexCell* cell = (*_mergeFieldState)[i];
            if (!cell || !cell->hasItem() || cell->itemReactive()->descriptor().categoryId != kCurrencyCategory) continue;
            auto command = std::make_shared<MergeField::RemoveItemCommand>(field->itemCreator(), field->mutableFieldState(), *cell);
            command->OnExecuted(&field->mutableStreams().cellItemUpdateRx);
            field->AddAndExecute(command, MergeField::MergeFieldService::ERecordTo::Nowhere);
        }
    }
    if (auto* storage = dynamic_cast<MergeField::IFieldItemStorage*>(_itemStorageService.get()))
        for (const auto& slot : storage->slots()) {
            // A null slot is treated like an empty one.
            const auto& stored = slot ? slot->storedItemRx().Value() : std::nullopt;
            if (stored && stored->descriptor.categoryId == kCurrencyCategory) storage->RemoveItem(slot->index());
        }
    if (_d.pendingRewards) {
        // Collected first and removed afterwards, so the list is not changed while the loop walks
        // it.
        std::vector<PendingRewardData> leftovers;
        for (const auto& reward : _d.pendingRewards->mergeFieldPendingRewards())
            if (reward.id.find(kCurrencyCategory) != std::string::npos) leftovers.push_back(reward);
        for (const auto& reward : leftovers) _d.pendingRewards->RemoveReward(reward);
    }
    _save.isRemovingExtraItemsRequired = false;
    Save();
}

// Orders are handled before the field service is checked, so they get their rewards even when that
// service is null. Overdue item removal runs at once if the field is ready, or else when it
// reports that it is.
void VitrageSpecialEvent::BindMergeScreen(std::shared_ptr<const MergeField::IReadOnlyMergeFieldState> fieldState,
                                          std::shared_ptr<MergeField::IMergeFieldService> mergeFieldService,
                                          std::shared_ptr<Orders::IItemStorageService> itemStorageService,
                                          std::shared_ptr<Orders::IOrdersService> ordersService) {
    _mergeFieldState = std::move(fieldState);
    _mergeFieldService = std::move(mergeFieldService);
    _itemStorageService = std::move(itemStorageService);
    _orderService = std::move(ordersService);
    SetupOrderServiceSubscriptions();
    if (!_mergeFieldService) return;
    if (_mergeFieldService->isInitialised().Value()) {
        TryRemoveExtraItemsFromField();
        return;
    }
    _mergeFieldService->isInitialised()
        .Subscribe([this](bool initialised) {
            if (initialised) TryRemoveExtraItemsFromField();
        })
        .AddTo(_mergeScreenCollector);
}

// The subscriptions go before the services they watch. With the pointers null, a run that starts
// or ends in the meantime skips orders and field, and the next bind catches up.
void VitrageSpecialEvent::UnbindMergeScreen() {
    _mergeScreenCollector.Clear();
    _orderServiceSubscriptions.Clear();
    _mergeFieldState.reset();
    _mergeFieldService.reset();
    _itemStorageService.reset();
    _orderService.reset();
}

// ---- Missions, pieces and bonus time ----

int VitrageSpecialEvent::GetNextRandomPiece() {
    // Each mission uses up one piece, and piece n - 1 is kept for last. With 4 missions the first
    // draw is from 0, 1 and 2; if 1 was drawn and used, the next is from 0 and 2; once those three
    // are taken the result is 3, and after that -1.
    const int n = static_cast<int>(missionCount());
    if (!_save.usedPieces) _save.usedPieces = std::vector<int32_t>{};
    int current = _save.currentPieceIndex;
    // Valid values run from -1 for none to n - 1; anything else in the record is treated as none.
    if (current < -1 || current >= n) {
        platform::Log::Warning("[Vitrage] the saved piece {} is not among the picture's {}: treated as none", current, n);
        current = -1;
    }
    std::vector<int32_t> taken = *_save.usedPieces;
    // The current piece counts as taken even before its mission is completed, so a repeated call
    // does not return it again.
    if (std::find(taken.begin(), taken.end(), current) == taken.end()) taken.push_back(current);
    if (static_cast<int>(taken.size()) >= n) return -1;
    if (current == n - 1) {
        _save.currentPieceIndex = -1;
        Save();
        return -1;
    }
    if (static_cast<int>(taken.size()) == n - 1) {
        _save.currentPieceIndex = n - 1;
        Save();
        return n - 1;
    }
    std::vector<int32_t> free;
    // Stops at n - 2 because the last piece takes no part in the draw.
    for (int32_t piece = 0; piece <= n - 2; ++piece)
        if (std::find(taken.begin(), taken.end(), piece) == taken.end()) free.push_back(piece);
    if (free.empty()) return -1;
    _save.currentPieceIndex = free[static_cast<size_t>(_d.random->Range(0, static_cast<int>(free.size())))];
    Save();
    return _save.currentPieceIndex;
}

// Spending, the next mission, the used piece and the save all happen before this returns; only the
// bonus check waits for the grant. An index outside the mission list completes nothing and spends
// nothing.
task::Task<void> VitrageSpecialEvent::CompleteCurrentMission(int usedShardIndex) {
    if (!_progress) return task::CompletedTask();
    const int index = _currentMissionIndex.Value();
    const int n = static_cast<int>(_progress->missions.size());
    if (index < 0 || index >= n) {
        platform::Log::Warning("[Vitrage] the saved mission {} is not among the {} missions: nothing completed", index, n);
        return task::CompletedTask();
    }
    const VitrageMissionData& mission = _progress->missions[static_cast<size_t>(index)];
    // Read before the grant, since this completion may itself start a bonus time, which must not
    // count for its own rewards.
    const bool withBonus = _bonusTimer && _bonusTimer->isRunningRx().Value();
    // A copy, so adding the bonus does not change the mission's own list.
    std::vector<PendingRewardData> rewards = mission.rewards;
    if (withBonus) rewards.insert(rewards.end(), mission.bonusRewards.begin(), mission.bonusRewards.end());
    _storage->TrySpend(mission.targetPoints, FEATURE_NAME);
    // The last mission has no successor, so the index stays there: with 5 missions it never goes
    // above 4.
    if (index < n - 1) _currentMissionIndex.SetValue(index + 1);
    task::Task<void> grant = _d.grantRewards ? _d.grantRewards->GrantRewards(rewards, true, std::nullopt, false) : task::CompletedTask();
    if (!_save.usedPieces) _save.usedPieces = std::vector<int32_t>{};
    _save.usedPieces->push_back(usedShardIndex);
    // Reports the mission just completed; _currentMissionIndex may already point to the next one.
    Publish(Messages::VitrageMissionCompletedAnalyticMessage(index, withBonus, timeUntilEventEnd()));
    RedDotCheck();
    Save();
    // By now the current index is the mission the bonus would serve, and it is read after the wait
    // for that reason.
    return [](VitrageSpecialEvent* self, std::weak_ptr<bool> alive, task::Task<void> grant) -> task::Task<void> {
        co_await grant;
        if (alive.expired()) co_return;
        self->TryActivateBonusTimer(self->_currentMissionIndex.Value());
    }(this, _alive, std::move(grant));
}

// Starts a bonus only if none is running and more than the pause has passed since the last one
// ended; exactly the pause is not yet enough. With a pause of 2 hours, an end at 12:00 would hold
// the next bonus back through 14:00.
void VitrageSpecialEvent::TryActivateBonusTimer(int missionIndex) {
    const Core::DateTime now = Core::ServerTime::UtcNow();
    if (now.ticks <= _save.bonusTimerEndDate.ticks) return;
    if (now - _save.bonusTimerEndDate <= std::chrono::hours(BONUS_PAUSE_HOURS)) return;
    _save.bonusTimerEndDate = now + std::chrono::minutes(BONUS_MINUTES);
    SetupBonusTimers();
    Save();
    Publish(Messages::VitrageBonusTimeActivatedAnalyticMessage(missionIndex, timeUntilEventEnd()));
}

// Starts the timer for what is left, so a bonus survives a restart: with an end at 12:30, resuming
// at 12:10 gives 20 minutes. An end in the past starts nothing, and a running timer is not
// touched.
void VitrageSpecialEvent::SetupBonusTimers() {
    if (!_bonusTimer) _bonusTimer = std::make_unique<Core::TimerV2>(_d.loop);
    const Core::DateTime now = Core::ServerTime::UtcNow();
    if (_bonusTimer->isRunningRx().Value() || _save.bonusTimerEndDate.ticks <= now.ticks) return;
    _bonusTimer->Start(_save.bonusTimerEndDate - now);
}

// Skips the pause check, and counts the minutes from now, not from the saved end.
void VitrageSpecialEvent::ActivateBonusTimerFromCheat(int minutesToAdd) {
    _save.bonusTimerEndDate = Core::ServerTime::UtcNow() + std::chrono::minutes(minutesToAdd);
    SetupBonusTimers();
    Save();
}

// Shows whether the collected currency covers the current mission; promised currency does not
// count. At a cost of 20 the dot is off with 19 and on with 20. Without missions or with an index
// out of range it is off.
void VitrageSpecialEvent::RedDotCheck() {
    const int index = _currentMissionIndex.Value();
    if (!_progress || index < 0 || index >= static_cast<int>(_progress->missions.size())) {
        _isRedDotActiveRx.SetValue(false);
        return;
    }
    _isRedDotActiveRx.SetValue(_storage->amount() >= _progress->missions[static_cast<size_t>(index)].targetPoints);
}

} // namespace Orchardy::Scripts::Events::Vitrage
