/*
 * Drives a calendar run of the mine: starts or resumes it, counts points from merges, orders,
 * bubbles and shop purchases, pays the missions reached and shows the windows. CrystalMineRun
 * applies the rules to one record, _save; the code here adds the timer, saving, analytics and
 * subscriptions around it. Points are counted and saved at once, and reach the displayed balance
 * when their flight lands. SyncSources reads the active flag that PublishState sets, so
 * PublishState has to come first. Delayed callbacks and coroutines hold a weak copy of _alive and
 * test it before touching the object.
 */
#include "events/crystal_mine/CrystalMineSpecialEvent.h"

#include "events/crystal_mine/CrystalMineWindowData.h"
#include "events/calendar_run/CalendarEventWindows.h"

#include "analytics/messages/special_event/CrystalMineFinishedAnalyticMessage.h"
#include "analytics/messages/special_event/CrystalMineMissionCompletedAnalyticMessage.h"
#include "analytics/messages/special_event/SpecialEventActivatedAnalyticMessage.h"
#include "core/save/ISaveService.h"
#include "core/time/ServerTime.h"
#include "data/remote_config/IRemoteConfigService.h"
#include "flow/events/IGameEventsOrchestrator.h"
#include "merge_field/commands/CellPair.h"
#include "merge_field/model/FieldItem.h"
#include "merge_field/model/HexCell.h"
#include "merge_field/model/IReadOnlyMergeFieldState.h"
#include "merge_field/model/ItemConfig.h"
#include "merge_field/model/MergeFieldConfig.h"
#include "merge_field/service/CellCurrencyRewardData.h"
#include "merge_field/service/MergeFieldService.h"
#include "orders/IOrdersService.h"
#include "orders/OrderData.h"
#include "orders/IOrderRewardsPresentationTracker.h"
#include "orders/rewards/OrderRewards.h"
#include "progress/IPlayerProgressService.h"
#include "rewards/service/IRewardPromise.h"
#include "rewards/service/IRewardService.h"
#include "rewards/service/PredefinedRewardContainers.h"
#include "rewards/service/RewardPromise.h"
#include "shop/IShopService.h"
#include "shop/SupplyOfferData.h"
#include "ui/badges/BadgeService.h"
#include "ui/factories/ViewRegistry.h"
#include "core/reporting/DebugExtension.h"
#include "ui/views/TypeNames.h"
#include "ui/views/ViewKey.h"
#include "ui/windows/IWindowService.h"

