/*
 * Runs one season of the pass from its start to its payout. A calendar run enters through
 * TryActivate, which waits for static data and then begins, resumes or closes the season. While it
 * is active, coin, order and merge streams feed ReportProgress; finished tasks wait as pending
 * until they are paid out as points, and points raise the level that opens rewards for claiming.
 * When the season ends, RunEndFlow shows the closing windows, grants what is owed and settles the
 * record. The reactive values mirror _save, so a change has to update both before it is saved.
 */
#include "events/season_pass/SeasonPassSpecialEvent.h"

#include "events/season_pass/SeasonPassWindowData.h"

#include "analytics/messages/special_event/SeasonPassEndedAnalyticMessage.h"
#include "analytics/messages/special_event/SeasonPassLevelCompletedAnalyticMessage.h"
#include "analytics/messages/special_event/SeasonPassPurchasedAnalyticMessage.h"
#include "analytics/messages/special_event/SeasonPassRewardClaimedAnalyticMessage.h"
#include "analytics/messages/special_event/SeasonPassTaskCompletedAnalyticMessage.h"
#include "analytics/messages/special_event/SpecialEventActivatedAnalyticMessage.h"
#include "core/loading/ILoading.h"
#include "core/save/ISaveService.h"
#include "core/time/ServerTime.h"
#include "core/time/TimeSpan.h"
#include "data/remote_config/IRemoteConfigService.h"
#include "flow/events/IGameEventsOrchestrator.h"
#include "merge_field/service/MergeFieldService.h"
#include "orders/IOrdersService.h"
#include "progress/IPlayerProgressService.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/ICurrencyStorage.h"
#include "rewards/service/IRewardPromise.h"
#include "rewards/service/IRewardService.h"
#include "rewards/service/PredefinedRewardContainers.h"
#include "rewards/service/RewardPromise.h"
#include "shop/purchases/IPurchaseService.h"
#include "shop/purchases/PurchaseAnalyticData.h"
#include "story/service/IStoryService.h"
#include "ui/badges/BadgeService.h"
#include "ui/factories/ViewRegistry.h"
#include "core/reporting/DebugExtension.h"
#include "ui/toasts/IToastService.h"
#include "ui/views/TypeNames.h"
#include "ui/views/ViewKey.h"
#include "ui/windows/IWindowService.h"

#include "platform/core/Log.h"
#include "platform/rx/MessageBroker.h"
#include "platform/task/Waits.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>

