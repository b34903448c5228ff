/*
 * Runs the event from calendar activation to the closing windows. TryActivate hands the incoming
 * run to Decide, which begins, resumes or closes a run; the window flow turns a Pending run into a
 * Running one and arms the stage timer. While a stage is live, an external order mirrors it, and
 * ClaimStage collects the matching field items and ends in CompleteStage. A missed deadline goes
 * through HandleStageExpiry instead. Both endings can lead to EndFlow, after which a parked run
 * may start. The record is changed first, then published, because subscribers read it back.
 */
#include "events/hat_trick/HatTrickSpecialEvent.h"

#include "events/hat_trick/HatTrickOrderMatcher.h"
#include "events/hat_trick/HatTrickWindowData.h"
#include "events/calendar_run/CalendarEventWindows.h"

#include "analytics/messages/special_event/HatTrickFinishedAnalyticMessage.h"
#include "analytics/messages/special_event/HatTrickStageCompletedAnalyticMessage.h"
#include "analytics/messages/special_event/SpecialEventActivatedAnalyticMessage.h"
#include "core/input/IInteractionBlockerService.h"
#include "core/loading/ILoading.h"
#include "core/save/ISaveService.h"
#include "core/time/ServerTime.h"
#include "data/remote_config/IRemoteConfigService.h"
#include "flow/events/IGameEventsOrchestrator.h"
#include "merge_field/model/FieldItem.h"
#include "merge_field/model/HexCell.h"
#include "merge_field/model/IReadOnlyMergeFieldState.h"
#include "merge_field/service/MergeFieldService.h"
#include "orders/CollectOrderRewardHelperData.h"
#include "orders/IOrdersService.h"
#include "orders/OrderData.h"
#include "orders/IOrderRewardsPresentationTracker.h"
#include "orders/rewards/OrderRewards.h"
#include "progress/IPlayerProgressService.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/ICurrencyStorage.h"
#include "rewards/currency/IEnergyStorage.h"
#include "rewards/service/IRewardPromise.h"
#include "rewards/service/IRewardService.h"
#include "rewards/service/PredefinedRewardContainers.h"
#include "rewards/service/RewardPromise.h"
#include "ui/badges/BadgeService.h"
#include "ui/factories/ViewRegistry.h"
#include "core/reporting/DebugExtension.h"
#include "ui/views/TypeNames.h"
#include "ui/views/ViewKey.h"
#include "ui/windows/IWindowService.h"

#include "platform/core/Log.h"
#include "platform/rx/MessageBroker.h"
#include "platform/task/Waits.h"

#include <fmt/core.h>

#include <algorithm>
#include <stdexcept>