#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/rx/MessageBroker.h"
#include "platform/task/Waits.h"
#include "platform/task/WhenAny.h"

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace Orchardy::Scripts::Events::CrystalMine {

namespace Messages = Analytics::AnalyticMessages::SpecialEvent;
using Flow::Calendar::CalendarEventData;
using S = ECrystalMineRunState;

// Members initialise in declaration order, and _balance and _timer are built from _d, so _d must
// stay declared ahead of both.
CrystalMineSpecialEvent::CrystalMineSpecialEvent(Dependencies dependencies)
    : _d(std::move(dependencies)), _balance(_d.remoteConfig),
      _storage(std::make_shared<Rewards::CurrencyStorage>(0, CURRENCY_ID)), _timer(_d.loop) {
    // Publish dereferences the broker without a test, so a missing one is refused here. Badges,
    // shop, save service and several others may be null and are tested where they are used.
    if (!_d.broker) throw std::invalid_argument("CrystalMineSpecialEvent needs the game's message broker");
    if (_d.badges)
        _badge = _d.badges->Register(UI::EBadgeHolderType::OrderPanelWidgets, ORDER_WIDGET_ADDRESS, _isEventActiveRx.AsObservable(),
                                     WIDGET_PRIORITY);
    if (_d.shopService) {
        std::weak_ptr<bool> alive = _alive;
        // Held for the life of the object, unlike the subscriptions in _sourceSubscriptions, so
        // purchases also count off the merge screen.
        _supplySubscription = _d.shopService->onSupplyPurchased().Subscribe([this, alive](const Shop::SupplyOfferData& supply) {
            if (!alive.expired()) HandleSupplyPurchased(supply);
        });
    }
}

CrystalMineSpecialEvent::~CrystalMineSpecialEvent() { Dispose(); }

void CrystalMineSpecialEvent::Dispose() {
    // Replacing the token releases the old one, so the weak copies held by callbacks and
    // coroutines expire and those stop at their next test.
    _alive = std::make_shared<bool>(true);
    _run.DropPending();
    _mergeScreenSubscriptions.Clear();
    _sourceSubscriptions.Clear();
    _timerEndSubscription.Dispose();
    _supplySubscription.Dispose();
    _badge.Dispose();
    // Dispose may be called by an owner and then again by the destructor; the test keeps the
    // second call off a disposed timer.
    if (!_timer.IsDisposed()) _timer.Dispose();
}

void CrystalMineSpecialEvent::Save(Core::ESaveLoadReason reason) {
    if (!_d.saveService) return;
    // With GrantReward everything is saved together, so a mission marked as claimed and the reward
    // registered for it do not part. Other reasons save this event's record alone.
    if (reason == Core::ESaveLoadReason::GrantReward) _d.saveService->SaveAll(reason);
    else _d.saveService->Save(*this, reason);
}

void CrystalMineSpecialEvent::Publish(const auto& message) { _d.broker->Publish(message); }

// An end date ten minutes ahead gives 600; one already past gives 0, not a negative number.
double CrystalMineSpecialEvent::timeLeftSeconds() const {
    return std::max(0.0, Core::TotalSeconds(_save.endDate - Core::ServerTime::UtcNow()));
}

// _isEventActiveRx is left alone: a loaded Running record does not count as active until Resume
// has checked its end date and called RunMissions.
void CrystalMineSpecialEvent::LoadSave(const CrystalMineRunData& save, int) {
    _save = save;
    _stateRx.SetValue(_save.state);
    _claimedMissionIndexRx.SetValue(_save.claimedMissionIndex);
}

void CrystalMineSpecialEvent::LoadDefaults() {
    _save = {};
    _stateRx.SetValue(S::None);
    _claimedMissionIndexRx.SetValue(0);
}

// Null without a run, and also when the saved configId is not in the balance, so callers test the
// result even while a run is going.
const CrystalMineConfigBalanceData* CrystalMineSpecialEvent::config() {
    if (_save.state == S::None) return nullptr;
    return _balance.Find(_save.configId);
}

// ---- Activation ----

void CrystalMineSpecialEvent::TryActivate(const CalendarEventData* eventData) {
    // A run kept from an earlier call is forgotten first, so it cannot begin after the calendar
    // has handed in something newer.
    _run.DropPending();
    if (!_balance.data()) return;
    // A claim registered but not granted before the game closed finds its container again.
    DefineClaimContainer();
    const auto saved = CrystalMineRun::ToSavedRun(_save);
    // Once a cheat run has finished it no longer counts as going, even though isCheatRun stays set
    // in the record.
    const bool isTestRunGoing = _save.isCheatRun && saved && !saved->isFinished;
    // The callback enters TryActivate again from the top, so a repeated attempt passes the same
    // checks as the first.
    if (!_run.Admit(SWITCH, _d.remoteConfig.get(), _d.playerProgress.get(), isTestRunGoing, eventData,
                    [this](const CalendarEventData* run) { TryActivate(run); }))
        return;
    Activate(eventData);
}

void CrystalMineSpecialEvent::Activate(const CalendarEventData* run) {
    const Core::DateTime now = Core::ServerTime::UtcNow();
    if (_save.state != S::None && !config()) {
        Core::DebugExtension::ReportErrorAsException(
            fmt::format("[CrystalMine] '{}' is gone from the balance, the saved run is abandoned", _save.configId));
        // Done before Apply, so the saved run passed to it below is read from the record after the
        // closing.
        AbandonRun(now);
    }
    // The callbacks capture the local now by reference, so they may only be called during Apply,
    // never kept. Closing, settling and resuming thereby judge by the same moment.
    _run.Apply(CrystalMineRun::ToSavedRun(_save), run, now,
               {.close = [&] { CloseRun(now); },
                .isStartHeldOverClose = true,
                .isEndOwed = [&] { return CrystalMineRun::IsFinished(_save) && _save.isEndFlowPending; },
                .settle = [&] { SettleFinishedRun(now); },
                .begin = [&](const CalendarEventData& incoming) { Begin(incoming); },
                .resume = [&](const CalendarEventData* incoming, bool isDeferred) { Resume(incoming, isDeferred, now); }});
}

void CrystalMineSpecialEvent::Begin(const CalendarEventData& run) {
    // Checked before the record is touched: a refused run leaves _save as it was.
    if (!_balance.Find(run.configId)) {
        Core::DebugExtension::ReportErrorAsException(
            fmt::format("[CrystalMine] {}: unknown configId '{}', the run is not started", run.eventId, run.configId));
        return;
    }
    const Core::DateTime now = Core::ServerTime::UtcNow();
    // The calendar hands a run in from its coming-soon start: it begins then, not at its start date.
    if (!CrystalMineRun::CanStart(run, now)) {
        // A row with two hours left falls short of MIN_START_LEAD, three hours, and is logged as
        // 120 min.
        platform::Log::Info("[CrystalMine] {}: {:.0f} min of the row left, the run is skipped", run.eventId,
                            Core::TotalSeconds(run.endDate - now) / 60.0);
        return;
    }
    StartRun(run.eventId, run.configId, run.endDate, false);
}

void CrystalMineSpecialEvent::StartRun(const std::string& eventId, const std::string& configId, Core::DateTime runEndDate,
                                       bool isCheat) {
    // The old timer goes before the record is overwritten, so an end meant for the previous run
    // cannot expire the new one.
    StopTimer();
    CrystalMineRun::Start(_save, eventId, configId, runEndDate, isCheat);
    _storage->Set(0, 0);
    RunMissions();
    // Saved before the window is queued, so a game closed straight afterwards still finds this run
    // in its save.
    Save(Core::ESaveLoadReason::None);
    Publish(Messages::SpecialEventActivatedAnalyticMessage(FEATURE_NAME, configId, timeLeftSeconds()));
    EnqueueWindow("auto");
}

void CrystalMineSpecialEvent::Resume(const CalendarEventData* run, bool isDeferred, Core::DateTime now) {
    // A deferred row is only kept for later and does not touch the record. Otherwise the
    // calendar's end date replaces the saved one before the expiry test, so a running mine whose
    // row was prolonged goes on.
    if (isDeferred) _run.SetPending(run);
    else if (run && _save.state == S::Running) _save.endDate = run->endDate;
    if (_save.state != S::Running) return;
    if (CrystalMineRun::IsExpired(_save, now)) {
        // A run whose time ran out while the game was closed ends the same way as one ended by the
        // timer, report included.
        HandleExpired();
        return;
    }
    // Both figures restart from the saved total. If 40 points were counted and only 25 had landed
    // when the game closed, the storage now starts at 40 and 40, and nothing is left in flight.
    _storage->Set(_save.currency, _save.currency);
    RunMissions();
    if (_save.isIntroPending || CrystalMineRun::HasUnclaimed(_save, config())) EnqueueWindow("auto");
}

// The order matters: were SyncSources called before PublishState, it would still see a new run as
// inactive and attach no source.
void CrystalMineSpecialEvent::RunMissions() {
    SetupTimer();
    PublishState();
    SyncSources();
}

void CrystalMineSpecialEvent::PublishState() {
    _isEventActiveRx.SetValue(_save.state == S::Running);
    _stateRx.SetValue(_save.state);
    _claimedMissionIndexRx.SetValue(_save.claimedMissionIndex);
}

void CrystalMineSpecialEvent::SetupTimer() {
    // Dropping the previous subscription leaves one end handler however often a run is set up. The
    // new one is in place before Start, so an end that comes at once is heard.
    _timerEndSubscription.Dispose();
    std::weak_ptr<bool> alive = _alive;
    _timerEndSubscription = _timer.onTimerEndRx().First().Subscribe([this, alive](const rx::Unit&) {
        if (!alive.expired()) HandleExpired();
    });
    _timer.Start(_save.endDate - Core::ServerTime::UtcNow());
}

void CrystalMineSpecialEvent::StopTimer() {
    // Unsubscribed before Stop, so that stopping the timer by hand cannot be taken for the end of
    // the run.
    _timerEndSubscription.Dispose();
    if (_timer.isRunningRx().Value()) _timer.Stop(false);
}

// Both callers test for Running first; without that, a finished run would be reported again.
void CrystalMineSpecialEvent::Expire() {
    CrystalMineRun::Expire(_save);
    ReportFinished();
}

void CrystalMineSpecialEvent::HandleExpired() {
    // The run may already have been completed by a claim or closed by the calendar; a late end
    // then does nothing.
    if (_save.state != S::Running) return;
    StopTimer();
    Expire();
    PublishState();
    // The active flag is now false, so this takes the mine's points off the open orders and leaves
    // no source subscribed.
    SyncSources();
    SettleFinishedRun(Core::ServerTime::UtcNow());
}

void CrystalMineSpecialEvent::ReportFinished() {
    // The number sent is of missions reached, not claimed: five reached and three claimed sends 5.
    Publish(Messages::CrystalMineFinishedAnalyticMessage(_save.configId,
                                                         CrystalMineRun::IsSuccess(_save, config()) ? "success" : "timeout",
                                                         _save.reportedMissionIndex, _save.currencyMerge, _save.currencyOrders,
                                                         _save.currencyBubbles, _save.currencyPurchases));
}

void CrystalMineSpecialEvent::CloseRun(Core::DateTime now) {
    // A run that has already finished skips the expiry and its report; the steps after it can be
    // repeated without harm to the record.
    if (_save.state == S::Running) Expire();
    StopTimer();
    PublishState();
    SyncSources();
    SettleFinishedRun(now);
}

void CrystalMineSpecialEvent::SettleFinishedRun(Core::DateTime now) {
    // The end flow has two ways out. With a window, ShowWindowFlow clears isEndFlowPending and
    // looks for a pending run after the window closes; without one, the same is done below at
    // once.
    if (CrystalMineRun::ShouldRunEndFlow(_save, now)) {
        EnqueueWindow("auto");
        return;
    }
    // Past the grace no window is shown, but missions the currency reached are still paid.
    if (config() && CrystalMineRun::HasUnclaimed(_save, config())) {
        int32_t from = 0, to = 0;
        std::shared_ptr<Rewards::IRewardPromise> promise;
        // TryClaim can return true with a null promise, hence the second test.
        if (TryClaim(from, to, promise) && promise) promise->Grant(true);
    }
    _save.isEndFlowPending = false;
    Save(Core::ESaveLoadReason::None);
    // Comes last, because a pending run may start here and overwrite the record that has just been
    // settled.
    TryBeginPending();
}

// Used when the run's configuration cannot be found. Success cannot be judged without its
// missions, so the report is sent here with a fixed "timeout" instead of through ReportFinished.
void CrystalMineSpecialEvent::AbandonRun(Core::DateTime now) {
    StopTimer();
    if (!CrystalMineRun::IsFinished(_save)) {
        CrystalMineRun::Close(_save, now);
        Publish(Messages::CrystalMineFinishedAnalyticMessage(_save.configId, std::string("timeout"), _save.reportedMissionIndex,
                                                             _save.currencyMerge, _save.currencyOrders, _save.currencyBubbles,
                                                             _save.currencyPurchases));
    }
    // No end window is owed after this, so isEndOwed answers false when Activate goes on to Apply.
    _save.isEndFlowPending = false;
    PublishState();
    SyncSources();
    Save(Core::ESaveLoadReason::None);
}

// The kept run passes through Begin, so its configuration and the time it has left are checked
// again at the moment it starts.
void CrystalMineSpecialEvent::TryBeginPending() {
    if (auto run = _run.TakePendingToStart(CrystalMineRun::ToSavedRun(_save), Core::ServerTime::UtcNow())) Begin(*run);
}

// ---- Currency ----

int32_t CrystalMineSpecialEvent::Count(int32_t amount, ECrystalMineSource source) {
    const auto* variant = config();
    // Nothing is counted for zero or negative amounts, after the run has ended, or when the
    // configuration is gone.
    if (!variant || amount <= 0 || _save.state != S::Running) return 0;
    // Read before AddCurrency, which moves the index. With 2 missions reached before and 2 newly
    // reached, the loop below reports numbers 3 and 4, so analytics number missions from 1.
    const int32_t before = _save.reportedMissionIndex;
    const int32_t reached = CrystalMineRun::AddCurrency(_save, *variant, amount, source);
    // Only the promised figure rises here. The balance follows through AddToBalance, portion by
    // portion, as the flights land.
    _storage->AddPromised(amount, FEATURE_NAME);
    Save(Core::ESaveLoadReason::None);
    for (int32_t k = before + 1; k <= before + reached; ++k)
        Publish(Messages::CrystalMineMissionCompletedAnalyticMessage(_save.configId, k, timeLeftSeconds()));
    return reached;
}

void CrystalMineSpecialEvent::Collect(int32_t amount, ECrystalMineSource source) {
    // Points that reach no new mission open nothing, so ordinary merges do not interrupt play.
    if (Count(amount, source) > 0) EnqueueWindow("auto");
}

// ---- Claims ----

std::optional<Rewards::RewardData> CrystalMineSpecialEvent::DefineClaimContainer() {
    const auto* variant = config();
    // Before the first claim both indices are 0 and there is nothing to define. A balance that now
    // has fewer missions than were claimed is refused as well.
    if (!variant || _save.lastClaimStart >= _save.claimedMissionIndex || _save.claimedMissionIndex > variant->missionCount())
        return std::nullopt;
    std::vector<Rewards::RewardData> rewards;
    for (int32_t i = _save.lastClaimStart; i < _save.claimedMissionIndex; ++i)
        if (const auto* mission = variant->MissionAt(i)) rewards.push_back(mission->GetReward());
    // Built only from saved values, so the same claim gives the same id after a restart. With
    // lastClaimStart 2 and claimedMissionIndex 5 the container holds missions 2, 3 and 4 and the
    // id ends in "_2_5". A changed format would no longer match claims registered under the old
    // one.
    const std::string id = fmt::format("{}_{}_{}_{}", FEATURE_NAME, _save.configId, _save.lastClaimStart, _save.claimedMissionIndex);
    if (_d.defineContainer) return _d.defineContainer(id, rewards);
    return Rewards::PredefinedRewardContainers::DefineRewardContainer(id, "Container", rewards, *_d.broker);
}

// On success from is the first mission claimed and to is one past the last: 2 and 5 mean missions
// 2 to 4. A true result means the claim was recorded; the promise has to be tested separately.
bool CrystalMineSpecialEvent::TryClaim(int32_t& from, int32_t& to, std::shared_ptr<Rewards::IRewardPromise>& promise) {
    from = to = 0;
    promise = nullptr;
    const auto* variant = config();
    if (!variant) return false;
    // Remembered before Claim, which may itself turn a running mine into a completed one.
    const bool wasRunning = _save.state == S::Running;
    if (!CrystalMineRun::Claim(_save, *variant, Core::ServerTime::UtcNow(), from, to)) return false;
    const auto container = DefineClaimContainer();
    if (container && _d.rewardService) promise = _d.rewardService->Register(*container);
    else
        Core::DebugExtension::ReportErrorAsException(
            fmt::format("[CrystalMine] '{}': the container of missions {} to {} was not defined, nothing granted", _save.configId,
                        from, to - 1));
    // The reward is registered before this save, so the stored claim has its reward beside it.
    Save(Core::ESaveLoadReason::GrantReward);
    // Finishing is reported only if this claim completed the run. A claim made after the time ran
    // out was already reported by Expire.
    if (wasRunning && _save.state == S::Completed) {
        StopTimer();
        ReportFinished();
        PublishState();
        SyncSources();
    } else {
        PublishState();
    }
    return true;
}

// ---- Windows ----

void CrystalMineSpecialEvent::EnqueueWindow(const std::string& source) {
    // One request at a time: the flag is released when ShowWindowFlow starts, or by the last
    // callback below if the start window is put off. If neither happened, no further window could
    // be queued.
    if (_isWindowQueued || !_d.gameEventsOrchestrator) return;
    _isWindowQueued = true;
    Flow::Events::GameEventActivator show = [self = this, alive = std::weak_ptr<bool>(_alive), source] {
        return ShowWindowFlow(self, alive, source);
    };
    // Any source other than "auto" goes straight into the queue and is not subject to the limit on
    // start windows.
    if (source != "auto") {
        _d.gameEventsOrchestrator->EnqueueEvent(Flow::Events::EGameEventType::Window, std::move(show), -1);
        return;
    }
    // Left to the mine's widget at a start that has shown enough; queued again when due.
    _d.gameEventsOrchestrator->EnqueueStartWindow(Flow::Events::EStartWindow::CrystalMine, std::move(show), {},
                                                  [self = this, alive = std::weak_ptr<bool>(_alive)] {
                                                      if (!alive.expired()) self->_isWindowQueued = false;
                                                  });
}

void CrystalMineSpecialEvent::ShowWindowEnqueue(const std::string& source) {
    if (_save.state == S::Running) EnqueueWindow(source);
}

task::Task<void> CrystalMineSpecialEvent::WaitForRewardPresentations(CrystalMineSpecialEvent* self) {
    // The wait has a time limit, so a presentation that does not end cannot hold the window back
    // for good.
    if (auto tracker = self->_d.presentationTracker) {
        auto wait = tracker->WaitUntilIdle(std::chrono::seconds(REWARD_PRESENTATION_TIMEOUT_SECONDS), "CrystalMine");
        co_await wait;
    }
}

task::Task<bool> CrystalMineSpecialEvent::OpenAndWaitClosed(CrystalMineSpecialEvent* self, std::type_index type,
                                                            std::shared_ptr<Core::WindowData> data, std::string source) {
    return CalendarEventWindows::OpenAndWaitClosed(self->_d.windowService, self->_d.views, type, std::move(data), std::move(source),
                                                   "CrystalMine");
}

task::Task<void> CrystalMineSpecialEvent::ShowMainWindow(CrystalMineSpecialEvent* self, std::string source) {
    const bool intro = self->_save.isIntroPending;
    if (intro) {
        // Cleared and saved before the window opens, so the intro is not repeated if the game is
        // closed while it is on screen.
        self->_save.isIntroPending = false;
        self->Save(Core::ESaveLoadReason::None);
    }
    auto shown = OpenAndWaitClosed(self, Core::WindowKey<CrystalMineMainWindowData>(), std::make_shared<CrystalMineMainWindowData>(intro),
                                   std::move(source));
    co_await shown;
}

// Static, with the object passed as self, because the queue may run it after disposal: alive is
// tested before the first use of self and again after each wait.
task::Task<void> CrystalMineSpecialEvent::ShowWindowFlow(CrystalMineSpecialEvent* self, std::weak_ptr<bool> alive, std::string source) {
    if (alive.expired()) co_return;
    self->_isWindowQueued = false;
    // A bound orders service stands for an open merge screen. The owed flag is picked up by
    // BindMergeScreen, which queues the flow again.
    self->_isWindowOwed = !self->_ordersService;
    // Off the merge screen nothing opens: the flow is owed until the screen is bound again.
    if (self->_isWindowOwed) co_return;
    auto wait = WaitForRewardPresentations(self);
    co_await wait;
    if (alive.expired()) co_return;
    // Judged after the wait, as the run may have ended or been claimed in the meantime.
    if (self->_save.state == S::Running || CrystalMineRun::HasUnclaimed(self->_save, self->config())) {
        auto main = ShowMainWindow(self, source);
        co_await main;
        if (alive.expired()) co_return;
    }
    // The time may run out while the main window is open. Missions still unclaimed when it closes
    // bring the window up once more before the end window.
    if (CrystalMineRun::IsFinished(self->_save) && CrystalMineRun::HasUnclaimed(self->_save, self->config())) {
        auto main = ShowMainWindow(self, "auto");
        co_await main;
        if (alive.expired()) co_return;
    }
    if (CrystalMineRun::IsFinished(self->_save) && self->_save.isEndFlowPending) {
        const auto* variant = self->config();
        const bool success = self->_save.claimedMissionIndex >= (variant ? variant->missionCount() : 0);
        auto over = OpenAndWaitClosed(self, Core::WindowKey<CrystalMineEventOverWindowData>(),
                                      std::make_shared<CrystalMineEventOverWindowData>(success), "auto");
        co_await over;
        if (alive.expired()) co_return;
        // Cleared only after the window has closed: a game shut down while it is open still owes
        // it at the next start, as long as the grace lasts.
        self->_save.isEndFlowPending = false;
        self->Save(Core::ESaveLoadReason::None);
        self->TryBeginPending();
    }
}

// ---- Merge screen ----

void CrystalMineSpecialEvent::BindMergeScreen(std::shared_ptr<const MergeField::IReadOnlyMergeFieldState> fieldState,
                                              std::shared_ptr<MergeField::IMergeFieldService> mergeFieldService,
                                              std::shared_ptr<Orders::IOrdersService> ordersService) {
    // Cleared here too, so binding a second screen without unbinding the first leaves no handler
    // on the old services.
    _mergeScreenSubscriptions.Clear();
    _sourceSubscriptions.Clear();
    _isFieldReady = false;
    _mergeFieldState = std::move(fieldState);
    _mergeFieldService = std::move(mergeFieldService);
    _ordersService = std::move(ordersService);
    // Queued after _ordersService is set, since the flow tests it and would otherwise be owed
    // again.
    if (_isWindowOwed) EnqueueWindow("auto");
    if (!_mergeFieldService) return;
    std::weak_ptr<bool> alive = _alive;
    // Until the field is initialised _isFieldReady stays false and SyncSources attaches nothing.
    _mergeFieldService->isInitialised()
        .AsObservable()
        .First([](bool ready) { return ready; })
        .Subscribe([this, alive](bool) {
            if (alive.expired()) return;
            _isFieldReady = true;
            SyncSources();
        })
        .AddTo(_mergeScreenSubscriptions);
}

void CrystalMineSpecialEvent::UnbindMergeScreen() {
    _mergeScreenSubscriptions.Clear();
    _sourceSubscriptions.Clear();
    _isFieldReady = false;
    _mergeFieldState.reset();
    _mergeFieldService.reset();
    // From here on ShowWindowFlow finds no orders service, and a window that comes due is owed
    // instead of opened.
    _ordersService.reset();
}

// ---- Sources ----

void CrystalMineSpecialEvent::SyncSources() {
    // Everything is rebuilt on each call. Keeping the old subscriptions would count one merge
    // twice after a second call.
    _sourceSubscriptions.Clear();
    // All three must hold. If one fails, the loop below removes the mine's points from orders that
    // already carry them, and no source is subscribed.
    const bool attach = _isEventActiveRx.Value() && config() && _isFieldReady;
    if (_ordersService) {
        auto each = [&](const std::shared_ptr<Orders::OrderData>& order) {
            if (!order) return;
            if (attach) AddOrderReward(order);
            else if (order->reward().Find<Orders::CrystalMinePointsOrderReward>()) order->reward().Remove<Orders::CrystalMinePointsOrderReward>();
        };
        for (const auto& [id, order] : _ordersService->ordersRx()) each(order);
        for (const auto& order : _ordersService->externalOrdersRx()) each(order);
    }
    if (!attach) return;
    std::weak_ptr<bool> alive = _alive;
    if (_ordersService) {
        _ordersService->ordersRx()
            .ObserveAdd()
            .Subscribe([this, alive](const rx::DictionaryAddEvent<int32_t, std::shared_ptr<Orders::OrderData>>& event) {
                if (!alive.expired()) AddOrderReward(event.value);
            })
            .AddTo(_sourceSubscriptions);
        _ordersService->externalOrdersRx()
            .ObserveAdd()
            .Subscribe([this, alive](const rx::CollectionAddEvent<std::shared_ptr<Orders::OrderData>>& event) {
                if (!alive.expired()) AddOrderReward(event.value);
            })
            .AddTo(_sourceSubscriptions);
    }
    // The merge stream belongs to the concrete class, not the interface; with another
    // implementation of the service, merges bring no points.
    if (auto* field = dynamic_cast<MergeField::MergeFieldService*>(_mergeFieldService.get()))
        field->streams()
            .cellItemsMergedRx.AsObservable()
            .Subscribe([this, alive](const MergeField::CellPair& cells) {
                if (!alive.expired()) HandleCellItemsMerged(cells);
            })
            .AddTo(_sourceSubscriptions);
    // The first value is skipped because a reactive property repeats its current one to a new
    // subscriber: the last bubble popped would be counted again at each rebuild.
    if (_mergeFieldState)
        _mergeFieldState->poppedBubbleOnItemRx()
            .AsObservable()
            .Skip(1)
            .Where([](const std::shared_ptr<MergeField::FieldItem>& item) { return item != nullptr; })
            .Subscribe([this, alive](const std::shared_ptr<MergeField::FieldItem>& item) {
                if (!alive.expired()) HandleBubblePopped(item);
            })
            .AddTo(_sourceSubscriptions);
}

void CrystalMineSpecialEvent::AddOrderReward(const std::shared_ptr<Orders::OrderData>& order) {
    const auto* variant = config();
    // SyncSources visits the same orders repeatedly, so an order that already has the mine's
    // reward is left alone.
    if (!order || !variant || order->reward().Find<Orders::CrystalMinePointsOrderReward>()) return;
    std::weak_ptr<bool> alive = _alive;
    std::weak_ptr<Rewards::CurrencyStorage> storage = _storage;
    // The first callback counts the points, the second moves landed portions into the balance.
    // Each guards its own target, since an order can outlive this object.
    order->reward().Add(std::make_shared<Orders::CrystalMinePointsOrderReward>(
        *order, variant->ordersFactor,
        [this, alive](int32_t amount) {
            if (!alive.expired()) Collect(amount, ECrystalMineSource::Orders);
        },
        [storage](int32_t portion) {
            if (auto held = storage.lock()) held->AddToBalance(portion);
        }));
}

void CrystalMineSpecialEvent::HandleCellItemsMerged(const MergeField::CellPair& cells) {
    const auto* variant = config();
    if (!variant || !cells.target || !cells.target->hasItem()) return;
    const auto& descriptor = cells.target->itemReactive()->descriptor();
    // Points come from the item found in the target cell, and only if it is an ordinary Item;
    // other types give nothing.
    if (descriptor.type != MergeField::EItemType::Item) return;
    FlyFromCell(cells.target, CrystalMineRun::MergePoints(descriptor.lvl, variant->mergeLevelOffset), ECrystalMineSource::Merge);
}

void CrystalMineSpecialEvent::HandleBubblePopped(const std::shared_ptr<MergeField::FieldItem>& item) {
    const auto* variant = config();
    if (!variant || !item || !_mergeFieldState) return;
    MergeField::HexCell* cell = (*_mergeFieldState)[item->coordinates];
    FlyFromCell(cell, CrystalMineRun::BubblePoints(item->descriptor().lvl, variant->bubbleFactor), ECrystalMineSource::Bubbles);
}

void CrystalMineSpecialEvent::FlyFromCell(MergeField::HexCell* cell, int32_t amount, ECrystalMineSource source) {
    if (amount < 1) return;
    // Counted and saved before any animation.
    Collect(amount, source);
    // The landing holds only the storage, weakly, so a flight still in the air keeps nothing alive
    // and does not need this object.
    std::weak_ptr<Rewards::CurrencyStorage> storage = _storage;
    auto land = [storage](int32_t portion) {
        if (auto held = storage.lock()) held->AddToBalance(portion);
    };
    auto* field = dynamic_cast<MergeField::MergeFieldService*>(_mergeFieldService.get());
    // Without a field there is no flight, so the balance takes the whole amount at once and
    // matches what was promised.
    if (!field) {
        land(amount);
        return;
    }
    MergeField::CellCurrencyRewardData reward;
    reward.cell = cell;
    reward.currencyId = CURRENCY_ID;
    reward.amount = amount;
    reward.onStep = land;
    field->CurrencyRewardFromMerge(reward);
}

void CrystalMineSpecialEvent::HandleSupplyPurchased(const Shop::SupplyOfferData& supply) {
    const auto* variant = config();
    // This handler is not managed by SyncSources, so it has to test the active flag itself.
    if (!variant || !_isEventActiveRx.Value()) return;
    if (supply.purchaseType != Shop::EPurchaseType::Gems) return;
    const auto* item = _d.mergeFieldConfig ? _d.mergeFieldConfig->TryGetItemConfig(supply.reward.id()) : nullptr;
    if (!item || item->descriptor.type != MergeField::EItemType::Item) return;
    const int32_t amount = CrystalMineRun::BubblePoints(item->descriptor.lvl, variant->bubbleFactor);
    if (amount < 1) return;
    // Count instead of Collect, because Collect would queue the window at once, ahead of the
    // bought reward.
    const int32_t reached = Count(amount, ECrystalMineSource::Purchases);
    // No flight follows a purchase, so the amount just promised is added to the balance here.
    _storage->AddToBalance(amount);
    if (reached > 0) Core::DebugExtension::ForgetWithReport(ShowWindowAfterPurchaseRewards(this, _alive));
}

// The window waits until the bought reward has been presented, 21 s at the most.
task::Task<void> CrystalMineSpecialEvent::ShowWindowAfterPurchaseRewards(CrystalMineSpecialEvent* self, std::weak_ptr<bool> alive) {
    if (self->_isWindowQueued || !self->_d.rewardService) co_return;
    // Taken before the first wait, so that points earned meanwhile do not queue a second window.
    self->_isWindowQueued = true;
    auto promises = std::make_shared<std::vector<std::shared_ptr<Rewards::IRewardPromise>>>();
    rx::CompositeDisposable capture;
    // The three subscriptions may deliver the same promise more than once. That does no harm: the
    // loop passes over those already completed.
    self->_d.rewardService->onRewardRegistered()
        .Subscribe([promises](const std::shared_ptr<Rewards::IRewardPromise>& promise) { promises->push_back(promise); })
        .AddTo(capture);
    self->_d.rewardService->onRewardToGrant()
        .Subscribe([promises](const std::shared_ptr<Rewards::IRewardPromise>& promise) { promises->push_back(promise); })
        .AddTo(capture);
    self->_d.rewardService->onInnerRewardsToGrant()
        .Subscribe([promises](const Rewards::PromiseList& inner) { promises->insert(promises->end(), inner.begin(), inner.end()); })
        .AddTo(capture);
    auto* loop = self->_d.loop;
    auto delay = task::Delay(PURCHASE_REWARDS_CAPTURE_MS, task::CancellationToken::None(), task::DelayType::Scaled, loop);
    co_await delay;
    if (alive.expired()) co_return;
    platform::FrameLoop* clock = loop ? loop : platform::FrameLoop::Current();
    const double started = clock ? clock->time() : 0.0;
    int elapsedMs = 0;
    // Subscriptions stay open during the loop, so promises that appear while an earlier one is
    // awaited are waited for too. An empty list ends it at once.
    while (!promises->empty() && elapsedMs < PURCHASE_REWARDS_TIMEOUT_MS) {
        auto promise = promises->back();
        promises->pop_back();
        if (promise && promise->stateRx().Value() != Rewards::EPromiseState::Completed) {
            auto done = promise->WaitUntilComplete();
            // Each wait gets only what is left of the common limit: after 4000 ms the next promise
            // may take the timeout less 4000, so many promises do not add up their limits.
            auto limit = task::Delay(PURCHASE_REWARDS_TIMEOUT_MS - elapsedMs, task::CancellationToken::None(), task::DelayType::Scaled, loop);
            auto first = task::WhenAny(done, limit);
            co_await first;
            if (alive.expired()) co_return;
        }
        // Frame loop time is in seconds, so 1.5 becomes 1500 ms. Without a clock the limit counts
        // as used up and the loop stops after one pass.
        elapsedMs = clock ? static_cast<int>((clock->time() - started) * 1000.0) : PURCHASE_REWARDS_TIMEOUT_MS;
    }
    capture.Clear();
    if (!self->_d.gameEventsOrchestrator) {
        // No flow will run to release the flag, so it is released here.
        self->_isWindowQueued = false;
        co_return;
    }
    std::shared_ptr<Flow::Events::IAwaitableRequest> nested;
    // The flag stays set until ShowWindowFlow starts, which also checks the merge screen and waits
    // for presentations again.
    self->_d.gameEventsOrchestrator->EnqueueNestedEvent(
        Flow::Events::EGameEventType::Window, [self, alive] { return ShowWindowFlow(self, alive, "auto"); }, nested);
}

} // namespace Orchardy::Scripts::Events::CrystalMine
