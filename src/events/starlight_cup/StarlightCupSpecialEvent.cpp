/*
 * Runs the cup from the calendar's decision to the claimed round. TryActivate leads through Decide
 * to closing, beginning or resuming a run, and a run holds one round at a time, its data shared by
 * the save record and the round controller. Merges and orders first raise the promised amount of
 * the points storage, and later steps move those points into its balance. The amount subscription
 * copies the balance into the player's track and calls UpdateRound, which ranks, notifies and
 * saves. StopRound freezes a round; ClaimRound then starts the next one or queues the presentation
 * window.
 */
#include "events/starlight_cup/StarlightCupSpecialEvent.h"

#include "events/starlight_cup/StarlightCupWindowData.h"

#include "analytics/messages/special_event/SpecialEventActivatedAnalyticMessage.h"
#include "analytics/messages/special_event/StarlightCupRoundClaimedAnalyticMessage.h"
#include "analytics/messages/special_event/StarlightCupRoundFinishedAnalyticMessage.h"
#include "analytics/messages/special_event/StarlightCupRoundStartedAnalyticMessage.h"
#include "core/save/ISaveService.h"
#include "core/time/ServerTime.h"
#include "core/time/TimeSpan.h"
#include "core/utils/ProcessRandom.h"
#include "data/remote_config/IRemoteConfigService.h"
#include "core/loading/ILoading.h"
#include "flow/events/IGameEventsOrchestrator.h"
#include "merge_field/ItemDescriptor.h"
#include "merge_field/model/FieldItem.h"
#include "merge_field/model/HexCell.h"
#include "merge_field/service/CellCurrencyRewardData.h"
#include "merge_field/service/MergeFieldService.h"
#include "merge_field/service/MergeFieldStreams.h"
#include "orders/IOrdersService.h"
#include "orders/OrderData.h"
#include "orders/rewards/OrderRewards.h"
#include "progress/IPlayerProgressService.h"
#include "rewards/currency/CurrencyStorage.h"
#include "rewards/currency/ICurrencyService.h"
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