namespace Orchardy::Scripts::Events::SeasonPass {

namespace Messages = Analytics::AnalyticMessages::SpecialEvent;
using Flow::Calendar::CalendarEventData;

namespace {

// The purchase service keeps its handlers for good; this one stops answering
// once the season pass is gone.
class DeliveryForwarder final : public Shop::IRealMoneyDeliveryHandler {
public:
    DeliveryForwarder(std::weak_ptr<bool> alive, SeasonPassBalance* balance) : _alive(std::move(alive)), _balance(balance) {}
    // The weak pointer is tested first, because _balance is a raw pointer into the season pass and
    // dangles once that is destroyed.
    bool OwnsSku(const std::string& sku) override { return !_alive.expired() && _balance->OwnsSku(sku); }
    bool GrantLateDelivery(const std::string& sku) override { return !_alive.expired() && _balance->GrantLateDelivery(sku); }

private:
    std::weak_ptr<bool> _alive;
    SeasonPassBalance* _balance;
};

// Two 64-bit draws printed as 16 hex digits each, so each end grant gets a container id of its
// own. The generator is static, so it is seeded once per process.
std::string NewContainerId() {
    static std::mt19937_64 random{std::random_device{}()};
    return fmt::format("SeasonPassEndRewards_{:016x}{:016x}", random(), random());
}

bool Contains(const std::vector<int32_t>& list, int value) { return std::find(list.begin(), list.end(), value) != list.end(); }

// The character is taken as unsigned because tolower is undefined for negative values other than
// EOF.
std::string Lower(const char* text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

} // namespace

// The broker is the one dependency refused when null here, as Publish uses it without a check; the
// purchase service and the badges are tested before use. The balance gets a callback to
// HandleLateDelivery, which is how a late purchase finds its way from the SKU owner back to the
// season.
SeasonPassSpecialEvent::SeasonPassSpecialEvent(Dependencies dependencies)
    : _d(std::move(dependencies)),
      _balance(_d.remoteConfig, [this](const SeasonPassOfferBalanceData& offer) { return HandleLateDelivery(offer); }),
      _dailyTimer(_d.loop) {
    if (!_d.broker) throw std::invalid_argument("SeasonPassSpecialEvent needs the game's message broker");
    _dailyTimerEnd = _dailyTimer.onTimerEndRx().Subscribe([this](const rx::Unit&) {
        // A signal that arrives after the season has ended finds the flag cleared and does
        // nothing; otherwise the handler would arm the timer again for a finished season.
        if (!_isDailyTimerArmed) return;
        _isDailyTimerArmed = false;
        if (!isSeasonActive()) return;
        RefreshDailyTasks(Core::ServerTime::UtcNow());
        SetupDailyTimer();
    });
    // Registered through a forwarder that holds only a weak reference to _alive, so the
    // registration does not keep the season pass alive.
    _deliveryHandler = std::make_shared<DeliveryForwarder>(_alive, &_balance);
    if (_d.purchaseService) _d.purchaseService->RegisterDeliveryHandler(_deliveryHandler);
    if (_d.badges) {
        _d.badges->Register(UI::EBadgeHolderType::TowerLeft, BADGE_ADDRESS, _isEventActiveRx.AsObservable(), BADGE_PRIORITY)
            .AddTo(_badges);
        _d.badges->Register(UI::EBadgeHolderType::OrderPanelWidgets, WIDGET_ADDRESS, _isEventActiveRx.AsObservable(),
                            WIDGET_PRIORITY)
            .AddTo(_badges);
    }
}

SeasonPassSpecialEvent::~SeasonPassSpecialEvent() { Dispose(); }

// Drops the pending run and the subscriptions whose callbacks hold a raw this. The daily timer is
// tested first, so a second call, such as the destructor's after an explicit one, does not dispose
// it again.
void SeasonPassSpecialEvent::Dispose() {
    _run.DropPending();
    _badges.Clear();
    _taskSubscriptions.Clear();
    _mergeScreenSubscriptions.Clear();
    _runTimer.Dispose();
    _dailyTimerEnd.Dispose();
    if (!_dailyTimer.IsDisposed()) _dailyTimer.Dispose();
}

void SeasonPassSpecialEvent::Save() {
    if (_d.saveService) _d.saveService->Save(*this, Core::ESaveLoadReason::None);
}

void SeasonPassSpecialEvent::Publish(const auto& message) {
    _d.broker->Publish(message);
}

// ---- Record ----

void SeasonPassSpecialEvent::LoadSave(const SeasonPassSaveData& save, int) {
    _save = save;
    // Older versions counted seasons; one whose end flow had run is settled.
    if (_save.isLegacyRun() && _save.seasonId == _save.endFlowSeasonId) _save.isSettled = true;
    // Mirrors the record into the reactive values. The level is left out, because it follows from
    // the balance and is worked out when the run resumes or closes.
    _stateRx.SetValue(_save.state);
    _pointsRx.SetValue(_save.points);
    _pendingTasksCountRx.SetValue(static_cast<int>(_save.pendingTasks.size()));
    _isLoaded = true;
}

void SeasonPassSpecialEvent::LoadDefaults() {
    _save = {};
    _stateRx.SetValue(ESeasonPassState::Free);
    _pointsRx.SetValue(0);
    _pendingTasksCountRx.SetValue(0);
    _isLoaded = true;
}

// Gives the calendar logic its view of the record, or nothing when no run was ever started. The
// last value is true for a cheat run and also for a legacy run, which has no event id to match
// against the calendar.
std::optional<Flow::Calendar::SavedRun> SeasonPassSpecialEvent::savedRun() const {
    if (!_save.isInited) return std::nullopt;
    return Flow::Calendar::SavedRun{_save.eventId, _save.seasonFinishDate, _save.isSettled,
                                    _save.isCheatRun || _save.isLegacyRun()};
}

double SeasonPassSpecialEvent::timeUntilSeasonEnd() const {
    return Core::TotalSeconds(_save.seasonFinishDate - Core::ServerTime::UtcNow());
}

// Whole days, rounded down and never negative: 1.9 days left gives 1, and a season already over
// gives 0.
int SeasonPassSpecialEvent::daysLeftInSeason() const {
    return std::max(0, static_cast<int>(Core::TotalDays(_save.seasonFinishDate - Core::ServerTime::UtcNow())));
}

// ---- Activation ----

void SeasonPassSpecialEvent::TryActivate(const CalendarEventData* eventData) {
    // A run held back by an earlier call is dropped first, so just the newest decision can start
    // one later.
    _run.DropPending();
    // Without an accepted balance the pass stays off: nothing is started, resumed or closed.
    if (!_balance.data()) return;
    const bool isTestRunGoing = _save.isInited && _save.isCheatRun && !_save.isSettled;
    // When Admit refuses, this call ends here; the callback passed to it enters TryActivate again
    // from the top, so the balance and the test run are checked anew.
    if (!_run.Admit(SWITCH, _d.remoteConfig.get(), _d.playerProgress.get(), isTestRunGoing, eventData,
                    [this](const CalendarEventData* run) { TryActivate(run); }))
        return;
    // Copied because Decide suspends, and the caller's event need not live until it goes on.
    std::optional<CalendarEventData> incoming;
    if (eventData) incoming = *eventData;
    Core::DebugExtension::ForgetWithReport(Decide(this, _alive, std::move(incoming)));
}

// Static and given the object with a weak guard, so the coroutine does not rely on this after a
// suspension. It picks one of three outcomes through Apply: close the saved run, begin the
// incoming one, or resume what was saved.
task::Task<void> SeasonPassSpecialEvent::Decide(SeasonPassSpecialEvent* self, std::weak_ptr<bool> alive,
                                                std::optional<CalendarEventData> eventData) {
    auto loaded = CalendarEventRun::StaticDataLoaded(self->_d.staticData, self->_d.loop, alive);
    if (!co_await loaded) co_return;
    const CalendarEventData* incoming = eventData ? &*eventData : nullptr;
    SeasonPassSaveData& save = self->_save;
    // Runs before savedRun() is read, because it may change the record's event id and end date
    // that Apply then compares.
    CalendarEventRun::AdoptLegacy(save.isInited, save.eventId, save.seasonFinishDate, incoming);
    self->_run.Apply(self->savedRun(), incoming, Core::ServerTime::UtcNow(),
                     {.close = [self] { self->CloseRun(); },
                      .isStartHeldOverClose = true,
                      .begin =
                          [self](const CalendarEventData& run) {
                              // The window is queued only when the season really started; Begin
                              // refuses an unknown config or too little time left.
                              if (self->Begin(run)) self->ShowWindowEnqueue("auto");
                          },
                      .resume = [self](const CalendarEventData* run, bool isDeferred) { self->Resume(run, isDeferred); }});
}

// Starts a new season if the event names the known config, the balance is there and enough time is
// left. With minHoursToJoin at 24, an event ending in 23.5 hours is refused and one ending in
// exactly 24 is taken. A season that is already saved goes through Resume and is not held to this
// limit.
bool SeasonPassSpecialEvent::Begin(const CalendarEventData& eventData) {
    if (eventData.configId != CONFIG_ID) {
        Core::DebugExtension::ReportErrorAsException(fmt::format(
            "[SeasonPass] {}: unknown configId '{}', the season is not started", eventData.eventId, eventData.configId));
        return false;
    }
    const SeasonPassBalanceData* data = _balance.data();
    if (!data) return false;
    const double hoursLeft = Core::TotalSeconds(eventData.endDate - Core::ServerTime::UtcNow()) / 3600.0;
    if (hoursLeft < data->minHoursToJoin) return false;
    StartRun(eventData.eventId, eventData.endDate, false);
    return true;
}

// Clears the old season but carries three values over: the tutorial flag, which selects the
// shorter repeat chapter next time, and the two season numbers of older records. The in-memory
// payouts and the reactive values are reset together with the record, or they would still show the
// former season.
void SeasonPassSpecialEvent::ResetProgress() {
    const bool isFullTutorialShown = _save.isFullTutorialShown;
    const int32_t seasonId = _save.seasonId;
    const int32_t endFlowSeasonId = _save.endFlowSeasonId;
    _save = {};
    _save.isFullTutorialShown = isFullTutorialShown;
    _save.seasonId = seasonId;
    _save.endFlowSeasonId = endFlowSeasonId;
    _endFlowRewards.clear();
    _statePayoutPromises.clear();
    _stateRx.SetValue(ESeasonPassState::Free);
    _pointsRx.SetValue(0);
    _levelRx.SetValue(0);
    _pendingTasksCountRx.SetValue(0);
    _unclaimedRewardsCountRx.SetValue(0);
}

void SeasonPassSpecialEvent::StartRun(const std::string& eventId, Core::DateTime endDate, bool isCheat) {
    ResetProgress();
    _save.eventId = eventId;
    _save.isInited = true;
    _save.isCheatRun = isCheat;
    _save.isSettled = false;
    _save.seasonFinishDate = endDate;
    // Also saves the new run: the reset cleared dailyTasksDate, so RefreshDailyTasks sees a new
    // date and calls Save.
    RunSeason();
    Publish(Messages::SpecialEventActivatedAnalyticMessage(FEATURE_NAME, std::string(CONFIG_ID), timeUntilSeasonEnd()));
}

// A deferred event is only kept as pending and leaves the saved season unchanged. Otherwise the
// calendar's end date replaces the saved one if they differ; a null event keeps the saved date. A
// season that is already active is not set up a second time.
void SeasonPassSpecialEvent::Resume(const CalendarEventData* eventData, bool isDeferred) {
    if (isDeferred) _run.SetPending(eventData);
    else if (eventData && _save.seasonFinishDate != eventData->endDate) {
        _save.seasonFinishDate = eventData->endDate;
        Save();
    }
    if (!isSeasonActive()) RunSeason();
}

void SeasonPassSpecialEvent::RunSeason() {
    _runTimer.Start(_save.seasonFinishDate - Core::ServerTime::UtcNow());
    _pointsRx.SetValue(_save.points);
    _levelRx.SetValue(EvaluateLevel(_save.points));
    _pendingTasksCountRx.SetValue(static_cast<int>(_save.pendingTasks.size()));
    // Raised before the claim count and the subscriptions below, which do their work only while
    // the season is active.
    _isEventActiveRx.SetValue(true);
    // Needed here because the game may have been closed over midnight; the timer below covers only
    // the next change of day.
    RefreshDailyTasks(Core::ServerTime::UtcNow());
    SetupDailyTimer();
    UpdateUnclaimedRewardsCount();
    SetupTaskSubscriptions();
}

// ---- Windows ----

bool SeasonPassSpecialEvent::CanPresent(std::type_index viewKey, bool isWindow) const {
    if (!_d.views) return true;
    const auto family = isWindow ? Core::ViewRegistry::Family::Window : Core::ViewRegistry::Family::InnerView;
    const auto& entries = _d.views->entries();
    return std::any_of(entries.begin(), entries.end(),
                       [&](const Core::ViewRegistry::Entry& e) { return e.family == family && e.key == viewKey; });
}

void SeasonPassSpecialEvent::EnqueueWindowEvent(std::function<task::Task<void>()> activator) {
    if (!_d.gameEventsOrchestrator) return;
    _d.gameEventsOrchestrator->EnqueueEvent(Flow::Events::EGameEventType::Window, std::move(activator), -1);
}

void SeasonPassSpecialEvent::ShowWindowEnqueue(const std::string& source) {
    if (!isSeasonActive()) return;
    // The queue may run this much later, so it carries a weak guard and its own copy of the
    // source. ShowWindowFlow tests the guard before it touches the object.
    std::function<task::Task<void>()> show = [self = this, alive = std::weak_ptr<bool>(_alive), source] {
        return ShowWindowFlow(self, alive, source);
    };
    // An automatic opening joins the start windows, where the orchestrator decides what is shown;
    // other sources go into the plain window queue.
    if (source == "auto" && _d.gameEventsOrchestrator) {
        _d.gameEventsOrchestrator->EnqueueStartWindow(Flow::Events::EStartWindow::SeasonPass, std::move(show));
        return;
    }
    EnqueueWindowEvent(std::move(show));
}

// Opens a window and finishes when it closes. The result is true only if the window was really
// open; a missing service, an unregistered window or a failed opening gives false at once, so the
// queued event ends and does not wait for a close that cannot come.
task::Task<bool> SeasonPassSpecialEvent::OpenAndWaitClosed(SeasonPassSpecialEvent* self, std::type_index windowType,
                                                           std::shared_ptr<Core::WindowData> data, std::string source) {
    auto windows = self->_d.windowService;
    if (!windows || !self->CanPresent(windowType, true)) {
        platform::Log::Warning("[SeasonPass] no window for {} in this build: its event ends at once",
                               Core::TypeNames::FullName(windowType));
        co_return false;
    }
    auto closed = windows->WaitUntilWindowClose(windowType);
    bool failed = false;
    try {
        auto open = windows->OpenFor(windowType, std::move(data), std::move(source));
        co_await open;
    } catch (const std::exception& e) {
        platform::Log::Warning("[SeasonPass] {} did not open ({}): its event ends at once", Core::TypeNames::FullName(windowType),
                               e.what());
        failed = true;
    }
    // OpenFor can return without the window being open, and waiting for its close could then hold
    // the event up.
    if (failed || !windows->openWindowsRx().Contains(windowType)) co_return false;
    co_await closed;
    co_return true;
}

// The first showing of a season goes presentation, tutorial chapter, then the main window if the
// story opened it. Later showings open the main window directly. The guard is tested again after
// the waits, because the season pass may be gone by then.
task::Task<void> SeasonPassSpecialEvent::ShowWindowFlow(SeasonPassSpecialEvent* self, std::weak_ptr<bool> alive,
                                                        std::string source) {
    if (alive.expired()) co_return;
    const auto mainKey = Core::WindowKey<SeasonPassMainWindowData>();
    if (self->_save.isPresentationShown) {
        auto open = OpenAndWaitClosed(self, mainKey, std::make_shared<SeasonPassMainWindowData>(), source);
        co_await open;
        co_return;
    }
    const auto presentationKey = Core::WindowKey<SeasonPassPresentationWindowData>();
    // Shown once per season: a build without the window shows it when it has one.
    if (!self->_d.windowService || !self->CanPresent(presentationKey, true)) {
        platform::Log::Warning("[SeasonPass] no window for {} in this build: its event ends at once",
                               Core::TypeNames::FullName(presentationKey));
        co_return;
    }
    // Saved before the window opens, so a stop while it is showing does not bring it up again in
    // the same season.
    self->_save.isPresentationShown = true;
    self->Save();
    auto presentation = OpenAndWaitClosed(self, presentationKey, std::make_shared<SeasonPassPresentationWindowData>(), source);
    co_await presentation;
    if (alive.expired()) co_return;
    // Read before the flag is set, or a first-time player would get the repeat chapter.
    // ResetProgress keeps the flag, so from the second season on the repeat chapter runs.
    const bool wasTutorialShown = self->_save.isFullTutorialShown;
    self->_save.isFullTutorialShown = true;
    self->Save();
    auto windows = self->_d.windowService;
    if (auto story = self->_d.storyService) {
        const std::string chapter = wasTutorialShown ? "tutorial_season_pass_repeat" : "tutorial_season_pass";
        auto tutorial = story->RunChapterInline(chapter, true);
        co_await tutorial;
    }
    if (alive.expired()) co_return;
    if (windows->openWindowsRx().Contains(mainKey)) {
        // A story step opened the main window: the event lasts until it closes.
        auto closed = windows->WaitUntilWindowClose(mainKey);
        co_await closed;
    }
}

// Opens the main window without the event queue. An already open window, a missing service or an
// unregistered view gives a completed task, so callers can await the result in each case.
task::Task<void> SeasonPassSpecialEvent::ShowMainWindowDirect(const std::string& source) {
    const auto mainKey = Core::WindowKey<SeasonPassMainWindowData>();
    if (!_d.windowService || _d.windowService->openWindowsRx().Contains(mainKey)) return task::CompletedTask();
    if (!CanPresent(mainKey, true)) {
        platform::Log::Warning("[SeasonPass] no window for {} in this build", Core::TypeNames::FullName(mainKey));
        return task::CompletedTask();
    }
    return _d.windowService->OpenFor(SeasonPassMainWindowData{}, source);
}

// ---- Merge screen ----

void SeasonPassSpecialEvent::BindMergeScreen(std::shared_ptr<Orders::IOrdersService> ordersService,
                                             std::shared_ptr<MergeField::IMergeFieldService> mergeFieldService) {
    _ordersService = std::move(ordersService);
    _mergeFieldService = std::move(mergeFieldService);
    // The merge stream is reached through the concrete MergeFieldService, so an interface pointer
    // to another implementation counts as no field.
    auto* field = dynamic_cast<MergeField::MergeFieldService*>(_mergeFieldService.get());
    if (!_ordersService || !field) {
        platform::Log::Warning("[SeasonPass] the merge screen has no orders or field service: no order or merge tasks");
        // Old streams are dropped and the setup runs again, which clears the subscriptions to the
        // previous screen and makes no new ones.
        _completedOrders.reset();
        _merges.reset();
        SetupMergeScreenSubscriptions();
        return;
    }
    BindMergeScreenStreams(_ordersService->onOrderCompletedRx(), field->streams().cellItemsMergedRx.AsObservable());
}

void SeasonPassSpecialEvent::BindMergeScreenStreams(rx::Observable<int32_t> completedOrders,
                                                    rx::Observable<MergeField::CellPair> merges) {
    _completedOrders = std::move(completedOrders);
    _merges = std::move(merges);
    SetupMergeScreenSubscriptions();
}

void SeasonPassSpecialEvent::UnbindMergeScreen() {
    _mergeScreenSubscriptions.Clear();
    _completedOrders.reset();
    _merges.reset();
    _ordersService.reset();
    _mergeFieldService.reset();
}

// ---- Points, levels, claims ----

int SeasonPassSpecialEvent::EvaluateGrantedPoints(int basePoints) const {
    if (_save.state != ESeasonPassState::Deluxe) return basePoints;
    return static_cast<int>(std::lround(deluxePointsMultiplier() * basePoints));
}

double SeasonPassSpecialEvent::deluxePointsMultiplier() const {
    // The cast is needed because data() reads the balance on first use and so is not const, while
    // this getter is.
    const auto* data = const_cast<SeasonPassBalance&>(_balance).data();
    return data ? data->deluxePointsMultiplier : 1.0;
}

int SeasonPassSpecialEvent::pendingBasePoints() const {
    int sum = 0;
    for (const auto& task : _save.pendingTasks) sum += task.basePoints;
    return sum;
}

// Rounds per task, as ConsumePendingTasks does, so the amount shown equals the amount paid.
int SeasonPassSpecialEvent::pendingGrantedPoints() const {
    int sum = 0;
    for (const auto& task : _save.pendingTasks) sum += EvaluateGrantedPoints(task.basePoints);
    return sum;
}

int SeasonPassSpecialEvent::lastRegularLevelPoints() {
    const auto& levels = config().levels();
    return levels.empty() ? 0 : levels.back().cumulativePoints;
}

void SeasonPassSpecialEvent::AddPoints(int basePoints) {
    if (basePoints > 0) AddGrantedPoints(EvaluateGrantedPoints(basePoints), "task_payout");
}

// Takes points that already include a multiplier, or that must not get one, such as the points of
// a Deluxe purchase. Outside an active season nothing is added. The level is updated before the
// claim count, which depends on it.
void SeasonPassSpecialEvent::AddGrantedPoints(int grantedPoints, const std::string& analyticSource) {
    if (grantedPoints <= 0 || !isSeasonActive()) return;
    _save.points += grantedPoints;
    _pointsRx.SetValue(_save.points);
    UpdateLevel(analyticSource);
    UpdateUnclaimedRewardsCount();
    Save();
}

// Finds the highest level whose total is reached. With totals 10, 30 and 60, 45 points give level
// 2 and 5 points give 0. Stopping at the first row out of reach relies on totals that never fall.
int SeasonPassSpecialEvent::EvaluateLevel(int points) {
    int level = 0;
    for (const auto& row : config().levels()) {
        if (row.cumulativePoints > points) break;
        level = row.level;
    }
    return level;
}

void SeasonPassSpecialEvent::UpdateLevel(const std::string& analyticSource) {
    const int oldLevel = _levelRx.Value();
    const int newLevel = EvaluateLevel(_save.points);
    _levelRx.SetValue(newLevel);
    // One message per level passed, so a jump from 2 to 5 reports 3, 4 and 5. The old level comes
    // from _levelRx, which must therefore be right before points are added.
    for (int level = oldLevel + 1; level <= newLevel; ++level)
        Publish(Messages::SeasonPassLevelCompletedAnalyticMessage(level, analyticSource, std::string(ToString(_save.state))));
}

bool SeasonPassSpecialEvent::IsTrackUnlocked(ESeasonPassTrack track) const {
    return track == ESeasonPassTrack::Free || _save.state != ESeasonPassState::Free;
}

std::vector<int32_t>& SeasonPassSpecialEvent::GetClaimedLevels(ESeasonPassTrack track) {
    return track == ESeasonPassTrack::Premium ? _save.claimedPremiumLevels : _save.claimedFreeLevels;
}

const std::vector<int32_t>& SeasonPassSpecialEvent::GetClaimedLevels(ESeasonPassTrack track) const {
    return track == ESeasonPassTrack::Premium ? _save.claimedPremiumLevels : _save.claimedFreeLevels;
}

bool SeasonPassSpecialEvent::IsRewardClaimed(int level, ESeasonPassTrack track) const {
    return Contains(GetClaimedLevels(track), level);
}

const SeasonPassLevelConfig* SeasonPassSpecialEvent::TryGetLevelConfig(int level) {
    for (const auto& row : config().levels())
        if (row.level == level) return &row;
    return nullptr;
}

const std::vector<Rewards::RewardData>& SeasonPassSpecialEvent::GetTrackRewards(const SeasonPassLevelConfig& level,
                                                                                 ESeasonPassTrack track) {
    return track == ESeasonPassTrack::Premium ? level.premiumRewards : level.freeRewards;
}

// Tells whether a row is reached, unclaimed and has rewards, without asking if its track is
// bought. CollectLockedPaidRewards needs exactly this to list premium rows of a free player;
// CanClaimReward adds the check on the track.
bool SeasonPassSpecialEvent::IsRewardEarned(int level, ESeasonPassTrack track) {
    if (level > _levelRx.Value() || IsRewardClaimed(level, track)) return false;
    const SeasonPassLevelConfig* row = TryGetLevelConfig(level);
    return row && !GetTrackRewards(*row, track).empty();
}

bool SeasonPassSpecialEvent::CanClaimReward(int level, ESeasonPassTrack track) {
    if (!isSeasonActive() || !IsTrackUnlocked(track)) return false;
    return IsRewardEarned(level, track);
}

// Gives the promises back without granting them; the caller decides when they are granted. Without
// a reward service the list is empty.
RewardPromises SeasonPassSpecialEvent::RegisterRewards(const std::vector<Rewards::RewardData>& rewards) {
    RewardPromises promises;
    if (!_d.rewardService) return promises;
    for (const auto& reward : rewards) promises.push_back(_d.rewardService->Register(reward));
    return promises;
}

RewardPromises SeasonPassSpecialEvent::ClaimReward(int level, ESeasonPassTrack track) {
    if (!CanClaimReward(level, track)) return {};
    // Committed before the reward service knows the rewards: a stop in between leaves the row claimed and unpaid
    // at worst, never paid twice.
    GetClaimedLevels(track).push_back(level);
    UpdateUnclaimedRewardsCount();
    Save();
    // The row is known to exist, since CanClaimReward returns true only after finding it.
    auto promises = RegisterRewards(GetTrackRewards(*TryGetLevelConfig(level), track));
    Publish(Messages::SeasonPassRewardClaimedAnalyticMessage(level, Lower(ToString(track)), false,
                                                             std::string(ToString(_save.state))));
    return promises;
}

// A pass without levels is never complete, which also keeps the endless steps locked.
bool SeasonPassSpecialEvent::isRegularTrackComplete() {
    const auto& levels = config().levels();
    return !levels.empty() && _levelRx.Value() >= levels.back().level;
}

bool SeasonPassSpecialEvent::isEndlessUnlocked() {
    return _save.state == ESeasonPassState::Deluxe && isRegularTrackComplete() && !config().endlessLevels().empty();
}

namespace {

// Sums the cost of the steps already claimed: full rounds first, then the started one. With costs
// 100, 50 and 80 and 4 cycles, that is 230 for the round plus 100 for the first step, 330 in all.
int ConsumedEndlessPoints(const std::vector<SeasonPassEndlessLevelConfig>& steps, int cycles) {
    if (steps.empty()) return 0;
    const int count = static_cast<int>(steps.size());
    int total = 0;
    for (const auto& step : steps) total += step.points;
    int consumed = total * (cycles / count);
    for (int i = 0; i < cycles % count; ++i) consumed += steps[static_cast<size_t>(i)].points;
    return consumed;
}

} // namespace

// Points beyond the last regular level, less those spent on claimed steps. With 1250 points, a
// last level at 1000 and one claimed step of 100, 150 are left. The points in the record are not
// reduced by a claim; only the cycle count moves.
int SeasonPassSpecialEvent::EndlessPointsAvailable() {
    const auto& levels = config().levels();
    const int surplus = levels.empty() ? 0 : std::max(0, _save.points - lastRegularLevelPoints());
    return std::max(0, surplus - ConsumedEndlessPoints(config().endlessLevels(), _save.claimedEndlessCycles));
}

// Callers check isEndlessUnlocked first, which is false without steps, so the exception marks a
// wrong call and not a player state.
const SeasonPassEndlessLevelConfig& SeasonPassSpecialEvent::currentEndlessLevel() {
    const auto& steps = config().endlessLevels();
    if (steps.empty()) throw std::logic_error("the season pass has no endless steps");
    return steps[static_cast<size_t>(_save.claimedEndlessCycles) % steps.size()];
}

int SeasonPassSpecialEvent::endlessCycleProgress() {
    if (!isEndlessUnlocked()) return 0;
    return std::min(EndlessPointsAvailable(), currentEndlessLevel().points);
}

bool SeasonPassSpecialEvent::isEndlessClaimable() {
    return isEndlessUnlocked() && EndlessPointsAvailable() >= currentEndlessLevel().points;
}

// Spends the available points step by step from the current position and wraps around. With costs
// 100, 50 and 80, one step claimed and 270 points left, it pays 50, 80 and 100, stops with 40
// before the next 50, and returns 3. Each pass takes off the step's cost, so the loop relies on
// steps that cost points.
int SeasonPassSpecialEvent::EvaluateClaimableEndlessCount() {
    if (!isEndlessUnlocked()) return 0;
    const auto& steps = config().endlessLevels();
    int points = EndlessPointsAvailable();
    size_t position = static_cast<size_t>(_save.claimedEndlessCycles) % steps.size();
    int count = 0;
    while (points >= steps[position].points) {
        points -= steps[position].points;
        ++count;
        position = (position + 1) % steps.size();
    }
    return count;
}

RewardPromises SeasonPassSpecialEvent::ClaimEndlessReward() {
    if (!isEndlessClaimable()) return {};
    // Copied before the counter moves, because currentEndlessLevel follows the counter and would
    // then name the next step.
    const auto rewards = currentEndlessLevel().rewards;
    ++_save.claimedEndlessCycles;
    UpdateUnclaimedRewardsCount();
    Save();
    auto promises = RegisterRewards(rewards);
    Publish(Messages::SeasonPassRewardClaimedAnalyticMessage(0, std::string("premium"), true, std::string(ToString(_save.state))));
    return promises;
}

// Counts each claimable level reward per track plus the endless steps that are paid for. Claims,
// points and purchases all change the result, so each of them has to call this.
void SeasonPassSpecialEvent::UpdateUnclaimedRewardsCount() {
    int count = 0;
    for (const auto& row : config().levels())
        count += (CanClaimReward(row.level, ESeasonPassTrack::Free) ? 1 : 0) +
                 (CanClaimReward(row.level, ESeasonPassTrack::Premium) ? 1 : 0);
    _unclaimedRewardsCountRx.SetValue(count + EvaluateClaimableEndlessCount());
}

// ---- Tasks ----

void SeasonPassSpecialEvent::AlignDailyLists(size_t count) {
    _save.dailyTaskProgress.resize(count, 0);
    _save.dailyTaskCompleted.resize(count, false);
}

void SeasonPassSpecialEvent::RefreshDailyTasks(Core::DateTime utcNow) {
    const Core::DateTime date = Core::DateOf(utcNow);
    const size_t count = config().GetDailyTasks(date).size();
    if (date.ticks == _save.dailyTasksDate.ticks) {
        // Even on the same day the lists are fitted to the group, since the balance may have
        // another task count than when the record was saved. Going from 3 tasks to 4 keeps the
        // three values and adds a 0.
        AlignDailyLists(count);
        return;
    }
    _save.dailyTasksDate = Core::DateTime::Utc(date.ticks);
    _save.dailyTaskProgress.clear();
    _save.dailyTaskCompleted.clear();
    AlignDailyLists(count);
    // The bonus chain belongs to the day, so it starts again with the daily tasks. The repeatable
    // task is left alone and keeps its progress over midnight.
    _save.dailyBonusIndex = 0;
    _save.dailyBonusProgress = 0;
    Save();
    _onTaskProgressChangedRx.OnNext(rx::Unit{});
}

void SeasonPassSpecialEvent::SetupDailyTimer() {
    // Runs to the next midnight of server time in UTC: started at 22:30, it ends after 90 minutes.
    const Core::DateTime now = Core::ServerTime::UtcNow();
    const Core::DateTime nextMidnight = Core::DateOf(now) + Core::TimeSpan(Core::kDayTicks);
    _isDailyTimerArmed = true;
    _dailyTimer.Start(nextMidnight - now);
}

void SeasonPassSpecialEvent::SetupTaskSubscriptions() {
    _taskSubscriptions.Clear();
    if (_d.currencyService) {
        const auto& coins = _d.currencyService->coinStorage().amountRx();
        // Starts from the current amount, so the value given out on subscribing does not count as
        // earned. Spending lowers the mark without a report: 100, 150, 120, 130 report 50 and then
        // 10.
        auto last = std::make_shared<int32_t>(coins.Value());
        coins
            .Subscribe([this, last](const int32_t& amount) {
                const int32_t before = *last;
                *last = amount;
                if (amount > before) ReportProgress(ESeasonPassTaskType::EarnCoins, amount - before);
            })
            .AddTo(_taskSubscriptions);
    }
    SetupMergeScreenSubscriptions();
}

// Called both when a season starts and when the merge screen binds, so either may come first;
// subscriptions are made once both are there. Clearing first keeps a second call from counting
// each order or merge twice.
void SeasonPassSpecialEvent::SetupMergeScreenSubscriptions() {
    _mergeScreenSubscriptions.Clear();
    if (!isSeasonActive() || !_completedOrders || !_merges) return;
    _completedOrders->Subscribe([this](const int32_t&) { ReportProgress(ESeasonPassTaskType::CompleteOrders, 1); })
        .AddTo(_mergeScreenSubscriptions);
    _merges->Subscribe([this](const MergeField::CellPair&) { ReportProgress(ESeasonPassTaskType::MakeMerges, 1); })
        .AddTo(_mergeScreenSubscriptions);
}

// True for a day without regular tasks, so its bonus tasks are open at once. A completion list
// that is too short counts as not completed.
bool SeasonPassSpecialEvent::AreAllRegularDailyTasksCompleted() {
    const size_t count = config().GetDailyTasks(_save.dailyTasksDate).size();
    for (size_t i = 0; i < count; ++i)
        if (i >= _save.dailyTaskCompleted.size() || !_save.dailyTaskCompleted[i]) return false;
    return true;
}

// Gives the one bonus task in play, after all regular tasks of the day are done and while the
// chain has tasks left. On false the state is left as the caller passed it.
bool SeasonPassSpecialEvent::TryGetActiveBonusTask(SeasonPassTaskState& state) {
    if (!AreAllRegularDailyTasksCompleted()) return false;
    const auto bonus = config().GetDailyBonusTasks(_save.dailyTasksDate);
    if (_save.dailyBonusIndex < 0 || static_cast<size_t>(_save.dailyBonusIndex) >= bonus.size()) return false;
    state = {bonus[static_cast<size_t>(_save.dailyBonusIndex)], _save.dailyBonusProgress, false};
    return true;
}

std::vector<SeasonPassTaskState> SeasonPassSpecialEvent::dailyTasks() {
    std::vector<SeasonPassTaskState> states;
    const auto tasks = config().GetDailyTasks(_save.dailyTasksDate);
    // Entries absent from the saved lists read as progress 0 and not completed.
    for (size_t i = 0; i < tasks.size(); ++i)
        states.push_back({tasks[i], i < _save.dailyTaskProgress.size() ? _save.dailyTaskProgress[i] : 0,
                          i < _save.dailyTaskCompleted.size() && _save.dailyTaskCompleted[i]});
    SeasonPassTaskState bonus;
    if (TryGetActiveBonusTask(bonus)) states.push_back(bonus);
    return states;
}

SeasonPassTaskState SeasonPassSpecialEvent::repeatableTask() {
    return {config().repeatableTask(), _save.repeatableTaskProgress, false};
}

// The counterpart of TryGetActiveBonusTask: names the bonus task still closed behind the regular
// ones. On false the output is reset to a default task.
bool SeasonPassSpecialEvent::TryGetLockedBonusTask(SeasonPassTaskConfig& taskConfig) {
    const auto bonus = config().GetDailyBonusTasks(_save.dailyTasksDate);
    if (!AreAllRegularDailyTasksCompleted() && _save.dailyBonusIndex >= 0 &&
        static_cast<size_t>(_save.dailyBonusIndex) < bonus.size()) {
        taskConfig = bonus[static_cast<size_t>(_save.dailyBonusIndex)];
        return true;
    }
    taskConfig = {};
    return false;
}

namespace {

// Adds in 64 bits and stops at the largest 32-bit value, so a huge report cannot wrap the progress
// to a negative number.
int32_t AddClamped(int32_t progress, int value) {
    return static_cast<int32_t>(std::min<int64_t>(int64_t{progress} + value, std::numeric_limits<int32_t>::max()));
}

} // namespace

// Adds one report to each matching task: the regular ones of the day, the active bonus task and
// the repeatable one. Completions collect pending tasks and toasts along the way; the toasts, the
// save and the change signal follow once at the end.
void SeasonPassSpecialEvent::ReportProgress(ESeasonPassTaskType type, int value) {
    if (value <= 0 || !isSeasonActive()) return;
    // Done before anything is read, so a report just after midnight counts for the new day even if
    // the timer has not fired yet.
    RefreshDailyTasks(Core::ServerTime::UtcNow());
    // Taken before the regular tasks move, so the report that completes the last of them does not
    // also feed the bonus task.
    const bool wereAllRegularCompleted = AreAllRegularDailyTasksCompleted();
    bool changed = false;

    const auto tasks = config().GetDailyTasks(_save.dailyTasksDate);
    for (size_t i = 0; i < tasks.size() && i < _save.dailyTaskProgress.size(); ++i) {
        if (tasks[i].type != type || _save.dailyTaskCompleted[i]) continue;
        const int32_t start = _save.dailyTaskProgress[i];
        _save.dailyTaskProgress[i] = AddClamped(start, value);
        changed = true;
        if (_save.dailyTaskProgress[i] >= tasks[i].goal) {
            // Pinned to the goal, so a finished task reads 20 of 20 and not 23 of 20. The surplus
            // is dropped.
            _save.dailyTaskProgress[i] = tasks[i].goal;
            _save.dailyTaskCompleted[i] = true;
            CompleteTask(tasks[i], start, false);
        }
    }

    if (wereAllRegularCompleted) {
        const auto bonus = config().GetDailyBonusTasks(_save.dailyTasksDate);
        const auto index = static_cast<size_t>(std::max(0, _save.dailyBonusIndex));
        if (index < bonus.size() && bonus[index].type == type) {
            const int32_t start = _save.dailyBonusProgress;
            _save.dailyBonusProgress = AddClamped(start, value);
            changed = true;
            if (_save.dailyBonusProgress >= bonus[index].goal) {
                // The chain moves on before the completion is recorded, and the next bonus task
                // starts at 0 with no surplus carried over.
                ++_save.dailyBonusIndex;
                _save.dailyBonusProgress = 0;
                CompleteTask(bonus[index], start, false);
            }
        }
    }

    const SeasonPassTaskConfig repeatable = config().repeatableTask();
    // The goal check leaves out the default task of an empty config, whose goal of 0 would
    // complete on each report.
    if (type == repeatable.type && repeatable.goal >= 1) {
        const int32_t start = _save.repeatableTaskProgress;
        _save.repeatableTaskProgress = AddClamped(start, value);
        changed = true;
        if (_save.repeatableTaskProgress >= repeatable.goal) {
            // The surplus carries over here: with goal 5, progress 4 and a report of 3, the task
            // completes and 2 remain.
            _save.repeatableTaskProgress -= repeatable.goal;
            CompleteTask(repeatable, start, true);
            // One completion per report; a surplus that would complete it again is dropped.
            if (_save.repeatableTaskProgress >= repeatable.goal) _save.repeatableTaskProgress = 0;
        }
    }

    ShowCompletionToasts();
    if (!changed) return;
    Save();
    _onTaskProgressChangedRx.OnNext(rx::Unit{});
}

void SeasonPassSpecialEvent::CompleteTask(const SeasonPassTaskConfig& config, int32_t startProgress, bool isRepeatable) {
    // Keeps the base points, not the granted ones, so buying Deluxe before the payout raises the
    // points of tasks finished earlier.
    const SeasonPassPendingTask task{config.type, config.goal, config.rewardPoints, config.isBonus};
    _save.pendingTasks.push_back(task);
    _pendingTasksCountRx.SetValue(static_cast<int>(_save.pendingTasks.size()));
    if (isRepeatable) ++_save.tasksRepeatableCompleted;
    else if (config.isBonus) ++_save.tasksBonusCompleted;
    else ++_save.tasksDailyCompleted;
    Publish(Messages::SeasonPassTaskCompletedAnalyticMessage(std::string(ToString(config.type)), config.goal,
                                                             config.rewardPoints, config.isBonus, isRepeatable,
                                                             std::string(ToString(_save.state))));
    // The inner max keeps the upper bound from falling below 0, which std::clamp requires. The
    // toast shows the points at the multiplier in force now.
    _toasts.push_back({task, EvaluateGrantedPoints(config.rewardPoints), std::clamp(startProgress, 0, std::max(0, config.goal))});
}

// Shows one toast per task type, the one with the largest goal. If one report completes merge
// tasks with goals 5 and 20, just the one for 20 appears; on equal goals the first stays.
void SeasonPassSpecialEvent::ShowCompletionToasts() {
    if (_toasts.empty()) return;
    std::vector<CompletedTaskToast> chosen;
    for (const auto& entry : _toasts) {
        auto it = std::find_if(chosen.begin(), chosen.end(), [&](const CompletedTaskToast& c) { return c.task.type == entry.task.type; });
        if (it == chosen.end()) chosen.push_back(entry);
        else if (it->task.goal < entry.task.goal) *it = entry;
    }
    // Emptied before the check for a toast service, so a build that cannot show toasts does not
    // pile them up.
    _toasts.clear();
    if (!_d.toastService || !CanPresent(Core::InnerViewKey<SeasonPassTaskToast>(), false)) return;
    for (const auto& entry : chosen)
        _d.toastService->Show(std::make_shared<SeasonPassTaskToast>(entry.task, entry.grantedPoints, entry.startProgress));
}

// Turns the pending tasks into points and leaves the saving to the caller. It does not ask whether
// the season is active, because HandleSeasonExpired pays the last tasks after the season has been
// switched off; ApplyPendingTasks makes that check for payouts during the season.
bool SeasonPassSpecialEvent::ConsumePendingTasks(bool applyMultiplier) {
    if (_save.pendingTasks.empty()) return false;
    int sum = 0;
    // Rounded per task: two tasks of 5 at 1.5 give 8 + 8 = 16, where rounding the sum would give
    // 15.
    for (const auto& task : _save.pendingTasks) sum += applyMultiplier ? EvaluateGrantedPoints(task.basePoints) : task.basePoints;
    _save.pendingTasks.clear();
    _pendingTasksCountRx.SetValue(0);
    _save.points += sum;
    _pointsRx.SetValue(_save.points);
    UpdateLevel("task_payout");
    UpdateUnclaimedRewardsCount();
    return true;
}

void SeasonPassSpecialEvent::ApplyPendingTasks(bool applyMultiplier) {
    if (isSeasonActive() && ConsumePendingTasks(applyMultiplier)) Save();
}

// ---- Purchases ----

int SeasonPassSpecialEvent::deluxePurchasePoints() {
    const auto* data = _balance.data();
    return data ? data->deluxePurchasePoints : 0;
}

// The points a window can show for the purchase just made; 0 for Vip or once ConsumeStatePayout
// has run.
int SeasonPassSpecialEvent::statePayoutDeluxePoints() {
    return _statePayoutState == ESeasonPassState::Deluxe ? deluxePurchasePoints() : 0;
}

void SeasonPassSpecialEvent::ConsumeStatePayout() {
    _isStatePayoutPending = false;
    _statePayoutState = ESeasonPassState::Free;
}

// Hands the promises over once; a second call gets an empty list. The clear makes that certain, as
// a moved-from vector has no promised content.
RewardPromises SeasonPassSpecialEvent::TakeStatePayoutRewards() {
    RewardPromises promises = std::move(_statePayoutPromises);
    _statePayoutPromises.clear();
    return promises;
}

// Vip can also be bought while the end flow is pending, which is what the last chance window
// depends on. Deluxe needs an active season, because its points could not be added afterwards.
bool SeasonPassSpecialEvent::canBuyVip() const {
    return _save.state == ESeasonPassState::Free && (isSeasonActive() || _save.isEndFlowPending);
}

bool SeasonPassSpecialEvent::canBuyDeluxe() const { return isSeasonActive() && _save.state != ESeasonPassState::Deluxe; }

bool SeasonPassSpecialEvent::IsPurchaseAllowed(ESeasonPassState targetState) const {
    if (targetState == ESeasonPassState::Deluxe) return canBuyDeluxe();
    if (targetState == ESeasonPassState::Vip) return canBuyVip();
    return false;
}

const SeasonPassOfferBalanceData* SeasonPassSpecialEvent::EvaluateOffer(ESeasonPassState targetState) {
    const auto* data = _balance.data();
    if (!data) return nullptr;
    // For Deluxe the offer depends on the current pass: a Vip owner gets the upgrade offer, others
    // the full one. The result can therefore change once the state does.
    const auto& offer = targetState == ESeasonPassState::Vip ? data->vipOffer
                        : _save.state == ESeasonPassState::Vip ? data->vipToDeluxeOffer
                                                               : data->deluxeOffer;
    return offer ? &*offer : nullptr;
}

// An empty text stands for no price, whether the offer or the service is absent or the price
// lookup throws.
std::string SeasonPassSpecialEvent::GetOfferPrice(ESeasonPassState targetState) {
    const auto* offer = EvaluateOffer(targetState);
    if (!offer || !_d.purchaseService) return {};
    try {
        return _d.purchaseService->GetPrice(offer->skuBase);
    } catch (const std::exception& e) {
        platform::Log::Warning("[SeasonPass] no price for '{}': {}", offer->skuBase, e.what());
        return {};
    }
}

std::vector<Rewards::RewardData> SeasonPassSpecialEvent::GetOfferRewards(ESeasonPassState targetState) {
    const auto* offer = EvaluateOffer(targetState);
    return offer ? offer->GetRewards() : std::vector<Rewards::RewardData>{};
}

void SeasonPassSpecialEvent::RegisterStatePayoutRewards(const std::vector<Rewards::RewardData>& rewards) {
    for (auto& promise : RegisterRewards(rewards)) _statePayoutPromises.push_back(std::move(promise));
}

// Grants at once, with no window collecting the promises, for purchases that arrive outside the
// usual flow.
void SeasonPassSpecialEvent::GrantRewardsStandalone(const std::vector<Rewards::RewardData>& rewards) {
    for (const auto& promise : RegisterRewards(rewards))
        if (promise) promise->Grant(true);
}

task::Task<bool> SeasonPassSpecialEvent::TryPurchase(ESeasonPassState targetState, std::string placement,
                                                     std::string windowName, std::string openSource) {
    return Purchase(this, _alive, targetState, std::move(placement), std::move(windowName), std::move(openSource));
}

task::Task<bool> SeasonPassSpecialEvent::Purchase(SeasonPassSpecialEvent* self, std::weak_ptr<bool> alive,
                                                  ESeasonPassState targetState, std::string placement,
                                                  std::string windowName, std::string openSource) {
    const SeasonPassOfferBalanceData* found = self->EvaluateOffer(targetState);
    if (!found || !self->IsPurchaseAllowed(targetState) || !self->_d.purchaseService) co_return false;
    // Copied before the store dialog, as the offer is needed after the wait and EvaluateOffer
    // could pick another one by then.
    const SeasonPassOfferBalanceData offer = *found;
    auto purchases = self->_d.purchaseService;
    Shop::PurchaseAnalyticData context{PURCHASE_PLACEMENT, windowName, openSource};
    auto request = purchases->RealMoneyPurchase(offer.skuBase, std::move(context));
    const bool bought = co_await request;
    // A failed purchase ends here. If the season pass is gone, nothing may be read through self
    // any more.
    if (!bought || alive.expired()) co_return false;
    const auto rewards = offer.GetRewards();
    // Asked again because the wait can outlast the season. The player has paid, so the rewards are
    // still granted, while the pass itself stays unchanged.
    if (!self->IsPurchaseAllowed(targetState)) {
        Core::DebugExtension::ReportErrorAsException(fmt::format(
            "SeasonPass: purchase of '{}' completed, but the tier is no longer sellable - the season expired while the store "
            "dialog was open. Granting the offer rewards only.",
            offer.skuBase));
        self->GrantRewardsStandalone(rewards);
        co_return false;
    }
    const ESeasonPassState previous = self->_save.state;
    const int level = self->_levelRx.Value();
    // Read once, before the state changes, because it decides both where the rewards go and what
    // the message reports.
    const bool wasActive = self->isSeasonActive();
    if (wasActive) {
        // Set before the new state is announced, so whoever reacts to _stateRx already finds the
        // payout pending.
        self->_statePayoutState = targetState;
        self->_isStatePayoutPending = true;
    }
    self->_save.state = targetState;
    self->_stateRx.SetValue(targetState);
    // The state is already Deluxe here, but the purchase points are added as they are: 500 stay
    // 500 and are not multiplied.
    if (targetState == ESeasonPassState::Deluxe) self->AddGrantedPoints(self->deluxePurchasePoints(), "purchase");
    // During the season the promises wait for TakeStatePayoutRewards. After it the rewards join
    // the next grant of the end flow, which pays them along with the unlocked rows.
    if (wasActive) self->RegisterStatePayoutRewards(rewards);
    else self->_endFlowRewards.insert(self->_endFlowRewards.end(), rewards.begin(), rewards.end());
    self->UpdateUnclaimedRewardsCount();
    self->Save();
    self->Publish(Messages::SeasonPassPurchasedAnalyticMessage(offer.skuBase, placement, windowName, openSource,
                                                               std::string(ToString(previous)), level,
                                                               std::string(wasActive ? "season" : "last_chance"),
                                                               self->daysLeftInSeason()));
    co_return true;
}

// Pays for a purchase that the store confirms outside TryPurchase. The offer's rewards are granted
// in any case; the pass is raised only if the season and the current state still allow it. Before
// the record is loaded it returns false, since LoadSave would overwrite a change made now.
bool SeasonPassSpecialEvent::HandleLateDelivery(const SeasonPassOfferBalanceData& offer) {
    if (!_isLoaded) return false;
    GrantRewardsStandalone(offer.GetRewards());
    // Judged from the record and not from isSeasonActive, because the delivery can come before the
    // calendar has resumed the run.
    const bool isRunning = _save.isInited && !_save.isSettled && _save.seasonFinishDate > Core::ServerTime::UtcNow();
    const auto* data = _balance.data();
    const bool isVipOffer = data && data->vipOffer && data->vipOffer->skuBase == offer.skuBase;
    if (isVipOffer) {
        // The rewards are already granted, so true is returned even though the pass stays as it
        // is.
        if (!((isRunning || _save.isEndFlowPending) && _save.state == ESeasonPassState::Free)) return true;
    } else if (!(isRunning && _save.state != ESeasonPassState::Deluxe)) {
        return true;
    }
    // An offer that is not the Vip one leads to Deluxe, which covers both the full offer and the
    // upgrade.
    const ESeasonPassState target = isVipOffer ? ESeasonPassState::Vip : ESeasonPassState::Deluxe;
    _save.state = target;
    _stateRx.SetValue(target);
    if (target == ESeasonPassState::Deluxe) {
        if (isSeasonActive()) AddGrantedPoints(deluxePurchasePoints(), "purchase");
        // Not resumed yet: the level is evaluated when the run resumes.
        else _save.points += deluxePurchasePoints();
    }
    if (isSeasonActive()) UpdateUnclaimedRewardsCount();
    Save();
    return true;
}

// ---- End ----

void SeasonPassSpecialEvent::CloseRun() {
    // Disarms and stops the run timer before ending the season, so the end is driven by the call
    // below.
    if (auto* timer = _runTimer.get()) {
        _runTimer.Disarm();
        timer->Stop(false);
    }
    HandleSeasonExpired();
}

void SeasonPassSpecialEvent::HandleSeasonExpired() {
    // The season can end by the timer or by the calendar; the first one wins and the other is
    // ignored until RunEndFlow clears the flag.
    if (_isEndFlowRunning) return;
    _isEndFlowRunning = true;
    // A run closed without being resumed has no level set yet. Setting it first keeps the payout
    // below from reporting levels that were reached long ago.
    _levelRx.SetValue(EvaluateLevel(_save.points));
    _isEventActiveRx.SetValue(false);
    _runTimer.Disarm();
    // Cleared before the stop, so an end signal raised by stopping would be ignored by the timer's
    // handler.
    _isDailyTimerArmed = false;
    _dailyTimer.Stop(true);
    _taskSubscriptions.Clear();
    _mergeScreenSubscriptions.Clear();
    _save.isEndFlowPending = true;
    // Finished tasks that were never paid out get their points now, so they still count for the
    // level and the final grant. The ended message follows and carries the final totals.
    ConsumePendingTasks(true);
    Publish(Messages::SeasonPassEndedAnalyticMessage(_levelRx.Value(), _save.points, std::string(ToString(_save.state)),
                                                     _save.tasksDailyCompleted, _save.tasksBonusCompleted,
                                                     _save.tasksRepeatableCompleted, _save.claimedEndlessCycles));
    Save();
    EnqueueWindowEvent([self = this, alive = std::weak_ptr<bool>(_alive)] { return RunEndFlow(self, alive); });
}

// Shows the end window, grants what is owned, offers the locked premium rewards to a free player
// and grants again. The grants mark what they pay, so a repeated one adds only what became due in
// between. Missing windows are skipped and the payout still happens.
task::Task<void> SeasonPassSpecialEvent::RunEndFlow(SeasonPassSpecialEvent* self, std::weak_ptr<bool> alive) {
    if (alive.expired()) co_return;
    auto endWindow = OpenAndWaitClosed(self, Core::WindowKey<SeasonPassEndWindowData>(),
                                       std::make_shared<SeasonPassEndWindowData>(), "auto");
    co_await endWindow;
    if (alive.expired()) co_return;
    auto firstGrant = GrantOwnedRewards(self, alive);
    co_await firstGrant;
    if (alive.expired()) co_return;
    bool isSecondGrantDone = false;
    // Collected after the first grant; empty for a player with a paid pass, who is then not shown
    // the last chance window.
    auto locked = self->CollectLockedPaidRewards();
    if (!locked.empty()) {
        auto lastChance = OpenAndWaitClosed(self, Core::WindowKey<SeasonPassLastChanceWindowData>(),
                                            std::make_shared<SeasonPassLastChanceWindowData>(std::move(locked)), "auto");
        co_await lastChance;
        if (alive.expired()) co_return;
        // Pays the premium rows and offer rewards if the player bought Vip in the last chance
        // window; otherwise it usually finds nothing due.
        auto secondGrant = GrantOwnedRewards(self, alive);
        co_await secondGrant;
        if (alive.expired()) co_return;
        isSecondGrantDone = true;
    }
    // An upgrade delivered after the first grant (late, or bought over a window
    // left open) would otherwise never be paid once the run settles.
    if (!isSecondGrantDone) {
        auto lateGrant = GrantOwnedRewards(self, alive);
        co_await lateGrant;
        if (alive.expired()) co_return;
    }
    self->_save.isEndFlowPending = false;
    // Marked only after the grants, so a stop earlier leaves the run unsettled in the record.
    self->_save.isSettled = true;
    self->Save();
    // Cleared before a pending run may begin, or the end of that new season would be ignored.
    self->_isEndFlowRunning = false;
    // The new season greets the player as its own window, which a start that
    // has shown enough leaves to the season's badge.
    if (self->TryBeginPending()) self->ShowWindowEnqueue("auto");
}

// Collects the unclaimed rows up to the reached level, the endless steps that are paid for and the
// offer rewards bought after the end, then grants them as one container. It makes its own
// ownership check because CanClaimReward refuses once the season is inactive.
task::Task<void> SeasonPassSpecialEvent::GrantOwnedRewards(SeasonPassSpecialEvent* self, std::weak_ptr<bool> alive) {
    std::vector<Rewards::RewardData> rewards;
    std::vector<std::pair<ESeasonPassTrack, int32_t>> rows;
    const bool isPremiumOwned = self->_save.state != ESeasonPassState::Free;
    const int level = self->_levelRx.Value();
    for (const auto& row : self->config().levels()) {
        for (auto track : {ESeasonPassTrack::Free, ESeasonPassTrack::Premium}) {
            if (track == ESeasonPassTrack::Premium && !isPremiumOwned) continue;
            const auto& rowRewards = GetTrackRewards(row, track);
            if (row.level > level || self->IsRewardClaimed(row.level, track) || rowRewards.empty()) continue;
            rows.emplace_back(track, row.level);
            rewards.insert(rewards.end(), rowRewards.begin(), rowRewards.end());
        }
    }
    const int endlessSteps = self->EvaluateClaimableEndlessCount();
    const auto& steps = self->config().endlessLevels();
    for (int i = 0; i < endlessSteps; ++i) {
        // Continues after the steps already claimed: with 3 steps, 2 claimed and 2 due, it takes
        // the steps at positions 2 and 0.
        const auto& step = steps[static_cast<size_t>(self->_save.claimedEndlessCycles + i) % steps.size()];
        rewards.insert(rewards.end(), step.rewards.begin(), step.rewards.end());
    }
    rewards.insert(rewards.end(), self->_endFlowRewards.begin(), self->_endFlowRewards.end());
    if (rewards.empty()) co_return;

    // Defined before anything is marked: without a container nothing is paid and every row stays owed.
    const auto container = Rewards::PredefinedRewardContainers::DefineRewardContainer(NewContainerId(), "Container", rewards,
                                                                                      *self->_d.broker);
    if (!container || !self->_d.rewardService) {
        Core::DebugExtension::ReportErrorAsException(
            "[SeasonPass] the end rewards container was not defined, nothing granted");
        co_return;
    }
    // Marked and saved before the rewards are registered, in the same order as ClaimReward, so a
    // stop in between cannot pay a row twice. The endless count and the offer rewards move in the
    // same step, or the next grant of the end flow would pay them again.
    for (const auto& [track, rowLevel] : rows) self->GetClaimedLevels(track).push_back(rowLevel);
    self->_save.claimedEndlessCycles += endlessSteps;
    self->_endFlowRewards.clear();
    self->UpdateUnclaimedRewardsCount();
    self->Save();
    std::shared_ptr<Rewards::IRewardPromise> promise = self->_d.rewardService->Register(*container);
    if (!promise) co_return;
    promise->Grant(false);
    auto completed = promise->WaitUntilComplete();
    co_await completed;
    (void)alive;
}

// Lists the premium rewards that a free player reached but cannot claim. With a paid pass the list
// is empty, as those rows are granted directly.
std::vector<Rewards::RewardData> SeasonPassSpecialEvent::CollectLockedPaidRewards() {
    std::vector<Rewards::RewardData> rewards;
    if (_save.state != ESeasonPassState::Free) return rewards;
    for (const auto& row : config().levels())
        if (IsRewardEarned(row.level, ESeasonPassTrack::Premium))
            rewards.insert(rewards.end(), row.premiumRewards.begin(), row.premiumRewards.end());
    return rewards;
}

// Starts the run that was held back while the old season closed, if it can still start at the
// current time. Begin applies its own checks again, so a run with too few hours left by now is
// refused and false is returned.
bool SeasonPassSpecialEvent::TryBeginPending() {
    const auto pending = _run.TakePendingToStart(savedRun(), Core::ServerTime::UtcNow());
    return pending && Begin(*pending);
}

} // namespace Orchardy::Scripts::Events::SeasonPass
