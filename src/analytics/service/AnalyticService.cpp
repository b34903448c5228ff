/*
 * Sends analytics events to two backends and keeps the player's analytics record. Loading the
 * record, saved or new, supplies the user id that the telemetry start-up needs; Initialize then
 * creates the senders and updates the session counters. Each tracked event waits in its own
 * coroutine until telemetry start-up and remote configuration are loaded, then gets the base
 * parameters, goes to the observers and last to the backends. Callbacks and coroutines that can
 * outlive the service check the _alive token before touching it.
 */
#include "analytics/service/AnalyticService.h"

#include "analytics/service/AbGroupSlots.h"
#include "analytics/service/GameAnalyticSender.h"
#include "analytics/service/IStickerCollectionProgress.h"
#include "analytics/service/TelemetryAnalyticSender.h"
#include "core/boot/BootDiagnostics.h"
#include "core/save/PersistentRegistry.h"
#include "core/time/ServerTime.h"
#include "data/remote_config/IRemoteConfigService.h"
#include "data/remote_config/TelemetryBootstrapService.h"
#include "platform/core/Log.h"
#include "platform/rx/Observable.h"
#include "platform/task/Forget.h"
#include "platform/task/Waits.h"
#include "progress/IPlayerProgressService.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/IEnergyStorage.h"
#include "core/reporting/DebugExtension.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Orchardy::Scripts::Analytics {

using Core::ELoadingState;

namespace {

// An exception_ptr gives access to its message only by rethrowing. A null pointer or an exception
// not derived from std::exception yields the fallback text.
std::string WhatOf(std::exception_ptr error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
    }
    return "unknown error";
}

} // namespace

void AnalyticService::RegisterPersistence(Core::PersistentRegistry& registry) {
    registry.Manual<AnalyticService>("AnalyticService");
}

// _loop reads _deps, so _deps must stay declared before it in the class. The guard's callback
// captures this, which holds because the service cannot be copied.
AnalyticService::AnalyticService(Dependencies dependencies)
    : _deps(std::move(dependencies)),
      _loop(_deps.loop ? _deps.loop : platform::FrameLoop::Current()),
      _retryGuard([this](std::exception_ptr error) { HandleRetryFailed(error); }) {}

AnalyticService::~AnalyticService() {
    // Waiting events and a late start-up answer see this and stop.
    _alive.Cancel();
}

rx::Disposable AnalyticService::OnEventTrack(EventTrackHandler handler) {
    return _onEventTrack.AsObservable().Subscribe(std::move(handler));
}

std::string AnalyticService::userId() const {
    // The id exists only after LoadSave or LoadDefaults; an earlier call logs an error and gets an
    // empty string.
    if (!_record) {
        platform::Log::Error("Trying to take userId. ");
        return {};
    }
    return _record->userId;
}

// ---- Start-up -------------------------------------------------------------

std::optional<AnalyticService::SaveData> AnalyticService::GetSave() { return _record; }

void AnalyticService::LoadSave(const SaveData& save, int saveVersion) {
    (void)saveVersion;
    _record = save;
    // Session gaps are measured against ServerTime::UtcNow(), so the saved date has to be in UTC
    // as well.
    _record->LastPlayerActivityDate = Core::ServerTime::ToUtc(_record->LastPlayerActivityDate);
    if (_record->userId.empty()) {
        // Without an id nothing could be attributed to this player again.
        _record->userId = SaveData::NewUserId();
        platform::Log::Warning("[AnalyticService] the saved record has no user id; a new one was made");
    }
    // Comes last because the start-up reads the user id, which may have just been replaced above.
    StartTelemetryInit();
}

void AnalyticService::LoadDefaults() {
    // The record must exist before StartTelemetryInit, which dereferences it unchecked.
    _record = SaveData::CreateNew(Core::ServerTime::UtcNow());
    StartTelemetryInit();
}

void AnalyticService::StartTelemetryInit() {
    Core::BootDiagnostics::setPlayerId(_record->userId);
    // The first attempt and those from RetryLoad go through the same guard, and
    // HandleTelemetryInitialized marks the attempt complete.
    _retryGuard.TryRun([this] { InitTelemetry(); });
}