namespace Orchardy::Scripts::Events::StarlightCup {

namespace Messages = Analytics::AnalyticMessages::SpecialEvent;
using Flow::Calendar::CalendarEventData;
using SpecialEvents::StarlightCup::Data::StarlightCupRoundController;
using SpecialEvents::StarlightCup::Data::StarlightCupRoundData;

StarlightCupSpecialEvent::StarlightCupSpecialEvent(Dependencies dependencies)
    : _d(std::move(dependencies)), _storage(std::make_shared<Rewards::CurrencyStorage>(0, CURRENCY_ID)) {
    // The broker is required because Publish uses it unchecked; a missing random source gets a
    // default, and without a badge service no badges are registered.
    if (!_d.broker) throw std::invalid_argument("StarlightCupSpecialEvent needs the game's message broker");
    if (!_d.random) _d.random = Core::Utils::ProcessRandom();
    if (_d.badges) {
        // The tower badge shows both for a running cup and for an announced one, while the order
        // panel widget below follows the running cup alone.
        auto shown = _isEventActiveRx.AsObservable().CombineLatest(_comingSoon.isActiveRx().AsObservable(),
                                                                   [](bool active, bool soon) { return active || soon; });
        _d.badges->Register(UI::EBadgeHolderType::TowerLeft, BADGE_ADDRESS, shown, BADGE_PRIORITY).AddTo(_badges);
        _d.badges->Register(UI::EBadgeHolderType::OrderPanelWidgets, ORDER_WIDGET_ADDRESS, _isEventActiveRx.AsObservable(),
                            WIDGET_PRIORITY)
            .AddTo(_badges);
    }
}

StarlightCupSpecialEvent::~StarlightCupSpecialEvent() { Dispose(); }

// Also called by the destructor. It drops subscriptions and timers but does not close the run: the
// record still says unfinished, so the run can be resumed after the next load.
void StarlightCupSpecialEvent::Dispose() {
    _run.DropPending();
    _badges.Clear();
    _roundSubscriptions.Clear();
    _orderSubscriptions.Clear();
    _mergeSubscriptions.Clear();
    _amountSubscription.Dispose();
    _botsSubscription.Dispose();
    _runTimer.Dispose();
    _comingSoon.Dispose();
}

void StarlightCupSpecialEvent::Save() {
    if (_d.saveService) _d.saveService->Save(*this, Core::ESaveLoadReason::None);
}

void StarlightCupSpecialEvent::Publish(const auto& message) { _d.broker->Publish(message); }

double StarlightCupSpecialEvent::timeUntilEventEnd() const {
    return Core::TotalSeconds(_save.endDate - Core::ServerTime::UtcNow());
}

// ---- Record ----

std::optional<StarlightCupSaveData> StarlightCupSpecialEvent::GetSave() {
    // Before SetupEventCurrency has filled the storage, its promised amount is still the
    // constructor's 0 and would overwrite the loaded promisedPoints, hence the flag.
    if (_isEventCurrencySetup) _save.promisedPoints = _storage->promisedAmount();
    return _save;
}

// Takes the record over and starts nothing; timers, currency and round come up later, when
// TryActivate leads to Resume.
void StarlightCupSpecialEvent::LoadSave(const StarlightCupSaveData& save, int) {
    _save = save;
    _isLoaded = true;
}

void StarlightCupSpecialEvent::LoadDefaults() {
    _save = {};
    _isLoaded = true;
}

// An empty eventId is the mark of a cup that never ran, so callers can test the result instead of
// the field.
std::optional<Flow::Calendar::SavedRun> StarlightCupSpecialEvent::savedRun() const {
    if (_save.eventId.empty()) return std::nullopt;
    return Flow::Calendar::SavedRun{_save.eventId, _save.endDate, _save.isFinished, _save.isCheatRun};
}

// ---- Activation ----

void StarlightCupSpecialEvent::DropPending() {
    _run.DropPending();
    _comingSoon.Drop();
}

// Entry point for the calendar, also passed on as the callback for a later retry. Dropping the
// pending run first makes the newest call win over one that was still waiting. A null eventData is
// valid and means no run is offered.
void StarlightCupSpecialEvent::TryActivate(const CalendarEventData* eventData) {
    DropPending();
    const bool isTestRunGoing = savedRun() && _save.isCheatRun && !_save.isFinished;
    ECalendarRunGate gate = ECalendarRunGate::Open;
    if (!_run.Admit(SWITCH, _d.remoteConfig.get(), _d.playerProgress.get(), isTestRunGoing, eventData,
                    [this](const CalendarEventData* run) { TryActivate(run); }, &gate)) {
        // A refused call normally changes nothing, but a switched-off feature also ends the run
        // that is still going.
        if (gate == ECalendarRunGate::SwitchedOff && savedRun() && !_save.isFinished) CloseRun();
        return;
    }
    // The event data is copied because Decide may suspend and the caller's pointer need not live
    // that long.
    std::optional<CalendarEventData> incoming;
    if (eventData) incoming = *eventData;
    Core::DebugExtension::ForgetWithReport(Decide(this, _alive, std::move(incoming)));
}

// Static, with its parameters held by value in the coroutine frame: the event object may be
// destroyed during the wait, so self is used again only after the wait has returned true.
task::Task<void> StarlightCupSpecialEvent::Decide(StarlightCupSpecialEvent* self, std::weak_ptr<bool> alive,
                                                  std::optional<CalendarEventData> eventData) {
    auto loaded = CalendarEventRun::StaticDataLoaded(self->_d.staticData, self->_d.loop, alive);
    if (!co_await loaded) co_return;
    // Apply compares the saved run with the incoming one and the current time and answers through
    // one of these callbacks. The pointer it gets refers to the copy in this coroutine's frame.
    self->_run.Apply(self->savedRun(), eventData ? &*eventData : nullptr, Core::ServerTime::UtcNow(),
                     {.close = [self] { self->CloseRun(); },
                      .begin = [self](const CalendarEventData& incoming) { self->Begin(incoming); },
                      .resume = [self](const CalendarEventData* incoming, bool isDeferred) { self->Resume(incoming, isDeferred); }});
}

void StarlightCupSpecialEvent::Begin(const CalendarEventData& eventData) {
    if (eventData.configId != CONFIG_ID) {
        Core::DebugExtension::ReportErrorAsException(fmt::format("[StarlightCup] {}: unknown configId '{}', the run is not started",
                                                                 eventData.eventId, eventData.configId));
        return;
    }
    // A run that starts later is announced and TryActivate is handed over to be called again. The
    // comparison is strict, so a run whose start equals the current tick begins now.
    if (Core::ServerTime::UtcNow().ticks < eventData.startDate.ticks) {
        _comingSoon.Announce(_run, eventData, [this](const CalendarEventData* run) { TryActivate(run); });
        return;
    }
    StartRun(eventData.eventId, eventData.endDate, false);
}

void StarlightCupSpecialEvent::StartRun(const std::string& eventId, Core::DateTime endDate, bool isCheat) {
    // Must come before the fields are reset: the round-finished message is built from the old
    // round, its streak and the old end date.
    StopRound();
    _save.eventId = eventId;
    _save.endDate = endDate;
    // A new run has no round yet. One appears with StartNewRound, so RunStarlightCupEvent below
    // finds none and queues the presentation window. The selected balloon is kept from the
    // previous run.
    _save.roundData.reset();
    _save.isFinished = false;
    _save.isCheatRun = isCheat;
    _save.roundStreak = 0;
    _save.promisedPoints = 0;
    Save();
    RunStarlightCupEvent(true);
    Publish(Messages::SpecialEventActivatedAnalyticMessage(FEATURE_NAME, std::string(CONFIG_ID), timeUntilEventEnd()));
}

void StarlightCupSpecialEvent::Resume(const CalendarEventData* eventData, bool isDeferred) {
    // A deferred run waits behind the current one and is picked up by HandleRunTimerEnd. Otherwise
    // the calendar's end date replaces a differing saved one.
    if (isDeferred) _run.SetPending(eventData);
    else if (eventData && _save.endDate != eventData->endDate) {
        _save.endDate = eventData->endDate;
        Save();
    }
    // After a load the event is not active yet and has to be set up; a run that is already active
    // keeps its round and subscriptions.
    if (!_isEventActiveRx.Value()) RunStarlightCupEvent(false);
}

void StarlightCupSpecialEvent::RunStarlightCupEvent(bool withAutoOpen) {
    _runTimer.Start(_save.endDate - Core::ServerTime::UtcNow());
    SetupEventCurrency();
    // Has to be true before StartExistingRound, because the order and merge subscriptions are
    // skipped while the event is inactive.
    _isEventActiveRx.SetValue(true);
    // A finished round that is not yet claimed is restored too, so that its result can still be
    // claimed. StartExistingRound decides by itself whether to queue a window, so withAutoOpen is
    // not consulted here.
    if (_save.roundData && !_save.roundData->isClaimed) {
        StartExistingRound();
        RedDotCheck();
        return;
    }
    if (withAutoOpen) ShowWindowEnqueue("auto");
    RedDotCheck();
}

// The old run is closed first, so that the waiting run is judged against a record already marked
// finished.
void StarlightCupSpecialEvent::HandleRunTimerEnd() {
    CloseRun();
    if (auto run = _run.TakePending()) TryActivate(&*run);
}

// Ends the run but leaves its round in the record, finished and possibly unclaimed, until StartRun
// clears it.
void StarlightCupSpecialEvent::CloseRun() {
    _runTimer.Stop();
    _save.isFinished = true;
    _isEventActiveRx.SetValue(false);
    StopRound();
    Save();
}

// Starts a test run right now, without asking the calendar. A going run is closed first, which
// also finishes its round, so the StopRound inside StartRun sends no second round-finished
// message. Pending calendar runs are dropped.
void StarlightCupSpecialEvent::Activate() {
    if (savedRun() && !_save.isFinished) CloseRun();
    DropPending();
    const Core::DateTime now = Core::ServerTime::UtcNow();
    const Core::DateTime end = CalendarEventRun::CheatRunEnd(now, CHEAT_RUN_DAYS);
    StartRun(CalendarEventRun::CheatRunId(FEATURE_NAME, now), end, true);
}

// ---- Windows ----

bool StarlightCupSpecialEvent::CanPresent(std::type_index windowType) const {
    if (!_d.windowService) return false;
    if (!_d.views) return true;
    const auto& entries = _d.views->entries();
    return std::any_of(entries.begin(), entries.end(), [&](const Core::ViewRegistry::Entry& e) {
        return e.family == Core::ViewRegistry::Family::Window && e.key == windowType;
    });
}

// Queues the flow instead of opening a window, so which window appears is decided when the queue
// reaches it, from the state at that time. The weak alive flag lets the flow end quietly if the
// event object is gone by then.
void StarlightCupSpecialEvent::ShowWindowEnqueue(const std::string& source) {
    if (!_d.gameEventsOrchestrator) return;
    _d.gameEventsOrchestrator->EnqueueEvent(
        Flow::Events::EGameEventType::Window,
        [self = this, alive = std::weak_ptr<bool>(_alive), source] { return ShowWindowFlow(self, alive, source); }, -1);
}

task::Task<void> StarlightCupSpecialEvent::ShowWindowFlow(StarlightCupSpecialEvent* self, std::weak_ptr<bool> alive,
                                                          std::string source) {
    if (alive.expired()) co_return;
    std::type_index type = Core::WindowKey<StarlightCupMainWindowData>();
    std::shared_ptr<Core::WindowData> data;
    bool waitsForClose = true;
    // An announced cup comes first, then the presentation window when there is no round or the
    // last one is claimed, and the main race window for a round that is running or waits for its
    // claim.
    if (self->_comingSoon.isActiveRx().Value()) {
        type = Core::WindowKey<StarlightCupComingSoonWindowData>();
        data = std::make_shared<StarlightCupComingSoonWindowData>();
        waitsForClose = false;
    } else if (!self->_save.roundData || self->_save.roundData->isClaimed) {
        type = Core::WindowKey<StarlightCupPresentationWindowData>();
        data = std::make_shared<StarlightCupPresentationWindowData>();
    } else {
        data = std::make_shared<StarlightCupMainWindowData>();
    }
    if (!self->CanPresent(type)) {
        platform::Log::Warning("[StarlightCup] no window for {} in this build: its event ends at once", Core::TypeNames::FullName(type));
        co_return;
    }
    // The service is copied into the coroutine because the event object may be gone after the
    // first co_await; nothing below reads self.
    auto windows = self->_d.windowService;
    auto closed = windows->WaitUntilWindowClose(type);
    auto open = windows->OpenFor(type, std::move(data), source);
    co_await open;
    // The coming-soon window does not hold the queue. For the others, waiting on a window that is
    // not open after the call could block the queue, so the flow ends instead.
    if (!waitsForClose || !windows->openWindowsRx().Contains(type)) co_return;
    co_await closed;
}

// ---- Rounds ----

bool StarlightCupSpecialEvent::isRoundRunning() const { return _save.roundData && !_save.roundData->isFinished; }

// Replaces the current round with a fresh one. The controller fills the same object that the
// record points to, so its later changes are saved without copying.
void StarlightCupSpecialEvent::StartNewRound(const std::string& selectedKey) {
    _save.selectedBalloonId = selectedKey;
    _save.roundData = std::make_shared<StarlightCupRoundData>();
    // Must be reset before SetupEventCurrency runs, which takes the larger of the player's points
    // and this value. With 300 left from the last round, a new track at 0 would start with a
    // storage of 300.
    _save.promisedPoints = 0;
    _controller = std::make_shared<StarlightCupRoundController>(_d.random, _d.loop);
    // Used for the sources that are null, so the controller receives valid references in each
    // case.
    static const SpecialEvents::StarlightCup::Data::StarlightCupConfig kNoConfig;
    static const std::vector<std::string> kNoNames;
    static const std::vector<Progress::ProfileAvatarConfig> kNoAvatars;
    const RoundSources sources = _d.roundSources ? _d.roundSources() : RoundSources{};
    std::vector<Progress::ProfileAvatarConfig> opponentAvatars;
    // The player's own avatar is left out, so that no opponent can be given it.
    for (const auto& avatar : sources.avatars ? *sources.avatars : kNoAvatars)
        if (avatar.id != sources.playerAvatarId) opponentAvatars.push_back(avatar);
    _controller->StartNewRound(_save.roundData, _save.roundStreak, selectedKey, sources.config ? *sources.config : kNoConfig,
                               sources.nicknames ? *sources.nicknames : kNoNames, opponentAvatars);
    StartRoundInternal(true);
    _save.roundStartedDateTime = Core::ServerTime::UtcNow();
    // UpdateRound inside StartRoundInternal has already saved once, but with the previous start
    // time; this save stores the new one.
    Save();
    Publish(Messages::StarlightCupRoundStartedAnalyticMessage(_save.roundStreak, selectedKey, timeUntilEventEnd()));
}

// Needs a round in the record, which the caller has checked. The controller is not saved, so a new
// one is attached to the loaded round.
void StarlightCupSpecialEvent::StartExistingRound() {
    if (!_save.roundData->playerTrack()) {
        // The record names a track the round does not have: the round is left as it is, unplayed.
        platform::Log::Warning("[StarlightCup] the saved round's player track {} is not among its {} tracks",
                               _save.roundData->playerTrackIndex, _save.roundData->tracks.size());
        return;
    }
    _controller = std::make_shared<StarlightCupRoundController>(_d.random, _d.loop);
    _controller->StartExistingRound(_save.roundData);
    const auto* player = _save.roundData->playerTrack();
    // The window opens by itself when there is a result to look at: the round is over or the
    // player has reached the target. A race still under way resumes silently.
    StartRoundInternal(_save.roundData->isFinished || player->isFinished());
}

void StarlightCupSpecialEvent::StartRoundInternal(bool withAutoOpen) {
    _raceProgressDataRx.SetValue(_save.roundData);
    // Seeds the storage again, since it may still hold the amounts of the previous round.
    SetupEventCurrency();
    SetupOrderServiceSubscriptions();
    SetupMergeFieldSubscriptions();
    UpdateRound();
    // Drops the subscription to the previous controller, so bot updates of an older round no
    // longer arrive here.
    _botsSubscription.Dispose();
    if (_controller) _botsSubscription = _controller->onRoundUpdatedByBots().Subscribe([this](const rx::Unit&) { UpdateRound(); });
    if (withAutoOpen) ShowWindowEnqueue("auto");
}

// Common step after a change of points, whether by the player or by bots. It does nothing unless
// the controller works on the very round in the record, which keeps an older controller from
// changing a newer round.
void StarlightCupSpecialEvent::UpdateRound() {
    if (!_controller || !_save.roundData || _controller->roundData() != _save.roundData) return;
    // The round stops as soon as no trophy is left. The ranking below still runs, so the finished
    // round is saved with current places.
    if (_controller->IsAllTrophiesTaken()) StopRound();
    _controller->EvaluatePlaces();
    if (const auto* player = _save.roundData->playerTrack()) _playerPlaceRx.SetValue(player->place);
    // The pointer is the same as before while the tracks behind it have changed, so the
    // notification has to be forced.
    _raceProgressDataRx.SetValueAndForceNotify(_save.roundData);
    RedDotCheck();
    Save();
}

// The dot asks for attention: it is lit when there is no round or the round is over, and also when
// the player has reached the target in a running one. It is off while the player still has points
// to collect.
void StarlightCupSpecialEvent::RedDotCheck() {
    if (!isRoundRunning()) {
        _isRedDotActiveRx.SetValue(true);
        return;
    }
    const auto* player = _save.roundData->playerTrack();
    _isRedDotActiveRx.SetValue(player && player->isFinished());
}

// Can be called repeatedly: isFinished guards the message, so each round reports its end once, and
// the rest is plain cleanup. Once the flag is set, isRoundRunning is false and no further points
// are accepted.
void StarlightCupSpecialEvent::StopRound() {
    if (auto& round = _save.roundData) {
        if (!round->isFinished) {
            const auto* player = round->playerTrack();
            const int32_t score = player ? player->currentPoints : 0;
            const double perRound = Core::TotalSeconds(Core::ServerTime::UtcNow() - _save.roundStartedDateTime);
            Publish(Messages::StarlightCupRoundFinishedAnalyticMessage(_save.roundStreak, timeUntilEventEnd(), perRound,
                                                                       player ? player->place : 0, score,
                                                                       score >= round->targetPoints));
        }
        round->isFinished = true;
    }
    _roundSubscriptions.Clear();
    _orderSubscriptions.Clear();
    _mergeSubscriptions.Clear();
    // From here on a late balance step no longer changes the player's points, so the score of a
    // stopped round stays as it was.
    _amountSubscription.Dispose();
    RemoveRewardsFromOrders();
}

// Closes the round for good, stopping it first if it still runs. The message goes out before the
// streak changes, so it carries the streak the round was played with.
void StarlightCupSpecialEvent::ClaimRound() {
    if (!_save.roundData) return;
    StopRound();
    auto round = _save.roundData;
    round->isClaimed = true;
    const auto* player = round->playerTrack();
    const int32_t score = player ? player->currentPoints : 0;
    Publish(Messages::StarlightCupRoundClaimedAnalyticMessage(_save.roundStreak, timeUntilEventEnd(), player ? player->place : 0,
                                                              score, score >= round->targetPoints));
    // A track whose place claim was played continues the streak: at 2 it becomes 3 and the next
    // round starts at once with the same balloon. Otherwise the streak falls to 0, and since the
    // round is now claimed, the queued flow shows the presentation window.
    if (player && player->isClaimed) {
        ++_save.roundStreak;
        StartNewRound(_save.selectedBalloonId);
        return;
    }
    _save.roundStreak = 0;
    Save();
    RedDotCheck();
    ShowWindowEnqueue("auto");
}

// ---- Points ----

void StarlightCupSpecialEvent::SetupEventCurrency() {
    int32_t amount = 0;
    // Points promised but not yet moved into the balance when the game closed are credited here.
    // With 40 current and 55 promised, both amounts start at 55 and the missing 15 are not lost.
    if (_save.roundData)
        if (const auto* player = _save.roundData->playerTrack()) amount = std::max(player->currentPoints, _save.promisedPoints);
    _storage->Set(amount, amount);
    // Registers the storage under the cup's currency id, so that the currency service works on the
    // same object as this class.
    if (_d.currencyService) _d.currencyService->RegisterGenericCurrencyStorage(CURRENCY_ID, _storage);
    _amountSubscription.Dispose();
    _amountSubscription = _storage->amountRx().Subscribe([this](int32_t) { SyncPlayerScoreFromCurrency(); });
    _isEventCurrencySetup = true;
}

// The balance is the source and the track's points follow it. Without a controller the number is
// copied but nothing is ranked.
void StarlightCupSpecialEvent::SyncPlayerScoreFromCurrency() {
    if (!_save.roundData) return;
    auto* player = _save.roundData->playerTrack();
    if (!player) return;
    player->currentPoints = _storage->amount();
    if (_controller) UpdateRound();
}

int32_t StarlightCupSpecialEvent::AddPromisedStarlightCupPoints(int32_t points) {
    if (!isRoundRunning()) return 0;
    // The cap counts promised points, not the balance, so points still on their way cannot push
    // the total past the target. With a target of 100 and 95 promised, 10 points give 5; at 100,
    // or for a negative input, the result is 0.
    const int32_t accepted = std::max(0, std::min(points, _save.roundData->targetPoints - _storage->promisedAmount()));
    if (accepted == 0) return 0;
    _storage->AddPromised(accepted, FEATURE_NAME);
    // Saved right away, so the points survive even if the game closes before they reach the
    // balance.
    _save.promisedPoints = _storage->promisedAmount();
    Save();
    return accepted;
}

// Same cap as for promised points, but the amount goes in through Add and the track is synced at
// once, with no later steps to wait for.
void StarlightCupSpecialEvent::AddScore(int starlightCoins) {
    if (!isRoundRunning()) return;
    const int32_t accepted = std::max(0, std::min(starlightCoins, _save.roundData->targetPoints - _storage->promisedAmount()));
    if (accepted <= 0) return;
    _storage->Add(accepted, FEATURE_NAME);
    _save.promisedPoints = _storage->promisedAmount();
    SyncPlayerScoreFromCurrency();
    Save();
}

void StarlightCupSpecialEvent::AddStarlightCupPointsRewardToOrder(const std::shared_ptr<Orders::OrderData>& order) {
    // An order that already has the reward is skipped, so the setup may run over the same orders
    // again without paying twice.
    if (!order || order->reward().Find<Orders::StarlightCupPointsOrderReward>()) return;
    // An order can outlive this object. The promise callback therefore checks the alive flag
    // before using this, and the balance callback holds just the storage, weakly.
    std::weak_ptr<bool> alive = _alive;
    std::weak_ptr<Rewards::CurrencyStorage> storage = _storage;
    order->reward().Add(std::make_shared<Orders::StarlightCupPointsOrderReward>(
        *order,
        [this, alive](int32_t amount) {
            if (!alive.expired()) AddPromisedStarlightCupPoints(amount);
        },
        [storage](int32_t portion) {
            if (auto held = storage.lock()) held->AddToBalance(portion);
        }));
}

void StarlightCupSpecialEvent::SetupOrderServiceSubscriptions() {
    // Cleared before the checks, so a repeated call never leaves two subscriptions, and a call
    // without an active running round leaves none.
    _orderSubscriptions.Clear();
    if (!_isEventActiveRx.Value() || !isRoundRunning() || !_ordersService) return;
    // Orders already present get the reward here; the subscriptions below cover those added later
    // to either collection.
    for (const auto& [id, order] : _ordersService->ordersRx()) AddStarlightCupPointsRewardToOrder(order);
    for (const auto& order : _ordersService->externalOrdersRx()) AddStarlightCupPointsRewardToOrder(order);
    std::weak_ptr<bool> alive = _alive;
    _ordersService->ordersRx()
        .ObserveAdd()
        .Subscribe([this, alive](const rx::DictionaryAddEvent<int32_t, std::shared_ptr<Orders::OrderData>>& event) {
            if (!alive.expired()) AddStarlightCupPointsRewardToOrder(event.value);
        })
        .AddTo(_orderSubscriptions);
    _ordersService->externalOrdersRx()
        .ObserveAdd()
        .Subscribe([this, alive](const rx::CollectionAddEvent<std::shared_ptr<Orders::OrderData>>& event) {
            if (!alive.expired()) AddStarlightCupPointsRewardToOrder(event.value);
        })
        .AddTo(_orderSubscriptions);
}

// Takes the reward off the orders in both collections, so that an order completed after the round
// no longer offers cup points.
void StarlightCupSpecialEvent::RemoveRewardsFromOrders() {
    if (!_ordersService) return;
    for (const auto& [id, order] : _ordersService->ordersRx())
        if (order) order->reward().Remove<Orders::StarlightCupPointsOrderReward>();
    for (const auto& order : _ordersService->externalOrdersRx())
        if (order) order->reward().Remove<Orders::StarlightCupPointsOrderReward>();
}

int32_t StarlightCupSpecialEvent::MergePointsOf(const MergeField::HexCell* target) {
    if (!target || !target->hasItem()) return 0;
    const auto& descriptor = target->itemReactive()->descriptor();
    if (descriptor.type != MergeField::EItemType::Item) return 0;
    // Higher levels pay more: an item two levels above MERGE_LVL_OFFSET gives 2 points, one at or
    // below it gives 0. Cells without an item and other item types were turned away above.
    return std::max(0, descriptor.lvl - MERGE_LVL_OFFSET);
}

void StarlightCupSpecialEvent::SetupMergeFieldSubscriptions() {
    _mergeSubscriptions.Clear();
    if (!_isEventActiveRx.Value() || !isRoundRunning() || !_merges) return;
    _merges->Subscribe([this](const MergeField::CellPair& pair) { HandleCellItemsMerged(pair); }).AddTo(_mergeSubscriptions);
}

void StarlightCupSpecialEvent::HandleCellItemsMerged(const MergeField::CellPair& data) {
    const int32_t points = MergePointsOf(data.target);
    if (points < 1) return;
    // What is shown is the accepted amount: a merge worth 3 with 1 point left to the target shows
    // 1, and with none left it shows nothing.
    const int32_t accepted = AddPromisedStarlightCupPoints(points);
    if (accepted >= 1 && _showMergeReward) _showMergeReward(data, accepted);
}

// ---- Merge screen ----

void StarlightCupSpecialEvent::BindMergeScreen(std::shared_ptr<Orders::IOrdersService> ordersService,
                                               std::shared_ptr<MergeField::IMergeFieldService> mergeFieldService) {
    _mergeFieldService = std::move(mergeFieldService);
    // The cast also yields null for a null service. Merges then pay nothing, but orders are still
    // bound and keep paying.
    auto* field = dynamic_cast<MergeField::MergeFieldService*>(_mergeFieldService.get());
    if (!field) {
        platform::Log::Warning("[StarlightCup] the merge screen has no field service: merges pay no cup points");
        _merges.reset();
        _showMergeReward = nullptr;
        _ordersService = std::move(ordersService);
        SetupOrderServiceSubscriptions();
        SetupMergeFieldSubscriptions();
        return;
    }
    std::weak_ptr<Rewards::CurrencyStorage> storage = _storage;
    // The lambda keeps a raw field pointer. It stays valid because _mergeFieldService shares
    // ownership while the screen is bound, and UnbindMergeScreen drops both.
    BindMergeScreenStreams(std::move(ordersService), field->streams().cellItemsMergedRx.AsObservable(),
                           [field, storage](const MergeField::CellPair& pair, int32_t amount) {
                               MergeField::CellCurrencyRewardData reward;
                               reward.cell = pair.target;
                               reward.currencyId = CURRENCY_ID;
                               reward.amount = amount;
                               // Each step moves part of the promised points into the balance,
                               // from where the amount subscription carries them to the player's
                               // track.
                               reward.onStep = [storage](int32_t step) {
                                   if (auto held = storage.lock()) held->AddToBalance(step);
                               };
                               field->CurrencyRewardFromMerge(reward);
                           });
}

// May be called before or during a round. With no round running, the two setup calls just clear
// and return, and StartRoundInternal repeats them once a round starts.
void StarlightCupSpecialEvent::BindMergeScreenStreams(std::shared_ptr<Orders::IOrdersService> ordersService,
                                                      rx::Observable<MergeField::CellPair> merges,
                                                      std::function<void(const MergeField::CellPair&, int32_t)> showMergeReward) {
    _ordersService = std::move(ordersService);
    _merges = std::move(merges);
    _showMergeReward = std::move(showMergeReward);
    SetupOrderServiceSubscriptions();
    SetupMergeFieldSubscriptions();
}

// The round itself goes on without the screen. Until the next binding, the setup methods find no
// orders service and no merge stream and subscribe to nothing.
void StarlightCupSpecialEvent::UnbindMergeScreen() {
    _orderSubscriptions.Clear();
    _mergeSubscriptions.Clear();
    _ordersService.reset();
    _mergeFieldService.reset();
    _merges.reset();
    _showMergeReward = nullptr;
}

} // namespace Orchardy::Scripts::Events::StarlightCup
