/*
 * Runs the boot from entering the state to handing over to gameplay. Entering starts one coroutine
 * that collects the loading services and polls them through a watchdog, and each verdict either
 * moves the progress bar, presents a failure or ends the loop. An outdated build leaves the loop
 * early for the update screen and does not reach gameplay. The gate, when present, supplies the
 * clock, the watchdog and the online flag, and its retry and reconnect callbacks work on the same
 * services and time baseline as the loop. Dependencies must be constructed before the state is
 * entered.
 */
#include "game/states/BootstrapGameState.h"

#include "analytics/messages/AppLoadedAnalyticMessage.h"
#include "analytics/messages/MandatoryUpdateShownAnalyticMessage.h"
#include "cloud/account/MandatoryUpdateGate.h"
#include "cloud/account/MandatoryUpdateView.h"
#include "cloud/save/CloudSaveMirror.h"
#include "core/boot/BootAnalytics.h"
#include "core/boot/BootDiagnostics.h"
#include "core/loading/ILoading.h"
#include "core/loading/IRetryableLoading.h"
#include "core/save/ISaveService.h"
#include "core/save/SaveService.h"
#include "core/scenes/ISceneService.h"
#include "game/states/BootSceneObjects.h"
#include "game/states/GameplayGameState.h"
#include "game/states/IBootLoopGate.h"
#include "game/states/IGameStateService.h"
#include "core/states/IHardResetService.h"
#include "game/states/ILoadingWindow.h"
#include "game/states/NewerSaveNotice.h"
#include "data/remote_config/IRemoteConfigService.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/di/Resolver.h"
#include "platform/rx/MessageBroker.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"
#include "platform/task/Waits.h"
#include "ui/loading/LoadingData.h"
#include "core/reporting/DebugExtension.h"
#include "ui/windows/IWindowService.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <locale>