namespace Orchardy::Scripts::Events::HatTrick {

namespace Messages = Analytics::AnalyticMessages::SpecialEvent;
using Flow::Calendar::CalendarEventData;
using S = EHatTrickRunState;

HatTrickSpecialEvent::HatTrickSpecialEvent(Dependencies dependencies)
    : _d(std::move(dependencies)), _balance(_d.remoteConfig), _stageTimer(_d.loop) {
    // The members above read from _d and not from the parameter, which has been moved from by
    // then. This relies on _d being declared before _balance and _stageTimer.
    if (!_d.broker) throw std::invalid_argument("HatTrickSpecialEvent needs the game's message broker");
    if (_d.badges)
        _d.badges->Register(UI::EBadgeHolderType::OrderPanelWidgets, ORDER_WIDGET_ADDRESS, _isEventActiveRx.AsObservable(),
                            ORDER_WIDGET_PRIORITY)
            .AddTo(_badges);
}

HatTrickSpecialEvent::~HatTrickSpecialEvent() { Dispose(); }

// May run twice, once by an explicit call and once from the destructor, so each step has to
// tolerate an already disposed object. EndClaim is part of it because a claim cut short would
// otherwise leave field input disabled.
void HatTrickSpecialEvent::Dispose() {
    _run.DropPending();
    _badges.Clear();
    _mergeScreenSubscriptions.Clear();
    _timerEndSubscription.Dispose();
    _isTimerArmed = false;
    EndClaim();
    if (!_stageTimer.IsDisposed()) _stageTimer.Dispose();
}

// A granted reward changes more than this event's record, so that reason saves everything
// together: the payment and the flag or stage index that says it was made. Other reasons write
// just this record. Without a save service nothing is written.
void HatTrickSpecialEvent::Save(Core::ESaveLoadReason reason) {
    if (!_d.saveService) return;
    if (reason == Core::ESaveLoadReason::GrantReward) _d.saveService->SaveAll(reason);
    else _d.saveService->Save(*this, reason);
}

void HatTrickSpecialEvent::Publish(const auto& message) { _d.broker->Publish(message); }

// Leaves _isEventActiveRx alone. A loaded Running record therefore gives no current stage until
// Resume has checked its deadline and called PublishState.
void HatTrickSpecialEvent::LoadSave(const HatTrickRunData& save, int) {
    _save = save;
    _stateRx.SetValue(_save.state);
    _stageIndexRx.SetValue(_save.stageIndex);
}

void HatTrickSpecialEvent::LoadDefaults() {
    _save = {};
    _stateRx.SetValue(S::None);
    _stageIndexRx.SetValue(0);
}

// Looked up afresh on each call, so an id that is no longer in the balance gives null. Callers
// must be ready for null even when a run is saved.
const HatTrickConfigBalanceData* HatTrickSpecialEvent::config() {
    if (_save.state == S::None) return nullptr;
    return _balance.Find(_save.configId);
}

// Goes by the published active flag and not by the saved state, so it stays null between loading a
// record and resuming it. An index outside the variant's stages is logged and also gives null,
// which makes SyncStageOrder remove the order.
const HatTrickStageBalanceData* HatTrickSpecialEvent::currentStage() {
    if (!_isEventActiveRx.Value()) return nullptr;
    const auto* variant = config();
    if (!variant) return nullptr;
    const auto* stage = HatTrickRun::StageAt(*variant, _save.stageIndex);
    if (!stage) platform::Log::Warning("[HatTrick] the saved stage {} is not among the variant's stages", _save.stageIndex);
    return stage;
}

rx::Observable<Orders::CollectOrderRewardHelperData> HatTrickSpecialEvent::stageClaimedRx() const {
    return _stageClaimed.AsObservable();
}

bool HatTrickSpecialEvent::isGrandPrizePending() const { return _save.state == S::Completed && !_save.isGrandPrizeGranted; }

void HatTrickSpecialEvent::MarkActivationShown() {
    if (_save.isActivationShown) return;
    _save.isActivationShown = true;
    Save(Core::ESaveLoadReason::None);
}

void HatTrickSpecialEvent::MarkStageTransitionShown() {
    if (!_save.isStageTransitionPending) return;
    _save.isStageTransitionPending = false;
    Save(Core::ESaveLoadReason::None);
}

// The container id depends on the config id alone: a config "a" gives
// "HatTrickSpecialEvent_grand_prize_a". The same saved run thus arrives at the same id after a
// restart.
std::optional<Rewards::RewardData> HatTrickSpecialEvent::DefineGrandPrize() {
    const auto* variant = config();
    if (!variant) return std::nullopt;
    const std::string id = "HatTrickSpecialEvent_grand_prize_" + _save.configId;
    const auto rewards = HatTrickBalanceRewards::ToRewards(variant->grandPrize);
    if (_d.defineContainer) return _d.defineContainer(id, rewards);
    return Rewards::PredefinedRewardContainers::DefineRewardContainer(id, "Container", rewards, *_d.broker);
}

// Registers the prize and records it as granted, but leaves calling Grant to the caller. Null
// means that nothing was pending or that the container could not be made; in the second case the
// flag stays clear, so a later call can try again.
std::shared_ptr<Rewards::IRewardPromise> HatTrickSpecialEvent::ClaimGrandPrize() {
    if (!isGrandPrizePending()) return nullptr;
    const auto container = DefineGrandPrize();
    if (!container || !_d.rewardService) {
        Core::DebugExtension::ReportErrorAsException(
            fmt::format("[HatTrick] '{}': the grand prize container was not defined, nothing granted", _save.configId));
        return nullptr;
    }
    auto promise = _d.rewardService->Register(*container);
    _save.isStageTransitionPending = false;
    // Set and saved before the promise is returned, so by the time the caller grants it the record
    // already refuses a second claim.
    _save.isGrandPrizeGranted = true;
    Save(Core::ESaveLoadReason::GrantReward);
    // A support trail for "paid twice / never paid" reports; the restart tests wait for it too.
    platform::Log::Info("[HatTrick] '{}': the grand prize is claimed and being paid", _save.configId);
    return promise;
}

// ---- Activation ----

void HatTrickSpecialEvent::TryActivate(const CalendarEventData* eventData) {
    // Each activation replaces a run parked by an earlier one; it is parked again further on if it
    // still has to wait.
    _run.DropPending();
    if (!_balance.data()) return;
    // Done ahead of the admission check, so the saved run's prize container is defined even when
    // that check ends this call.
    if (_save.state != S::None && config()) DefineGrandPrize();
    const bool isTestRunGoing = _save.isCheatRun && !HatTrickRun::IsFinished(_save) && _save.state != S::None;
    if (!_run.Admit(SWITCH, _d.remoteConfig.get(), _d.playerProgress.get(), isTestRunGoing, eventData,
                    [this](const CalendarEventData* run) { TryActivate(run); }))
        return;
    // Copied because Decide can suspend while static data loads, and the caller's pointer need not
    // live that long.
    std::optional<CalendarEventData> incoming;
    if (eventData) incoming = *eventData;
    Core::DebugExtension::ForgetWithReport(Decide(this, _alive, std::move(incoming)));
}

// Static, with its arguments taken by value, so they live in the coroutine frame. A false result
// from the load ends it before self is touched again.
task::Task<void> HatTrickSpecialEvent::Decide(HatTrickSpecialEvent* self, std::weak_ptr<bool> alive,
                                              std::optional<CalendarEventData> eventData) {
    auto loaded = CalendarEventRun::StaticDataLoaded(self->_d.staticData, self->_d.loop, alive);
    if (!co_await loaded) co_return;
    const Core::DateTime now = Core::ServerTime::UtcNow();
    // Has to come before Apply. Abandon leaves the run Failed with no end flow pending, so
    // isEndOwed answers false and a variant that no longer exists is not asked for its windows.
    if (self->_save.state != S::None && !self->config()) {
        Core::DebugExtension::ReportErrorAsException(
            fmt::format("[HatTrick] '{}' is gone from the balance, the saved run is abandoned", self->_save.configId));
        self->Abandon(now);
    }
    // All callbacks share the one value of now, so closing, settling and resuming judge deadlines
    // by the same moment. They capture this frame by reference and must not be kept beyond this
    // coroutine.
    self->_run.Apply(
        HatTrickRun::ToSavedRun(self->_save), eventData ? &*eventData : nullptr, now,
        {.close = [&] { self->CloseRun(now); },
         .isStartHeldOverClose = true,
         .isEndOwed = [&] { return HatTrickRun::IsFinished(self->_save) && self->_save.isEndFlowPending; },
         .settle = [&] { self->SettleFinishedRun(now); },
         .begin = [&](const CalendarEventData& incoming) { self->Begin(incoming); },
         .resume = [&](const CalendarEventData* incoming, bool isDeferred) { self->Resume(incoming, isDeferred, now); }});
}

// Validates everything before it touches the record: on false the previous save, timer and
// published state are unchanged. On success the run still has no ticking stage, because the clock
// starts in WindowFlow.
bool HatTrickSpecialEvent::Begin(const CalendarEventData& eventData) {
    const auto* variant = _balance.Find(eventData.configId);
    if (!variant) {
        Core::DebugExtension::ReportErrorAsException(fmt::format("[HatTrick] {}: unknown configId '{}', the run is not started",
                                                                 eventData.eventId, eventData.configId));
        return false;
    }
    // Skipped when no item check was supplied. A null stage or item list counts as empty and a
    // null id is passed over, so only an id that is present and unknown rejects the run.
    if (_d.isKnownItem && variant->stages)
        for (const auto& stage : *variant->stages)
            for (const auto& id : stage && stage->items ? *stage->items : std::vector<std::optional<std::string>>{})
                if (id && !_d.isKnownItem(*id)) {
                    Core::DebugExtension::ReportErrorAsException(fmt::format(
                        "[HatTrick] {}: '{}' names an unknown item '{}', the run is not started", eventData.eventId,
                        eventData.configId, *id));
                    return false;
                }
    // The previous run's timer must be gone before the record is overwritten, or its end signal
    // could expire the new run.
    StopStageTimer();
    HatTrickRun::Start(_save, eventData.eventId, eventData.configId, eventData.endDate, false);
    PublishState();
    Save(Core::ESaveLoadReason::None);
    ShowWindowEnqueue("auto");
    return true;
}

void HatTrickSpecialEvent::Resume(const CalendarEventData* eventData, bool isDeferred, Core::DateTime now) {
    // A deferred run is parked for later and leaves the current record as it is. Otherwise the
    // calendar entry belongs to the run already saved, and just its end date is taken over.
    if (isDeferred) _run.SetPending(eventData);
    else if (eventData) _save.runEndDate = eventData->endDate;
    if (_save.state == S::Running) {
        // The deadline may have passed while the game was closed. Such a stage goes straight to
        // expiry and is never published as active.
        if (HatTrickRun::IsStageExpired(_save, now)) {
            HandleStageExpiry();
            return;
        }
        SetupStageTimer(now);
        PublishState();
        // A running event opens its window by itself only until the activation was marked as
        // shown. A Pending one queues it each time, because that flow is what starts the stages.
        if (!_save.isActivationShown) ShowWindowEnqueue("auto");
    } else if (_save.state == S::Pending) {
        ShowWindowEnqueue("auto");
    }
}

// Call it after _save has changed. Subscribers to the active flag run SyncStageOrder and
// RefreshStageItems, which read the record and not the published value.
void HatTrickSpecialEvent::PublishState() {
    _isEventActiveRx.SetValue(_save.state == S::Running);
    _stateRx.SetValue(_save.state);
    _stageIndexRx.SetValue(_save.stageIndex);
}

// Replaces the earlier subscription first, so that one timer end has one handler. The subscription
// exists before Start, so even a timer that ends at once is noticed.
void HatTrickSpecialEvent::SetupStageTimer(Core::DateTime now) {
    _timerEndSubscription.Dispose();
    _isTimerArmed = true;
    _timerEndSubscription = _stageTimer.onTimerEndRx().Subscribe([this](const rx::Unit&) {
        // The flag makes the handler work once per arming; a repeated signal, or one that comes
        // after StopStageTimer, does nothing.
        if (!_isTimerArmed) return;
        _isTimerArmed = false;
        HandleStageExpiry();
    });
    // The remaining time is derived from the saved deadline: with a deadline of 12:30 and now at
    // 12:10, the timer runs for twenty minutes.
    _stageTimer.Start(_save.stageDeadline - now);
}

void HatTrickSpecialEvent::StopStageTimer() {
    // Disarmed before the timer is stopped, so a signal raised by stopping cannot pass for an
    // expired stage.
    _isTimerArmed = false;
    _timerEndSubscription.Dispose();
    if (_stageTimer.isRunningRx().Value()) _stageTimer.Stop(false);
}

// Reached from the timer, from Resume and from CloseRun. The state check makes a second call
// harmless, so the timeout message goes out once per run.
void HatTrickSpecialEvent::HandleStageExpiry() {
    if (_save.state != S::Running) return;
    StopStageTimer();
    HatTrickRun::Expire(_save);
    Publish(Messages::HatTrickFinishedAnalyticMessage(_save.configId, std::string("timeout"), _save.stageIndex));
    PublishState();
    // Called directly because the active-flag subscription exists only while a field is being
    // watched. With the flag now false there is no current stage, so the order is removed and
    // readiness drops.
    SyncStageOrder();
    RefreshStageItems();
    SettleFinishedRun(Core::ServerTime::UtcNow());
}

// A Running record ends by way of expiry, which gives it the same message and order cleanup as a
// missed deadline. A Pending one is closed without a finish message, and one already finished is
// merely settled.
void HatTrickSpecialEvent::CloseRun(Core::DateTime now) {
    if (_save.state == S::Running) {
        HandleStageExpiry();
        return;
    }
    if (_save.state == S::Pending) HatTrickRun::Close(_save, now);
    StopStageTimer();
    PublishState();
    SettleFinishedRun(now);
}

void HatTrickSpecialEvent::Abandon(Core::DateTime now) {
    StopStageTimer();
    // A run that had already finished keeps its outcome and finish date; only an unfinished one is
    // turned into a failure.
    if (!HatTrickRun::IsFinished(_save)) {
        _save.finishDate = now;
        _save.state = S::Failed;
    }
    _save.isEndFlowPending = false;
    PublishState();
    Save(Core::ESaveLoadReason::None);
}

// Either queues the closing windows or drops the debt for them. In the first case a parked run has
// to wait, since EndFlow calls TryPendingRun when it is done; in the second it may start right
// away.
void HatTrickSpecialEvent::SettleFinishedRun(Core::DateTime now) {
    if (HatTrickRun::ShouldRunEndFlow(_save, now)) {
        EnqueueEndFlow();
        return;
    }
    _save.isEndFlowPending = false;
    Save(Core::ESaveLoadReason::None);
    TryPendingRun();
}

void HatTrickSpecialEvent::TryPendingRun() {
    if (auto run = _run.TakePendingToStart(HatTrickRun::ToSavedRun(_save), Core::ServerTime::UtcNow())) Begin(*run);
}

// ---- Windows ----

void HatTrickSpecialEvent::ShowWindowEnqueue(const std::string& source) {
    if (_save.state != S::Pending && _save.state != S::Running) return;
    if (!_d.gameEventsOrchestrator) return;
    // The queue may reach this entry after the event object is gone, so the weak token travels
    // with the raw pointer and the flow checks it first.
    _d.gameEventsOrchestrator->EnqueueEvent(
        Flow::Events::EGameEventType::Window,
        [self = this, alive = std::weak_ptr<bool>(_alive), source] { return WindowFlow(self, alive, source); }, -1);
}

task::Task<void> HatTrickSpecialEvent::WaitForPresentations(HatTrickSpecialEvent* self) {
    // The local shared pointer keeps the tracker alive during the wait. Without a tracker this
    // returns at once, and with one the wait is bounded by the timeout. Callers must check their
    // token again afterwards.
    if (auto tracker = self->_d.presentationTracker) {
        auto wait = tracker->WaitUntilIdle(std::chrono::seconds(REWARD_PRESENTATION_TIMEOUT_SECONDS), "HatTrick");
        co_await wait;
    }
}

task::Task<bool> HatTrickSpecialEvent::OpenAndWaitClosed(HatTrickSpecialEvent* self, std::type_index type,
                                                         std::shared_ptr<Core::WindowData> data, std::string source) {
    return CalendarEventWindows::OpenAndWaitClosed(self->_d.windowService, self->_d.views, type, std::move(data), std::move(source),
                                                   "HatTrick");
}

task::Task<void> HatTrickSpecialEvent::WindowFlow(HatTrickSpecialEvent* self, std::weak_ptr<bool> alive, std::string source) {
    if (alive.expired()) co_return;
    // Without an orders service the merge screen is not bound, so the window is remembered as owed
    // and BindMergeScreen queues it again. Stages therefore do not start while the player is
    // elsewhere.
    if (!self->_ordersService) {
        self->_isWindowOwed = true;
        co_return;
    }
    self->_isWindowOwed = false;
    auto wait = WaitForPresentations(self);
    co_await wait;
    if (alive.expired()) co_return;
    // The only place that starts the stages. The record and the timer get the same now, so the
    // countdown agrees with the saved deadline. A Running record skips this block and just has its
    // window opened.
    if (self->_save.state == S::Pending) {
        const auto* variant = self->config();
        if (!variant) co_return;
        const Core::DateTime now = Core::ServerTime::UtcNow();
        HatTrickRun::BeginStages(self->_save, *variant, now);
        self->SetupStageTimer(now);
        self->PublishState();
        self->Save(Core::ESaveLoadReason::None);
        self->Publish(Messages::SpecialEventActivatedAnalyticMessage(FEATURE_NAME, self->_save.configId,
                                                                     Core::TotalSeconds(HatTrickRun::TotalDuration(*variant))));
    }
    // The run may have expired while this entry sat in the queue or waited for rewards, in which
    // case no window opens.
    if (self->_save.state != S::Running) co_return;
    auto shown = OpenAndWaitClosed(self, Core::WindowKey<HatTrickMainWindowData>(), std::make_shared<HatTrickMainWindowData>(), source);
    co_await shown;
}

void HatTrickSpecialEvent::EnqueueEndFlow() {
    if (_isEndFlowRunning || !_d.gameEventsOrchestrator) return;
    // Set when queuing and not when the flow starts, so a second request made while the first
    // still waits in the queue is dropped.
    _isEndFlowRunning = true;
    _d.gameEventsOrchestrator->EnqueueEvent(
        Flow::Events::EGameEventType::Window,
        [self = this, alive = std::weak_ptr<bool>(_alive)] { return EndFlow(self, alive); }, -1);
}

task::Task<void> HatTrickSpecialEvent::EndFlow(HatTrickSpecialEvent* self, std::weak_ptr<bool> alive) {
    bool normal = false;
    try {
        auto wait = WaitForPresentations(self);
        co_await wait;
        if (alive.expired()) co_return;
        // Kept in a local so that the closing window shows the outcome this flow began with,
        // whatever happens to the record during the waits.
        const bool success = self->_save.state == S::Completed;
        if (success) {
            auto main = OpenAndWaitClosed(self, Core::WindowKey<HatTrickMainWindowData>(), std::make_shared<HatTrickMainWindowData>(), "auto");
            co_await main;
            if (alive.expired()) co_return;
            // Null when the prize was already claimed, for instance while the main window was open
            // or before a restart. The flow then goes on to the closing window without paying.
            if (auto promise = self->ClaimGrandPrize()) {
                promise->Grant(false);
                auto complete = promise->WaitUntilComplete();
                co_await complete;
                if (alive.expired()) co_return;
            }
        }
        auto over = OpenAndWaitClosed(self, Core::WindowKey<HatTrickEventOverWindowData>(),
                                      std::make_shared<HatTrickEventOverWindowData>(success), "auto");
        co_await over;
        if (alive.expired()) co_return;
        // Cleared only after the last window has closed, so an interrupted flow still counts as
        // owed. The granted flag, saved separately and earlier, keeps a repeat from paying again.
        self->_save.isEndFlowPending = false;
        self->Save(Core::ESaveLoadReason::None);
        normal = true;
    } catch (...) {
        // A failed flow must release the flag, or no later end flow could be queued. The token is
        // checked because the exception may surface after the object was destroyed.
        if (!alive.expired()) self->_isEndFlowRunning = false;
        throw;
    }
    // Released before the parked run begins, so that the new run can queue its own end flow.
    // Nothing suspends between the last token check and here, so self is still valid.
    self->_isEndFlowRunning = false;
    if (normal) self->TryPendingRun();
}

// ---- Stage order ----

void HatTrickSpecialEvent::BindMergeScreen(std::shared_ptr<const MergeField::IReadOnlyMergeFieldState> fieldState,
                                           std::shared_ptr<MergeField::IMergeFieldService> mergeFieldService,
                                           std::shared_ptr<Orders::IOrdersService> ordersService) {
    _mergeFieldState = std::move(fieldState);
    _mergeFieldService = std::move(mergeFieldService);
    _ordersService = std::move(ordersService);
    // Comes after _ordersService is assigned, because WindowFlow gives up again while that is
    // null.
    if (_isWindowOwed) ShowWindowEnqueue("auto");
    if (!_mergeFieldService) return;
    _mergeScreenSubscriptions.Clear();
    _isFieldWatched = false;
    _mergeFieldService->isInitialised()
        .Subscribe([this](bool initialised) {
            // The initialised signal can come more than once; the flag keeps the field streams
            // from being subscribed twice.
            if (!initialised || !_mergeFieldState || _isFieldWatched) return;
            _isFieldWatched = true;
            _mergeFieldState->anyItemAssignedToCell().Subscribe([this](const auto&) { RefreshStageItems(); }).AddTo(_mergeScreenSubscriptions);
            _mergeFieldState->poppedBubbleOnItemRx().Subscribe([this](const auto&) { RefreshStageItems(); }).AddTo(_mergeScreenSubscriptions);
            _isEventActiveRx
                .Subscribe([this](bool) {
                    SyncStageOrder();
                    RefreshStageItems();
                })
                .AddTo(_mergeScreenSubscriptions);
            // Brings the order and readiness up to date with a field that was filled before anyone
            // listened. Repeating it is harmless, since SyncStageOrder keeps an order that already
            // fits the stage.
            SyncStageOrder();
            RefreshStageItems();
        })
        .AddTo(_mergeScreenSubscriptions);
}

// Subscriptions go first so that nothing below sets off another sync. RemoveStageOrder must
// precede the resets, as it needs the orders service to take the order off the panel. A claim in
// progress is dropped without completing the stage.
void HatTrickSpecialEvent::UnbindMergeScreen() {
    _mergeScreenSubscriptions.Clear();
    _isFieldWatched = false;
    RemoveStageOrder();
    _mergeFieldState.reset();
    _mergeFieldService.reset();
    _ordersService.reset();
    EndClaim();
    _isStageReadyRx.SetValue(false);
}

void HatTrickSpecialEvent::RemoveStageOrder() {
    if (auto order = _stageOrderRx.Value()) {
        if (_ordersService) _ordersService->RemoveExternalOrder(order);
    }
    _stageOrderRx.SetValue(nullptr);
    _stageOrderStageIndex = -1;
}

// Makes the order fit the saved stage and can be called at any time. No stage or no orders service
// means no order; a changed index, say from 1 to 2, replaces the old order; a fitting one is kept.
void HatTrickSpecialEvent::SyncStageOrder() {
    const auto* stage = currentStage();
    if (!_ordersService || !stage) {
        RemoveStageOrder();
        return;
    }
    if (_stageOrderStageIndex != _save.stageIndex) RemoveStageOrder();
    if (_stageOrderRx.Value()) return;
    std::vector<std::string> ids;
    if (stage->items)
        for (const auto& id : *stage->items) ids.push_back(id.value_or(""));
    // A missing id still takes its slot, so the list is as long as the configured one. For stage
    // index 2 the order is named "HatTrickSpecialEvent_2".
    auto order = _ordersService->CreateExternalOrder(ids, fmt::format("{}_{}", FEATURE_NAME, _save.stageIndex));
    if (!order) return;
    auto* currencies = _d.currencyService.get();
    // Added only if the order came without a coin reward, so coins are not paid twice. config()
    // cannot be null here, since currentStage() found its stage through it. The callbacks hold a
    // raw pointer, so the storage must outlive the order.
    if (currencies && !order->reward().Find<Orders::CoinsOrderReward>()) {
        Rewards::ICurrencyStorage* coins = &currencies->coinStorage();
        order->reward().Add(std::make_shared<Orders::CoinsOrderReward>(
            *order, [coins](int32_t amount) { coins->AddPromised(amount, "CompleteOrder"); },
            [coins](int32_t portion) { coins->AddToBalance(portion); }, static_cast<float>(config()->coinFactor)));
    }
    if (currencies && stage->energy > 0 && !order->reward().Find<Orders::EnergyOrderReward>()) {
        Rewards::IEnergyStorage* energy = &currencies->energyStorage();
        order->reward().Add(std::make_shared<Orders::EnergyOrderReward>(
            stage->energy, [energy](int32_t amount) { energy->AddPromised(amount, "CompleteOrder"); },
            [energy](int32_t portion) { energy->AddToBalance(portion); }));
    }
    _stageOrderStageIndex = _save.stageIndex;
    _stageOrderRx.SetValue(order);
}

void HatTrickSpecialEvent::RefreshStageItems() {
    // During a claim readiness stays false even if the field still matches, so the same stage
    // cannot be offered for a second claim.
    const auto* stage = _mergeFieldState && !_isClaiming ? currentStage() : nullptr;
    if (!stage) {
        _isStageReadyRx.SetValue(false);
        return;
    }
    std::vector<MergeField::HexCell*> cells;
    for (int32_t i = 0; i < _mergeFieldState->cellTotalCount(); ++i) cells.push_back((*_mergeFieldState)[i]);
    std::vector<std::string> ids;
    if (stage->items)
        for (const auto& id : *stage->items) ids.push_back(id.value_or(""));
    _isStageReadyRx.SetValue(HatTrickOrderMatcher::IsComplete(HatTrickOrderMatcher::Match(cells, ids)));
}

void HatTrickSpecialEvent::ClaimStage(platform::Rect flightTarget) {
    if (!_mergeFieldService || _isClaiming || !_isStageReadyRx.Value() || !_mergeFieldState) return;
    const auto* stage = currentStage();
    if (!stage) return;
    std::vector<MergeField::HexCell*> cells;
    for (int32_t i = 0; i < _mergeFieldState->cellTotalCount(); ++i) cells.push_back((*_mergeFieldState)[i]);
    std::vector<std::string> ids;
    if (stage->items)
        for (const auto& id : *stage->items) ids.push_back(id.value_or(""));
    // Matched again at the moment of the claim, because the ready flag may be older than the last
    // change on the field. If items are now missing, the flag is corrected and nothing is
    // collected.
    const auto found = HatTrickOrderMatcher::Match(cells, ids);
    if (!HatTrickOrderMatcher::IsComplete(found)) {
        RefreshStageItems();
        return;
    }
    // The flag, the owner and the counter must all be set before the first flight, because an
    // arrival callback may run inside the loop. With three items the counter goes 3, 2, 1, 0 and
    // the last arrival completes the stage.
    _isClaiming = true;
    _isStageReadyRx.SetValue(false);
    _claimedOn = _mergeFieldService.get();
    _itemsInFlight = static_cast<int>(found.size());
    if (_d.inputBlocker)
        _d.inputBlocker->SetInputGroupState(Core::Input::EInputGroup::NonUi, Core::Input::EInputGroupState::Disabled, CLAIM_INPUT_SOURCE);
    auto* field = dynamic_cast<MergeField::MergeFieldService*>(_mergeFieldService.get());
    // The callbacks carry their own copy, since _claimedOn is reset when the claim ends and may
    // later name another field service.
    const MergeField::IMergeFieldService* claimedOn = _claimedOn;
    std::weak_ptr<bool> alive = _alive;
    for (const auto& item : found) {
        auto arrived = [this, alive, claimedOn] {
            if (!alive.expired()) OnClaimedItemArrived(claimedOn);
        };
        // With neither a supplied flight nor a concrete field service there is nothing to animate,
        // so the item counts as arrived immediately.
        if (_d.collectItem) _d.collectItem(item, flightTarget, arrived);
        else if (field) field->CollectItem(item, flightTarget, arrived);
        else arrived();
    }
}

void HatTrickSpecialEvent::OnClaimedItemArrived(const MergeField::IMergeFieldService* claimedOn) {
    // Rejects arrivals that belong to a claim already ended or to a field service bound earlier,
    // so they cannot count towards the present claim.
    if (claimedOn != _claimedOn || !_isClaiming) return;
    if (--_itemsInFlight > 0) return;
    if (_mergeFieldService.get() != _claimedOn) return;
    // Must come before CompleteStage, whose RefreshStageItems reports not ready for as long as a
    // claim is open.
    EndClaim();
    CompleteStage();
}

void HatTrickSpecialEvent::EndClaim() {
    // Input is re-enabled only if a claim had disabled it, which lets Dispose and
    // UnbindMergeScreen call this freely.
    if (!_isClaiming) return;
    _isClaiming = false;
    _claimedOn = nullptr;
    if (_d.inputBlocker)
        _d.inputBlocker->SetInputGroupState(Core::Input::EInputGroup::NonUi, Core::Input::EInputGroupState::Enabled, CLAIM_INPUT_SOURCE);
}

void HatTrickSpecialEvent::CompleteStage() {
    auto order = _stageOrderRx.Value();
    const auto* variant = config();
    if (_save.state != S::Running || !order || !variant) return;
    const Core::DateTime now = Core::ServerTime::UtcNow();
    if (_ordersService) _ordersService->CompleteExternalOrder(order);
    Orders::CollectOrderRewardHelperData claimed;
    claimed.orderData = order;
    for (const auto& [kind, reward] : order->reward().rewardsRx())
        if (auto collectable = std::dynamic_pointer_cast<Orders::CollectableOrderReward>(reward)) claimed.rewards.push_back(collectable);
    // With a listener, paying out the rewards is left to it. With none, each reward is applied in
    // full here, so it is not lost when no widget is there to animate it.
    if (_stageClaimed.HasObservers()) _stageClaimed.OnNext(claimed);
    else
        for (const auto& reward : claimed.rewards) reward->ApplyAnimationProgress(reward->amount());
    StopStageTimer();
    // Read before the record moves on, while stageDeadline is still that of the delivered stage. A
    // deadline 90 seconds ahead gives 90; one 5 seconds past gives 0.
    const double secondsLeft = std::max(0.0, Core::TotalSeconds(_save.stageDeadline - now));
    HatTrickRun::CompleteStage(_save, *variant, now);
    PublishState();
    SyncStageOrder();
    RefreshStageItems();
    // Saved after the rewards and the new index are both in place, so a restart cannot find one
    // without the other.
    Save(Core::ESaveLoadReason::GrantReward);
    // The index is read after the record advanced; by the record's numbering the last delivery
    // reports 5.
    Publish(Messages::HatTrickStageCompletedAnalyticMessage(_save.configId, _save.stageIndex, secondsLeft));
    if (_save.state == S::Completed) {
        Publish(Messages::HatTrickFinishedAnalyticMessage(_save.configId, std::string("success"), _save.stageIndex));
        EnqueueEndFlow();
        return;
    }
    SetupStageTimer(now);
    ShowWindowEnqueue("auto");
}

} // namespace Orchardy::Scripts::Events::HatTrick