void AnalyticService::InitTelemetry() {
    if (!_deps.telemetryBootstrap) throw std::runtime_error("no telemetry bootstrap service");
    // The callback holds its own copy of the token, so it can test for cancellation even after the
    // service is destroyed, before it uses this.
    task::CancellationToken alive = _alive.Token();
    _deps.telemetryBootstrap->Init(_record->userId, [this, alive](bool isSuccess) {
        if (alive.IsCancellationRequested()) return;
        HandleTelemetryInitialized(isSuccess);
    });
}

// A failed start also ends loading; otherwise events would wait until their timeout. The failure
// is kept in _initFailed, and it is set before the state changes because observers of the state
// may look at it.
void AnalyticService::HandleTelemetryInitialized(bool isSuccess) {
    _initFailed = !isSuccess;
    _retryGuard.Complete();
    _loadingState.SetValue(ELoadingState::Loaded);
}

void AnalyticService::HandleRetryFailed(std::exception_ptr error) {
    platform::Log::Error("[AnalyticService] starting the telemetry platform threw: {}", WhatOf(error));
}

// Does nothing without a record, since there is no user id to start with, or after a successful
// start. After a failed one the state is already Loaded and stays so during the retry, so events
// keep flowing meanwhile.
void AnalyticService::RetryLoad(bool releaseStalledAttempt) {
    if (!_record) return;
    if (_loadingState.Value() == ELoadingState::Loaded && !_initFailed) return;
    // Must precede TryRun, so that an attempt which never answered does not stand in the way of
    // the new one.
    if (releaseStalledAttempt) _retryGuard.ReleaseStalledAttempt();
    _retryGuard.TryRun([this] { InitTelemetry(); });
}

void AnalyticService::Initialize() {
    SetupSubscriptions();
    InitSenders();
    if (_record) {
        // Changes the live record that GetSave returns, so the next save includes the new count.
        ++_record->appLoadedNum;
        TryUpdateSessionNum();
    } else {
        platform::Log::Error("[AnalyticService] initialised before its record was loaded; counters not updated");
    }
}

void AnalyticService::SetupSubscriptions() {
    if (_deps.remoteConfig) {
        _deps.remoteConfig->loadingState()
            .AsObservable()
            .Where([](ELoadingState state) { return state == ELoadingState::Loaded; })
            .Take(1)
            .Subscribe([this](ELoadingState) { HandleRemoteConfigLoaded(); })
            .AddTo(_subscriptions);
    }
    if (!_loop) {
        platform::Log::Warning("[AnalyticService] no frame loop: pauses and resumes do not count sessions");
        return;
    }
    // A pause stamps the time of last activity and a resume compares against it, so time spent in
    // the background is what opens a new session.
    _pauseHandle = _loop->OnPause([this](bool paused) {
        if (paused) RecordActivity();
        else TryUpdateSessionNum();
    });
    _quitHandle = _loop->OnQuit([this] {
        RecordActivity();
        _quitHandle.Reset();
    });
}

// Publishes every slot as its own user property; a slot with no remote value is sent as "none",
// not left out.
void AnalyticService::HandleRemoteConfigLoaded() {
    for (int slot = 0; slot < AbGroupSlots::SLOT_COUNT; ++slot)
        SetUserStringProperty(AbGroupSlots::ANALYTIC_PARAMS[static_cast<size_t>(slot)],
                              AbGroupSlots::GetGroup(*_deps.remoteConfig, slot));
}

// A missing SDK leaves its sender null. That does not stop the service: later sends for that
// backend throw inside a try block and are reported one by one.
void AnalyticService::InitSenders() {
    if (_deps.gameAnalytics)
        _gameSender = std::make_unique<GameAnalyticSender>(*_deps.gameAnalytics, _deps.appVersion, _deps.identity.get());
    else platform::Log::Error("[AnalyticService] no game-analytics SDK; its events cannot be sent");
    if (_deps.telemetry) _telemetrySender = std::make_unique<TelemetryAnalyticSender>(*_deps.telemetry);
    else platform::Log::Error("[AnalyticService] no telemetry SDK; its events cannot be sent");
    if (_telemetrySender) _telemetrySender->Initialize();

    // Without a progress service the player is taken to be at level 1.
    const int level = _deps.playerProgress ? _deps.playerProgress->playerLevelRx().Value() : 1;
    // The app id may take a while to load, so game analytics starts in the background and
    // Initialize returns without waiting for it.
    task::Forget(StartGameAnalytics(this, _alive.Token(), level));
}