namespace Orchardy::Scripts::Core::States {
namespace {

constexpr const char* kTag = "BootGate";
constexpr platform::Color kTagColor{0, 1, 1};

void LogQuiet(const std::string& message) { DebugExtension::LogQuiet(kTag, kTagColor, message); }

const char* VerdictName(EBootVerdict verdict) {
    switch (verdict) {
    case EBootVerdict::InProgress: return "InProgress";
    case EBootVerdict::Completed: return "Completed";
    case EBootVerdict::Failed: return "Failed";
    }
    return "Unknown";
}

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// The tolerance scales with the larger magnitude but has a floor of one millionth, so values near
// zero still compare sensibly. For 0.5 and 0.5000005 the allowance is 0.000001, and they count as
// equal.
bool ApproximatelyEqual(float a, float b) {
    return std::fabs(a - b) <= 0.000001f * std::max({1.0f, std::fabs(a), std::fabs(b)});
}

// Numbers written and read during the game use "." whatever the device's language.
void UseDotDecimalSeparator() {
    std::locale::global(std::locale(std::locale(), std::locale::classic(), std::locale::numeric));
}

} // namespace

void BootstrapGameState::Construct(di::Resolver& resolver) {
    // Kept as a plain pointer and used again when the loading cycle resolves its services, so the
    // resolver must outlive that step.
    _diContainer = &resolver;
    // Resolved as required, unlike the rest: the publishing code below uses the broker without a
    // null check.
    _broker = resolver.Resolve<rx::MessageBroker>();
    // Optional: a state entered over a container of its own (a test's) runs
    // without what it lacks; the game's project container binds the state
    // service and remote configuration, the rest only with their inputs.
    _gameStateService = resolver.TryResolve<IGameStateService>();
    _sceneService = resolver.TryResolve<Scenes::ISceneService>();
    _hardResetService = resolver.TryResolve<IHardResetService>();
    _remoteConfig = resolver.TryResolve<IRemoteConfigService>();
    _saveService = resolver.TryResolve<ISaveService>();
    _cloudSaveMirror = resolver.TryResolve<Cloud::CloudSaveMirror>();
    _scene = resolver.TryResolve<BootSceneObjects>();
    _scenes = resolver.TryResolve<platform::scene::SceneManager>();
    _windows = resolver.TryResolve<IWindowService>();
}

void BootstrapGameState::OnEnter() {
    // The frame loop steps at a fixed 60 frames per second already; only the
    // number format is the process's to set.
    UseDotDecimalSeparator();
    if (_scene) _loadingWindow = _scene->loadingWindow;
    if (_loadingWindow) _loadingWindow->KeepAcrossScenes();
    else platform::Log::Error("[BootGate] no LoadingWindowView in the scene - boot from LoadingScene");
    if (_scene) _gate = _scene->gate;
    if (_gate) {
        // The callbacks hold the state weakly, so being attached to the gate does not prolong its
        // life; once it is gone they do nothing.
        std::weak_ptr<BootstrapGameState> weak = weak_from_this();
        _gate->AttachLoop(
            [weak] {
                if (auto self = weak.lock()) self->HandleConnectionRestored();
            },
            [weak](EBootFailureReason reason) {
                if (auto self = weak.lock()) self->HandleRetryTapped(reason);
            });
    }
    // shared_from_this requires the state to be owned by a shared_ptr. The callbacks are attached
    // first, because the coroutine may use the gate as soon as it runs.
    DebugExtension::ForgetWithReport(Run(shared_from_this()));
}

void BootstrapGameState::OnExit() { platform::Log::Info("BootstrapGameState OnExit"); }

// Holds the state alive until its work ends: the state service lets go of it
// as soon as gameplay is entered, in the middle of this task.
task::Task<void> BootstrapGameState::Run(std::shared_ptr<BootstrapGameState> self) {
    bool failed = false;
    try {
        co_await self->LoadingCycle();
    } catch (const task::OperationCanceledException&) {
        // The quit ended its waits: the next start loads again.
        platform::Log::Debug("[BootGate] loading cycle ended by the quit");
    } catch (const std::exception& e) {
        platform::Log::Error("[BootGate] loading cycle failed: {}", e.what());
        failed = true;
    }
    // The polling loop is over by now, so no later tick would present the failure. It is shown
    // here with the last progress the player saw.
    if (failed && self->_gate)
        self->_gate->Present(BootStatus(EBootVerdict::Failed, false, self->_shownProgress, EBootFailureReason::Stalled));
}

task::Task<void> BootstrapGameState::LoadingCycle() {
    _startedAt = std::chrono::steady_clock::now();
    // The two lists run in parallel: the handles own the services, and the raw pointers are what
    // the watchdog and analytics take. The raw pointer has to be read before the handle is moved
    // from.
    for (auto& service : _diContainer->ResolveAll<ILoading>()) {
        _services.push_back(service.get());
        _serviceHandles.push_back(std::move(service));
    }
    if (_gate) {
        _watchdog = &_gate->watchdog();
    } else {
        // Without a gate the state owns its watchdog and measures time from this point on the
        // frame loop's clock.
        _localWatchdog.emplace(0, 0);
        _watchdog = &*_localWatchdog;
        const auto* loop = platform::FrameLoop::Current();
        _localClockStart = loop ? loop->time() : 0;
    }
    // Both marks start equal, but only the retry baseline moves later. With a start at 800 ms and
    // a retry at 30000 ms, a tick at 31000 ms gives the watchdog 1000 ms and the loop analytics
    // 30200 ms.
    _loopStartMs = _retryBaselineMs = static_cast<int32_t>(ElapsedMs());
    _tick = 0;
    _shownProgress = 0;
    LogQuiet(fmt::format("loading started at {}ms, gate wait {}ms", _loopStartMs, _gate ? _gate->launchWaitMs() : 0));
    BootAnalytics::SetStage("loop");
    BootAnalytics::Report("loop_start");

    while (true) {
        // Checked ahead of each iteration, so once the configuration is loaded an outdated build
        // stops before a completed verdict can carry it into gameplay.
        if (CheckVersion()) co_return;
        if (co_await Iterate()) break;
        // A failed verdict also ends up here: polling goes on, so a retry that succeeds is noticed
        // by a later tick.
        co_await task::Delay(_POLL_MS);
    }
    co_await EnterGameplay();
}

// Returns true only when the update screen has taken over and the loop must end. Until remote
// configuration is loaded it returns false and is asked again on the next tick.
bool BootstrapGameState::CheckVersion() {
    if (_isVersionChecked || !_remoteConfig) return false;
    if (_remoteConfig->loadingState().Value() != ELoadingState::Loaded) return false;
    // Set before the comparison, so the check is made once, whatever its result. A missing update
    // view therefore does not log its error on every tick.
    _isVersionChecked = true;
    const std::string version = _scene ? _scene->appVersion : std::string();
    std::string minVersion;
    if (!MandatoryUpdate::MandatoryUpdateGate::IsOutdated(*_remoteConfig, version, minVersion)) return false;
    return PresentMandatoryUpdate(minVersion);
}

bool BootstrapGameState::PresentMandatoryUpdate(const std::string& minVersion) {
    MandatoryUpdate::MandatoryUpdateView* view = FindUpdateView();
    if (!view) {
        platform::Log::Error("[BootGate] no MandatoryUpdateView in the scene - booting an outdated build");
        return false;
    }
    const std::string version = _scene ? _scene->appVersion : std::string();
    LogQuiet("build " + version + " is below the store minimum " + minVersion + " - boot stops at the update screen");
    // Saving and cloud mirroring are shut off before the screen appears, so the outdated build
    // does not go on writing progress behind it.
    if (_saveService) _saveService->setSaveDisabled(true);
    if (_cloudSaveMirror) _cloudSaveMirror->Stop();
    // Passing false stops the diagnostics without clearing them, since this boot did not complete.
    ReleaseGate(false);
    if (_gate)
        DebugExtension::ForgetWithReport(
            _gate->ShowSupportAsync("mandatory_update build=" + version + " min=" + minVersion, _UPDATE_SUPPORT_DELAY_MS));
    // The screen finds its button when it first wakes; a screen placed hidden
    // wakes only once shown, so it is shown before it is wired.
    view->node().SetActive(true);
    view->Setup();
    _broker->Publish(Analytics::AnalyticMessages::Global::MandatoryUpdateShownAnalyticMessage(version, minVersion));
    return true;
}

// The screen waits hidden in one of the loaded scenes until a build turns out too old.
MandatoryUpdate::MandatoryUpdateView* BootstrapGameState::FindUpdateView() const {
    if (!_scenes) return nullptr;
    return _scenes->FindFirstObjectOfType<MandatoryUpdate::MandatoryUpdateView>(true);
}

task::Task<bool> BootstrapGameState::Iterate() {
    const bool online = _gate ? _gate->isOnline() : true;
    BootAnalytics::ReportLoopTick(ElapsedMs() - _loopStartMs, _services);
    // The first tick never counts as aborted. From the second tick on, an initialization pass that
    // has still not completed does.
    const bool initPassAborted = _tick >= 1 && !BootDiagnostics::initPassCompleted;
    const int64_t sinceRetry = ElapsedMs() - _retryBaselineMs;
    const BootStatus status = _watchdog->Evaluate(&_services, sinceRetry, online, initPassAborted);
    ++_tick;

    // Logged on a change of verdict only, otherwise each poll would repeat the line. The stored
    // value also tells the retry handlers when loading is complete.
    if (static_cast<int>(status.verdict) != _lastVerdict) {
        _lastVerdict = static_cast<int>(status.verdict);
        LogVerdict(status, online, sinceRetry, initPassAborted);
    }
    switch (status.verdict) {
    case EBootVerdict::Failed:
        // The pending description is rebuilt only when progress has moved since the last failed
        // tick. The gate, in contrast, is given the status on every failed tick.
        if (!ApproximatelyEqual(status.progress, _pendingProgress)) {
            _pendingProgress = status.progress;
            BootDiagnostics::SetPending(BootWatchdog::DescribePending(&_services));
        }
        if (_gate) _gate->Present(status);
        co_return false;
    case EBootVerdict::Completed:
        co_await FinishLoop();
        co_return true;
    case EBootVerdict::InProgress:
        BootDiagnostics::SetPending("");
        // Puts the marker outside the normal progress range, so the next failure writes its
        // description even at the same progress as the previous one.
        _pendingProgress = -1;
        ShowProgress(status, online);
        co_return false;
    }
    co_return false;
}

void BootstrapGameState::LogVerdict(const BootStatus& status, bool online, int64_t elapsed, bool initPassAborted) const {
    LogQuiet(fmt::format("verdict={} online={} ", VerdictName(status.verdict), TrueFalse(online)) +
             fmt::format("elapsed={} budget={} ", elapsed, _watchdog->isEnabled() ? BootWatchdog::BUDGET_MS : 0) +
             fmt::format("grace={} progress={:.2f} canRetry={} ", _watchdog->offlineGraceMs(), status.progress,
                         TrueFalse(status.canRetry)) +
             fmt::format("initPassAborted={}", TrueFalse(initPassAborted)));
}

// The bar never moves back and stands still while offline. The percentage is cut, not rounded:
// 0.456 shows as "45%".
void BootstrapGameState::ShowProgress(const BootStatus& status, bool online) {
    if (!online || status.progress <= _shownProgress) return;
    _shownProgress = status.progress;
    const float clamped = std::clamp(status.progress, 0.0f, 1.0f);
    const std::string text = fmt::format("{}%", static_cast<int>(100.0f * clamped));
    if (_loadingWindow) _loadingWindow->Fill(LoadingData(status.progress, text), 1.0f);
}

task::Task<void> BootstrapGameState::FinishLoop() {
    BootAnalytics::Report("loop_done", std::nullopt, ElapsedMs() - _loopStartMs);
    BootAnalytics::Finish();
    // The gate is released before the closing fill, so no failure prompt or retry interferes with
    // it.
    ReleaseGate(true);
    // What is left of the minimum loading time, negative if the loop took longer. An enabled
    // watchdog guarantees at least the final fill time; with it disabled a slow load skips the
    // fill.
    int fillMs = _MINIMUM_LOADING_TIME - static_cast<int>(ElapsedMs() - _loopStartMs);
    if (_watchdog->isEnabled()) fillMs = std::max(fillMs, _FINAL_FILL_MS);
    if (fillMs < 1) co_return;
    // The window takes seconds and the delay milliseconds: 600 ms becomes 0.6. Both cover the same
    // span, so the bar is full when the wait ends.
    if (_loadingWindow) _loadingWindow->FullFill(static_cast<float>(fillMs) * 0.001f);
    co_await task::Delay(fillMs);
}

void BootstrapGameState::ReleaseGate(bool clearDiagnostics) {
    if (_gate) _gate->Dismiss();
    BootDiagnostics::SetPending("");
    if (auto* diagnostics = BootDiagnostics::current()) {
        if (clearDiagnostics) diagnostics->Clear();
        diagnostics->Stop();
    }
    if (_gate) _gate->DetachLoop();
}

task::Task<void> BootstrapGameState::EnterGameplay() {
    if (_sceneService) co_await _sceneService->Load(Scenes::SceneName::MainScene, false, false);
    else platform::Log::Error("[BootGate] no scene service bound; entering gameplay without \"MainScene\"");
    // A started reset replaces the entry into gameplay: the window is hidden, and neither the
    // state change nor the loaded message follows.
    const bool resetStarted = _hardResetService && _hardResetService->CheckForReset();
    if (resetStarted) {
        if (_loadingWindow) _loadingWindow->Hide();
        co_return;
    }
    if (_gameStateService) _gameStateService->ChangeState(std::make_shared<GameplayGameState>(_loadingWindow));
    else platform::Log::Error("[BootGate] no game-state service bound; gameplay cannot start");
    // The read-only flag is known only to the concrete save service. A missing service or another
    // implementation yields null here and skips the notice.
    const auto* saves = dynamic_cast<const SaveService*>(_saveService.get());
    if (saves && saves->isReadOnly()) {
        if (_windows) NewerSaveNotice::Open(*_windows);
        else platform::Log::Error("[BootGate] no window service; the player is not told that this session saves nothing");
    }
    // Measured in real seconds from the start of the loading cycle, so it includes the closing
    // fill and the main scene load. The gate wait is reported separately, 2500 ms as 2.5.
    const double duration = std::chrono::duration<double>(std::chrono::steady_clock::now() - _startedAt).count();
    const double gateWait = _gate ? static_cast<double>(_gate->launchWaitMs()) * 0.001 : 0.0;
    _broker->Publish(Analytics::AnalyticMessages::Global::AppLoadedAnalyticMessage(duration, gateWait));
}

void BootstrapGameState::HandleRetryTapped(EBootFailureReason presentedReason) {
    // After completion a retry would reload services that gameplay is about to use, so it is
    // ignored.
    if (_lastVerdict == static_cast<int>(EBootVerdict::Completed)) return;
    // Only a retry from a stalled failure asks services to give up an attempt still under way; a
    // restored connection does not.
    HandleRetryRequested(presentedReason == EBootFailureReason::Stalled);
}

void BootstrapGameState::HandleConnectionRestored() {
    if (_lastVerdict == static_cast<int>(EBootVerdict::Completed)) return;
    LogQuiet("connection restored - re-running failed services");
    HandleRetryRequested(false);
}

void BootstrapGameState::HandleRetryRequested(bool releaseStalledAttempt) {
    // Restarts the time the watchdog judges, so the retried services are not failed at once for
    // time already spent.
    _retryBaselineMs = static_cast<int32_t>(ElapsedMs());
    // Every retryable service is called, whatever its state, and decides itself what to redo.
    // Services without the retry interface are passed over.
    for (const auto& service : _serviceHandles)
        if (auto* retryable = dynamic_cast<IRetryableLoading*>(service.get())) retryable->RetryLoad(releaseStalledAttempt);
}

// Without a gate, time is counted from the local start and rounded: a start of 12.0 s and a
// present time of 12.3456 s give 346. With no frame loop the result stays 0 for a start of 0.
int64_t BootstrapGameState::ElapsedMs() const {
    if (_gate) return _gate->elapsedMs();
    const auto* loop = platform::FrameLoop::Current();
    const double now = loop ? loop->time() : _localClockStart;
    return static_cast<int64_t>(std::llround((now - _localClockStart) * 1000.0));
}

} // namespace Orchardy::Scripts::Core::States
