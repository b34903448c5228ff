/*
 * Decides whether a scheduled run may start, waits for whatever is still missing and takes the run
 * through activation and its end. TryActivate is the entry point: it closes the event, parks the
 * run until the player's level or the start date is reached, or hands a request to RunActivation,
 * which waits for static data before calling Activate. Both waits lead back into TryActivate, so
 * the conditions are checked afresh. The judged flag is raised once a decision has been made,
 * whether the run is on or off.
 */
#include "events/mini_merge/base/MiniMergeSpecialEventBase.h"

#include "events/mini_merge/overlay/MiniMergeOverlayHandoff.h"

#include "analytics/messages/special_event/SpecialEventActivatedAnalyticMessage.h"
#include "core/time/ServerTime.h"
#include "data/remote_config/IRemoteConfigService.h"
#include "data/static_data/IStaticDataService.h"
#include "events/mini_merge/base/IMiniMergeSkinSource.h"
#include "events/mini_merge/tables/MiniMergeEventRepository.h"
#include "mini_merge/config/MiniMergeEventConfig.h"
#include "progress/IPlayerProgressService.h"
#include "core/reporting/DebugExtension.h"

#include "platform/core/Log.h"
#include "platform/rx/MessageBroker.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/Waits.h"

#include <fmt/core.h>

#include <algorithm>
#include <climits>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

namespace {
using Core::DateTime;
using Core::ServerTime;
} // namespace

MiniMergeSpecialEventBase::MiniMergeSpecialEventBase(Dependencies dependencies)
    : _d(std::move(dependencies)), _timer(_d.loop), _comingSoonTimer(_d.loop) {}

MiniMergeSpecialEventBase::~MiniMergeSpecialEventBase() {
    *_alive = false;
    _reactivatableSubs.Dispose();
    _pendingSubscriptions.Dispose();
    // Dispose may already have run, hence the tests before disposing of the timers.
    if (!_comingSoonTimer.IsDisposed()) _comingSoonTimer.Dispose();
    if (!_timer.IsDisposed()) _timer.Dispose();
}

void MiniMergeSpecialEventBase::Dispose() {
    *_alive = false;
    // Stops the waits, subscriptions and timers but does not go through Deactivate, so
    // OnDeactivating is not called and the active flag keeps its value.
    _reactivatableSubs.Clear();
    _pendingSubscriptions.Clear();
    if (!_comingSoonTimer.IsDisposed()) _comingSoonTimer.Dispose();
    if (!_timer.IsDisposed()) _timer.Dispose();
}

const Orchardy::Scripts::MiniMerge::MiniMergeFieldData* MiniMergeSpecialEventBase::fieldData() const {
    return _config ? &_config->fieldData : nullptr;
}

std::string MiniMergeSpecialEventBase::configId() const { return _config ? _config->id : std::string(); }

const std::string& MiniMergeSpecialEventBase::sceneName() const {
    // The method returns a reference, so the empty name needs storage that outlives the call.
    static const std::string empty;
    return _config ? _config->sceneName : empty;
}

double MiniMergeSpecialEventBase::hoursFromStart() const {
    // The start date is zero before a first run and also for a development run, which is started
    // without one; both count as 0 hours. A run begun 90 minutes ago gives 5400 / 3600 = 1.5.
    if (_startDate.IsZero()) return 0;
    return Core::TotalSeconds(ServerTime::UtcNow() - _startDate) / 3600.0;
}

bool MiniMergeSpecialEventBase::RemoteSwitch(const Events::CalendarEventSwitch& rules) const { return rules.IsOn(_d.remoteConfig.get()); }

int MiniMergeSpecialEventBase::RemoteLevel(const Events::CalendarEventSwitch& rules) const {
    // The rule's level is 64 bits wide, so it is clamped before the cast: 3000000000 becomes
    // INT_MAX instead of wrapping to a negative level.
    return static_cast<int>(std::clamp<int64_t>(rules.MinLevel(_d.remoteConfig.get()), INT_MIN, INT_MAX));
}

// The default accepts any config. An override that returns false makes Activate refuse the run.
bool MiniMergeSpecialEventBase::TryApplyBalance(const MiniMergeSpecialEventConfig&) { return true; }

bool MiniMergeSpecialEventBase::IsStaticDataLoaded() const {
    return _d.staticData && _d.staticData->loadingState().Value() == Core::ELoadingState::Loaded;
}