// Static, with the token as a separate copy: the service may be destroyed while the app id loads,
// so the token is tested before self is used again.
task::Task<void> AnalyticService::StartGameAnalytics(AnalyticService* self, task::CancellationToken alive, int level) {
    std::optional<std::string> appId;
    if (self->_deps.loadAppId) appId = co_await self->_deps.loadAppId();
    if (alive.IsCancellationRequested()) co_return;
    try {
        if (!self->_gameSender) throw std::runtime_error("no game-analytics sender");
        if (!appId) throw std::runtime_error("no game-analytics app id in the SDK settings");
        self->_gameSender->Initialize(*appId, self->userId(), level);
    } catch (const std::exception& e) {
        platform::Log::Error("[AnalyticService] starting game analytics failed: {}", e.what());
    }
    platform::Log::Info("AnalyticService Initialized");
}

void AnalyticService::TryUpdateSessionNum() {
    if (!_record) return;
    const Core::DateTime now = Core::ServerTime::UtcNow();
    // The gap must be longer than 30 minutes: after activity at 12:00, a resume at 12:30 continues
    // the session and one at 12:31 opens a new one. A short gap leaves the date as it was.
    if (now - _record->LastPlayerActivityDate <= std::chrono::minutes(_SESSION_GAP_MINUTES)) return;
    ++_record->sessionCount;
    _record->LastPlayerActivityDate = now;
}

void AnalyticService::RecordActivity() {
    if (_record) _record->LastPlayerActivityDate = Core::ServerTime::UtcNow();
}

// ---- Events ---------------------------------------------------------------

void AnalyticService::TrackEvent(std::string eventName, AnalyticEventParams eventParams, EAnalyticSenderType senderType) {
    // The coroutine owns its name and parameters, because it may go on long after the caller has
    // returned.
    task::Forget(TrackEventInternal(this, _alive.Token(), std::move(eventName), std::move(eventParams), senderType));
}

// Both telemetry start-up and remote configuration must be loaded; a service built without remote
// configuration waits for telemetry alone.
bool AnalyticService::IsReady() const {
    if (_loadingState.Value() != ELoadingState::Loaded) return false;
    return !_deps.remoteConfig || _deps.remoteConfig->loadingState().Value() == ELoadingState::Loaded;
}

task::Task<void> AnalyticService::TrackEventInternal(AnalyticService* self, task::CancellationToken alive,
                                                     std::string eventName, AnalyticEventParams eventParams,
                                                     EAnalyticSenderType senderType) {
    platform::FrameLoop* loop = self->_loop;
    const double start = loop ? loop->realtimeSinceStartup() : 0.0;
    // An event that is ready at the first check skips the wait altogether. Otherwise readiness is
    // polled every 200 ms in real time, so the game's time scale does not stretch the timeout.
    while (!self->IsReady()) {
        // Without a frame loop there is no clock to wait on, so an event that is not ready is
        // dropped at once. With one, it is dropped at the first poll after more than 30 seconds.
        if (!loop || loop->realtimeSinceStartup() - start > _TIMEOUT) {
            platform::Log::Warning("AnalyticService load timeout after {} seconds. Event '{}' not sent.", _TIMEOUT,
                                   eventName);
            co_return;
        }
        co_await task::Delay(_POLL_INTERVAL_MS, alive, task::DelayType::Realtime, loop);
    }
    self->SendEvent(std::move(eventName), std::move(eventParams), senderType);
}

void AnalyticService::SendEvent(std::string eventName, AnalyticEventParams eventParams, EAnalyticSenderType senderType) {
    // Copies the name instead of moving it, because the failure message below still needs it.
    AnalyticEventData data{eventName, std::move(eventParams), senderType};
    try {
        // Base parameters are read now, not when the event was tracked, so an event that waited
        // carries the values at sending. An exception here or from the observers ends the event
        // for both backends.
        AddBaseParameters(data.eventParams);
        _onEventTrack.OnNext(data);
    } catch (const std::exception& e) {
        ReportFailure("Analytic Track Event failed: " + eventName + " Exception: " + e.what());
        return;
    }
    // Each backend on its own: one that fails must not keep the event from the other.
    if (senderType == EAnalyticSenderType::All || senderType == EAnalyticSenderType::GameAnalytics) {
        SendTo(data, [this](const AnalyticEventData& event) {
            // The throw is caught in SendTo, which turns a missing sender into the same report as
            // a failed send.
            if (!_gameSender) throw std::runtime_error("no game-analytics sender");
            _gameSender->TrackEvent(event.eventName, event.eventParams);
        });
    }
    if (senderType == EAnalyticSenderType::All || senderType == EAnalyticSenderType::Telemetry) {
        SendTo(data, [this](const AnalyticEventData& event) {
            if (!_telemetrySender) throw std::runtime_error("no telemetry sender");
            _telemetrySender->TrackEvent(event.eventName, event.eventParams);
        });
    }
}

void AnalyticService::SendTo(const AnalyticEventData& data, const std::function<void(const AnalyticEventData&)>& send) {
    try {
        send(data);
    } catch (const std::exception& e) {
        ReportFailure("Analytic Track Event failed: " + data.eventName + " Exception: " + e.what());
    }
}

void AnalyticService::AddBaseParameters(AnalyticEventParams& params) const {
    // Set replaces an existing value, so an event that uses one of these keys itself loses its own
    // value but keeps the key's position.
    params.Set("session_num", _record ? _record->sessionCount : int64_t{0});
    params.Set("app_loaded_num", _record ? _record->appLoadedNum : int64_t{0});
    Rewards::ICurrencyService* currency = _deps.currency.get();
    // Without a currency service the three balances are sent as no value, which keeps "unknown"
    // apart from a balance of 0. The level and sticker counts below fall back to 0 instead.
    params.SetNullable("coins", currency ? std::optional<int32_t>(currency->coinStorage().amount()) : std::nullopt);
    params.SetNullable("energy", currency ? std::optional<int32_t>(currency->energyStorage().amount()) : std::nullopt);
    params.SetNullable("gems", currency ? std::optional<int32_t>(currency->gemsStorage().amount()) : std::nullopt);
    params.Set("player_level", _deps.playerProgress ? int32_t{_deps.playerProgress->playerLevelRx().Value()} : int32_t{0});
    const IStickerCollectionProgress* stickers = _deps.stickerCollection.get();
    params.Set("sets_completed", int32_t{stickers ? stickers->completedSetsCount() : 0});
    params.Set("stickers_collected", int32_t{stickers ? stickers->collectedStickersCount() : 0});
    params.Set(AbGroupSlots::EVENT_PARAM,
               _deps.remoteConfig ? AbGroupSlots::GetCombinedGroup(*_deps.remoteConfig) : AbGroupSlots::NONE);
}

// Goes to game analytics only and skips both the readiness wait and the base parameters.
void AnalyticService::TrackLevelUp(int level) {
    try {
        if (!_gameSender) throw std::runtime_error("no game-analytics sender");
        _gameSender->TrackLevelUp(level);
    } catch (const std::exception& e) {
        ReportFailure(fmt::format("Analytic Track LevelUp failed: level {} Exception: {}", level, e.what()));
    }
}

void AnalyticService::SetUserStringProperty(const std::string& key, const std::string& value) {
    try {
        if (_gameSender) _gameSender->SetUserStringProperty(key, value);
    } catch (const std::exception& e) {
        ReportFailure(fmt::format("Analytic SetUserStringProperty failed: key {} value {} Exception: {}", key, value, e.what()));
    }
    // Telemetry gets the property once its start-up has answered, whether or not that succeeded.
    // Take(1) limits each call to one delivery, and key and value are captured by copy because the
    // caller's strings may be gone by then.
    _loadingState.AsObservable()
        .Where([](ELoadingState state) { return state == ELoadingState::Loaded; })
        .Take(1)
        .Subscribe([this, key, value](ELoadingState) {
            // Needs its own try block, since this may run long after the method has returned.
            try {
                if (_telemetrySender) _telemetrySender->SetUserProperty(key, value);
            } catch (const std::exception& e) {
                ReportFailure(fmt::format("Analytic SetUserStringProperty failed: key {} value {} Exception: {}", key,
                                          value, e.what()));
            }
        })
        .AddTo(_subscriptions);
}

// Failures while tracking events, level-ups and properties end here; start-up failures are only
// logged.
void AnalyticService::ReportFailure(const std::string& message) { Core::DebugExtension::ReportErrorAsException(message); }

} // namespace Orchardy::Scripts::Analytics