void MiniMergeSpecialEventBase::TryActivate(const Flow::Calendar::CalendarEventData* run) {
    // Each call starts from a clean slate, so a new schedule replaces the parked run and its waits
    // instead of adding a second set.
    _pendingEvent.reset();
    _pendingSubscriptions.Clear();
    if (!_comingSoonTimer.IsDisposed()) _comingSoonTimer.Stop(false);
    _isComingSoonActiveRx.SetValue(false);

    // A development run with its own end outlives the schedule and the switches.
    const MiniMergeEventSaveBase& saved = runSave();
    if (saved.cheatEndDate > ServerTime::UtcNow()) {
        StartActivation({saved.eventId, saved.configId, DateTime{}, saved.cheatEndDate, true});
        return;
    }
    if (!run || !isEnabled()) {
        Close();
        return;
    }
    // Without a progress service the level counts as 0, so any minimum above 0 keeps the run
    // closed.
    const int level = _d.playerProgress ? _d.playerProgress->playerLevelRx().Value() : 0;
    if (level < minPlayerLevel()) {
        _pendingEvent = *run;
        // With a minimum of 10 and levels 8, 9, 10 arriving in turn, this fires once, at 10. It
        // then repeats the whole check, as the start or end date may have passed meanwhile.
        if (_d.playerProgress)
            _d.playerProgress->playerLevelLateUpdateProgressRx()
                .First([this](const int& reached) { return reached >= minPlayerLevel(); })
                .Subscribe([this](const int&) {
                    // TryActivate resets _pendingEvent as its first step, so it gets a pointer to
                    // this copy and not into the member.
                    const auto pending = _pendingEvent;
                    if (pending) TryActivate(&*pending);
                })
                .AddTo(_pendingSubscriptions);
        // A run still waiting for the level is judged as closed for now, so nobody waiting for the
        // verdict is held up by it.
        Close();
        return;
    }
    const DateTime now = ServerTime::UtcNow();
    if (now < run->startDate) {
        Close();
        _pendingEvent = *run;
        _isComingSoonActiveRx.SetValue(true);
        _comingSoonTimer.onTimerEndRx()
            .First()
            .Subscribe([this](const rx::Unit&) {
                const auto pending = _pendingEvent;
                if (pending) TryActivate(&*pending);
            })
            .AddTo(_pendingSubscriptions);
        // Started after the subscription is in place, so the end of the countdown cannot be
        // missed.
        _comingSoonTimer.Start(run->startDate - now);
        return;
    }
    StartActivation({run->eventId, run->configId, run->startDate, run->endDate, false});
}

void MiniMergeSpecialEventBase::Close() {
    if (_isActivated) Deactivate();
    _isJudgedRx.SetValue(true);
}

void MiniMergeSpecialEventBase::StartActivation(RunRequest request) {
    Core::DebugExtension::ForgetWithReport(RunActivation(this, _alive, std::move(request)));
}

// Nobody awaits the activation, so it holds the liveness flag, not the event.
task::Task<void> MiniMergeSpecialEventBase::RunActivation(MiniMergeSpecialEventBase* self, std::shared_ptr<bool> alive,
                                                          RunRequest request) {
    try {
        // The liveness flag is tested before self is touched, because the event may have been
        // destroyed during the last frame's wait.
        while (*alive && !self->IsStaticDataLoaded()) {
            // Without the service the loop could not end, so the run is given up here, with the
            // judged flag left as it was.
            if (!self->_d.staticData) {
                platform::Log::Warning("[MiniMergeSpecialEventBase] no static data: '{}' cannot start", request.runId);
                co_return;
            }
            co_await task::NextFrame(task::CancellationToken::None(), self->_d.loop);
        }
        // The loop also ends when the event has gone away, and self must not be used then.
        if (!*alive) co_return;
        if (self->Activate(request))
            self->_isJudgedRx.SetValue(true);
        else
            self->Close();
    } catch (const task::OperationCanceledException&) {
        // The loop went away while the run waited: nothing to judge.
    } catch (const std::exception& e) {
        // A failure inside the activation judges nothing and closes nothing.
        platform::Log::Error("[MiniMergeSpecialEventBase] the activation of '{}' failed: {}", request.runId, e.what());
        Core::DebugExtension::ReportException(std::current_exception());
    }
}

// Checks come first and the new run's members are assigned after the last of them, so a refused
// request leaves no half-started run. A different run that was active has already been ended by
// then.
bool MiniMergeSpecialEventBase::Activate(const RunRequest& request) {
    if (_isActivated) {
        // A repeated request for the active run counts as success and leaves its config, dates and
        // timer alone.
        if (_eventId == request.runId) return true;
        Deactivate();
    }
    std::shared_ptr<const MiniMergeSpecialEventConfig> config = _d.staticData->miniMergeEventConfig().Find(request.configId);
    if (!config || !IsOwnConfig(*config)) {
        Core::DebugExtension::ReportErrorAsException(fmt::format("[MiniMerge] {}: unknown configId '{}' for {}, the run is not started",
                                                                 request.runId, request.configId, featureName()));
        return false;
    }
    // Measured here and not when the request was made, since the wait for static data may have
    // used up the remaining time.
    const Core::TimeSpan timeLeft = request.endDate - ServerTime::UtcNow();
    if (timeLeft <= Core::TimeSpan::zero()) return false;
    if (!TryApplyBalance(*config)) return false;
    auto skin = _d.skins ? _d.skins->LoadSkin(config->skinConfigAddress) : nullptr;
    // A null skin refuses the run and leads to Close. An exception from LoadSkin goes to the
    // handler in RunActivation instead, which does not close.
    if (!skin) {
        platform::Log::Error("[MiniMergeSpecialEventBase] Failed to load skin config '{}' for event '{}'. Event stays inactive.",
                             config->skinConfigAddress, request.runId);
        return false;
    }
    _config = std::move(config);
    _skinConfig = std::move(skin);
    _eventId = request.runId;
    _endDate = request.endDate;
    _isActivated = true;
    _timer.Start(timeLeft);
    LoadSharedSkin();

    MiniMergeEventSaveBase& save = runSave();
    // Taken before OnActivated, so a hook that rewrites the save cannot change the answer.
    const bool isNewRun = save.eventId != request.runId;
    OnActivated();
    save.configId = request.configId;
    _startDate = request.startDate;
    // A later TryActivate resumes a development run from this date. An ordinary run writes the
    // zero date, so that shortcut does not apply to it.
    save.cheatEndDate = request.isCheat ? request.endDate : DateTime{};
    save.endDate = request.endDate;
    _timer.onTimerEndRx()
        .Subscribe([this](const rx::Unit&) {
            if (_isActivated) Deactivate();
        })
        .AddTo(_reactivatableSubs);
    // Raised after the dates and the save are in place, so listeners find a complete run.
    _isActivatedRx.SetValue(true);
    // A run already recorded in the save is being resumed, so its activation is not reported
    // again.
    if (isNewRun && _d.broker)
        _d.broker->Publish(Analytics::AnalyticMessages::SpecialEvent::SpecialEventActivatedAnalyticMessage(
            featureName(), request.configId, Core::TotalSeconds(timeLeft)));
    return true;
}

void MiniMergeSpecialEventBase::LoadSharedSkin() {
    // The shared skin is optional for the run: a null result and an exception are both logged, and
    // the activation goes on without it.
    try {
        _sharedSkinConfig = _d.skins ? _d.skins->LoadSkin(SHARED_CONFIG_ADDRESS) : nullptr;
        if (!_sharedSkinConfig)
            platform::Log::Error("[MiniMergeSpecialEventBase] Shared config '{}' resolved to null — shared consumables will not render "
                                 "on the board.",
                                 SHARED_CONFIG_ADDRESS);
    } catch (const std::exception& e) {
        _sharedSkinConfig = nullptr;
        platform::Log::Error("[MiniMergeSpecialEventBase] Failed to load the shared config '{}' — {}", SHARED_CONFIG_ADDRESS, e.what());
    }
}

void MiniMergeSpecialEventBase::Deactivate() {
    // _isActivated stays true until the end of this method, so a hook or flag listener that asks
    // for deactivation would come back in here without this test.
    if (_isDeactivating) return;
    _isDeactivating = true;
    OnDeactivating();
    _reactivatableSubs.Clear();
    // Listeners of the flag still see the run as active while it ends.
    _isActivatedRx.SetValue(false);
    if (!_timer.IsDisposed()) _timer.Stop(false);
    _isActivated = false;
    _isDeactivating = false;
}

void MiniMergeSpecialEventBase::RequestOverlayClose() {
    // The handoff and its handler are both optional; with either one unset, the request just logs
    // a warning.
    if (_overlayHandoff && _overlayHandoff->requestClose) {
        _overlayHandoff->requestClose();
        return;
    }
    platform::Log::Warning("MiniMerge overlay: no close handler bound (standalone hosting?)");
}

void MiniMergeSpecialEventBase::RequestOverlayReload() {
    if (_overlayHandoff && _overlayHandoff->requestReload) {
        _overlayHandoff->requestReload();
        return;
    }
    platform::Log::Warning("MiniMerge overlay: no reload handler bound (standalone hosting?)");
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
