/*
 * Drives the boot from a per-frame tick and one coroutine pass that share _phase. In Launch the
 * tick asks the watchdog for a verdict and starts a pass when it is Completed; the pass then moves
 * the phase from step to step. Meanwhile the tick keeps the clock and the network state current,
 * and a dropped connection cancels the pass's token and sets the phase back to Launch. After its
 * awaits the pass checks the alive flag before it touches the gate. Once the next scene is
 * loading, the tick watches for a start that never comes, until AttachLoop takes over.
 */
#include "game/gate/BootGate.h"

#include "cloud/ISupportContact.h"
#include "cloud/identity/IIdentityService.h"
#include "core/boot/BootAnalytics.h"
#include "core/boot/BootDiagnostics.h"
#include "core/boot/BootStepLog.h"
#include "game/gate/IBootCloudStep.h"
#include "game/gate/IBootContentStep.h"
#include "game/gate/IBootFailureScreen.h"
#include "game/gate/IBootLoadingScreen.h"
#include "core/scenes/ISceneLoader.h"
#include "ui/loading/ContentProgressFormatter.h"
#include "platform/core/Log.h"
#include "platform/math/Color.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/Waits.h"
#include "shop/consent/IBootConsent.h"
#include "ui/boot/BootFailureData.h"
#include "ui/boot/BootFailureView.h"
#include "ui/loading/LoadingData.h"
#include "core/reporting/DebugExtension.h"

#include <fmt/format.h>

#include <exception>

#include <algorithm>
#include <cctype>
#include <string_view>

namespace Orchardy::Scripts::Core {

using Identity::EIdentityPhaseResult;
using platform::device::Reachability;

namespace {

constexpr const char* kInitializingKey = "boot_initializing";
constexpr const char* kInitializingFallback = "Initializing…";
constexpr const char* kDownloadingKey = "boot_downloading";
constexpr const char* kDownloadingFallback = "Downloading…";
constexpr const char* kLoadingKey = "boot_loading";
constexpr const char* kLoadingFallback = "Loading…";
constexpr float kFillSeconds = 0.1f;
// One full interval before zero, so the time since the last read reaches the interval even at an
// elapsed time of 0 and the next tick reads the network.
constexpr int64_t kReachabilityNeverRead = -BootWatchdog::REACHABILITY_INTERVAL_MS;

std::string_view PhaseName(BootGate::EPhase phase) {
    switch (phase) {
    case BootGate::EPhase::Launch: return "Launch";
    case BootGate::EPhase::Passing: return "Passing";
    case BootGate::EPhase::Identity: return "Identity";
    case BootGate::EPhase::IdentityFailed: return "IdentityFailed";
    case BootGate::EPhase::Download: return "Download";
    case BootGate::EPhase::Content: return "Content";
    case BootGate::EPhase::ContentFailed: return "ContentFailed";
    case BootGate::EPhase::Consent: return "Consent";
    case BootGate::EPhase::Loading: return "Loading";
    case BootGate::EPhase::Attached: return "Attached";
    case BootGate::EPhase::Detached: return "Detached";
    case BootGate::EPhase::NeverStarted: return "NeverStarted";
    }
    return "Unknown";
}

std::string_view VerdictName(EBootVerdict verdict) {
    switch (verdict) {
    case EBootVerdict::InProgress: return "InProgress";
    case EBootVerdict::Completed: return "Completed";
    case EBootVerdict::Failed: return "Failed";
    }
    return "Unknown";
}

std::string_view ReasonName(EBootFailureReason reason) {
    switch (reason) {
    case EBootFailureReason::None: return "None";
    case EBootFailureReason::Offline: return "Offline";
    case EBootFailureReason::Stalled: return "Stalled";
    case EBootFailureReason::Identity: return "Identity";
    case EBootFailureReason::Content: return "Content";
    }
    return "Unknown";
}

std::string_view IdentityResultName(EIdentityPhaseResult result) {
    switch (result) {
    case EIdentityPhaseResult::Passed: return "passed";
    case EIdentityPhaseResult::Failed: return "failed";
    case EIdentityPhaseResult::Cancelled: return "cancelled";
    }
    return "unknown";
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    // std::tolower is undefined for negative values other than EOF, so each char goes in as an
    // unsigned char. "Stalled" comes out as "stalled".
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

} // namespace

// The platform and step structs hold references, and the scene holds plain pointers, so what they
// name must outlive the gate. No handler is registered before Wake.
BootGate::BootGate(Platform platform, Steps steps, SceneObjects scene)
    : _loop(platform.loop),
      _platform(platform),
      _steps(steps),
      _scene(std::move(scene)),
      _clock(platform.clock),
      _watchdog(BootWatchdog::BUDGET_MS, BootWatchdog::OFFLINE_GRACE_MS) {}

// The order matters: the alive flag is cleared before the cancel, so a pass that resumes because
// of it finds the gate gone and returns without touching members. The step callback captures this
// and sits in a service the gate does not own, so it is removed as well.
BootGate::~BootGate() {
    *_alive = false;
    _identityCts.Cancel();
    _steps.identity.onStep = nullptr;
}

void BootGate::Wake() {
    _steps.identity.onStep = [this](int step) { ShowStep(step); };
    _clock.Start();
    if (_scene.failureView) DebugExtension::ForgetWithReport(_scene.failureView->PrewarmAsync());
    SetInput(true);
    if (_scene.setSupportVisible) {
        _scene.setSupportVisible(false);
        _supportVisible = false;
    }
    _tick = _loop.Add(platform::FramePhase::Update, [this] { Tick(); });
    _pauseHandler = _loop.OnPause([](bool paused) { BootAnalytics::ReportPause(paused); });
    _quitHandler = _loop.OnQuit([this] { HandleQuit(); });
    Log("gate up");
}

// ---- per frame -------------------------------------------------------------

void BootGate::Tick() {
    // Returning before TickClock keeps it from restarting the stopwatch that DetachLoop stopped.
    if (_phase == EPhase::Detached) return;
    // The clock comes first because the steps after it measure with elapsedMs. Reachability comes
    // before the phase checks, so a drop that sets Launch is evaluated by TickLaunch in the same
    // frame.
    TickClock();
    TickReachability();
    TickSupport();
    if (_phase == EPhase::Loading) TickNeverStarted();
    else if (_phase == EPhase::Launch) TickLaunch();
}

// Brings the stopwatch in line with the focus and acts only when the two differ. Time without
// focus uses up no budget: a step with 8000 ms left when the clock stops still has 8000 ms when it
// resumes.
void BootGate::TickClock() {
    const bool hasFocus = _loop.hasFocus();
    if (hasFocus == _clock.isRunning()) return;
    if (hasFocus) _clock.Start();
    else _clock.Stop();
    Log(fmt::format("clock {} elapsed={}", hasFocus ? "resumed" : "paused", _clock.elapsedMs()));
}

void BootGate::ReadReachability() {
    _reachability = _platform.reachability.Current();
    _reachabilityReadAtMs = elapsedMs();
    BootDiagnostics::SetReachability(_reachability);
    BootAnalytics::SetOnline(isOnline());
}

void BootGate::TickReachability() {
    const int64_t now = elapsedMs();
    if (now - _reachabilityReadAtMs >= BootWatchdog::REACHABILITY_INTERVAL_MS) ReadReachability();
    const bool online = isOnline();
    // The first tick has no earlier value, so it logs the state but raises neither the restored
    // nor the dropped edge, as both need a known previous state.
    if (!_wasOnline || *_wasOnline != online) {
        Log(fmt::format("online={} net={} elapsed={} phase={}", TrueFalse(online),
                        platform::device::ToString(_reachability), now, PhaseName(_phase)));
    }
    if (online && _wasOnline == false) {
        if (_phase == EPhase::Passing || _phase == EPhase::Loading) _hasPendingRestoredEdge = true;
        else if (_phase == EPhase::Attached && _onConnectionRestored) _onConnectionRestored();
    }
    // Consent is left out because its step gets no cancellation token; RunPassAsync reads the
    // network after it instead. The two failed phases are left out too, so a drop leaves them
    // waiting for the retry tap.
    const bool networkedPhase = _phase == EPhase::Identity || _phase == EPhase::Download || _phase == EPhase::Content;
    if (!online && _wasOnline == true && networkedPhase) {
        Log(fmt::format("connection dropped during the {} phase - back to the gate", PhaseName(_phase)));
        // The cancel makes the abandoned pass end when its current step returns, and the new
        // baseline starts the offline wait from zero.
        _identityCts.Cancel();
        _phase = EPhase::Launch;
        _retryBaselineMs = now;
        BootAnalytics::NextPass();
    }
    _wasOnline = online;
}

void BootGate::TickSupport() {
    // Counted from the first failure, not the latest, so repeated retries do not restart the wait
    // for the support button.
    if (!_firstFailureAtMs) return;
    SetSupportVisible(BootWatchdog::ShouldOfferSupport(elapsedMs() - *_firstFailureAtMs));
}

void BootGate::TickLaunch() {
    // Measured from the last return to the gate or retry tap, not from the start of the app. With
    // a baseline of 12000 ms and the clock at 15000 ms, the watchdog is given 3000 ms.
    const int64_t sinceBaseline = elapsedMs() - _retryBaselineMs;
    const BootStatus status = _watchdog.Evaluate(nullptr, sinceBaseline, isOnline(), false);
    if (static_cast<int>(status.verdict) != _lastVerdict) {
        _lastVerdict = static_cast<int>(status.verdict);
        Log(fmt::format("gate verdict={} online={} net={} ", VerdictName(status.verdict), TrueFalse(isOnline()),
                        platform::device::ToString(_reachability)) +
            fmt::format("elapsed={} grace={} canRetry={}", sinceBaseline, _watchdog.offlineGraceMs(),
                        TrueFalse(status.canRetry)));
    }
    if (status.verdict == EBootVerdict::Completed) {
        // After a drop the cancelled pass may still be waiting for its step to return, so a new
        // one starts only when _passInFlight has been cleared.
        if (!_passInFlight && !_quitting) DebugExtension::ForgetWithReport(PassAsync());
    } else if (status.verdict == EBootVerdict::Failed) {
        Present(status);
    }
}

// Looks for three signs of a dead start, the most specific first: what the load threw, a container
// build begun but still not completed in a second frame, and no loop attached in time. A load
// issued at 4000 ms counts as lost at 19000 ms on the gate's clock.
void BootGate::TickNeverStarted() {
    std::string message;
    if (!_installFailure.empty()) {
        message = "[BootGate] boot never started: the container build threw: " + _installFailure;
    } else if (BootDiagnostics::installStarted && !BootDiagnostics::initPassCompleted) {
        // One frame of a half-built container is a scene still starting; the
        // second means the build threw and no loop will ever attach.
        if (++_framesSinceInstall > 1)
            message = "[BootGate] boot never started: the container build threw before the loop could attach";
    } else if (SinceMs(_loadIssuedAtMs) >= _NEVER_STARTED_MS) {
        message = fmt::format("[BootGate] boot never started: no loop attached {}ms after loading {}",
                              _NEVER_STARTED_MS, _NEXT_SCENE_NAME);
    }
    if (message.empty()) return;
    // Leaving Loading ends this check, so the error is logged once. Input was turned off for the
    // load and is enabled again for the popup, which is presented without a retry.
    _phase = EPhase::NeverStarted;
    LogError(message);
    SetInput(true);
    Present(BootStatus(EBootVerdict::Failed, false, 0, EBootFailureReason::Stalled));
}

// ---- the pass --------------------------------------------------------------

task::Task<void> BootGate::PassAsync() {
    if (_passInFlight) co_return;
    _passInFlight = true;
    // Copied into the coroutine before its first suspension, since the gate may be destroyed
    // during the wait; both exits test this copy before they reset _passInFlight.
    Alive alive = _alive;
    try {
        auto pass = RunPassAsync(alive);
        co_await pass;
    } catch (...) {
        if (*alive) _passInFlight = false;
        throw;
    }
    if (*alive) _passInFlight = false;
}

// Runs the phases in order. A phase that returns false has already presented its failure or was
// cancelled, or the gate is gone, so the pass just ends and sets no phase of its own.
task::Task<void> BootGate::RunPassAsync(Alive alive) {
    _phase = EPhase::Passing;
    if (_isFailureShown) {
        auto dismiss = DismissAsync();
        co_await dismiss;
        if (!*alive) co_return;
    }
    ReadReachability();
    if (!isOnline()) {
        ReturnToLaunch("dismiss");
        co_return;
    }
    BootAnalytics::Report("online");
    auto identity = RunIdentityPhaseAsync(alive);
    if (!co_await identity) co_return;
    auto download = RunDownloadPhaseAsync(alive);
    if (!co_await download) co_return;
    auto content = RunContentPhaseAsync(alive);
    if (!co_await content) co_return;
    // Taken before consent, so the time spent on that step is not part of the reported gate wait.
    _launchWaitMs = elapsedMs();
    auto consent = RunConsentPhaseAsync(alive);
    co_await consent;
    // The gate cannot cancel the consent step, so a quit during it is caught here, before a scene
    // load starts.
    if (!*alive || _quitting) co_return;
    ReadReachability();
    if (!isOnline()) {
        ReturnToLaunch("consent");
        co_return;
    }
    StartLoadingNextScene();
}

void BootGate::ReturnToLaunch(const char* when) {
    _retryBaselineMs = elapsedMs();
    _phase = EPhase::Launch;
    Log(fmt::format("connection dropped during {} - back to the gate", when));
    BootAnalytics::NextPass();
}

void BootGate::StartLoadingNextScene() {
    _loadIssuedAtMs = elapsedMs();
    // Cleared so that TickSupport stays idle and does not bring back the button hidden below. A
    // failure during the load starts a new count.
    _firstFailureAtMs.reset();
    _phase = EPhase::Loading;
    SetSupportVisible(false);
    SetInput(false);
    Log(fmt::format("gate passed at {}ms - loading {}", _launchWaitMs, _NEXT_SCENE_NAME));
    BootAnalytics::SetStage("scene");
    BootAnalytics::Report("scene_load");
    // The project container is built inside the load; when that throws, the
    // start fails with what it said instead of waiting out the stall budget.
    try {
        // Not awaited: from here on the gate learns of a successful start through AttachLoop and
        // of a failed one through TickNeverStarted, which also picks up the text caught below.
        DebugExtension::ForgetWithReport(_platform.sceneLoader.LoadScene(_NEXT_SCENE_NAME, false));
    } catch (const std::exception& e) {
        _installFailure = e.what();
    }
}

// The budget is a deadline on the gate's clock, worked out anew at each call. An identity phase
// begun at 2000 ms has 2000 + 30000 - 12000 = 20000 ms left when the clock shows 12000 ms; past
// 32000 ms the answer is negative.
std::function<int64_t()> BootGate::RemainingOf(int64_t phaseStartMs, int64_t budgetMs) const {
    return [this, phaseStartMs, budgetMs, alive = _alive]() -> int64_t {
        // A gate that is gone leaves no budget to a step still running.
        if (!*alive) return 0;
        return phaseStartMs + budgetMs - elapsedMs();
    };
}

task::Task<bool> BootGate::RunIdentityPhaseAsync(Alive alive) {
    _phase = EPhase::Identity;
    const int64_t start = elapsedMs();
    // Each pass gets a new source, so the cancel of an earlier pass does not reach it. The cloud
    // and content phases take their tokens from the same source, which lets one Cancel stop
    // whichever of the three is running.
    _identityCts = task::CancellationTokenSource();
    const task::CancellationToken token = _identityCts.Token();
    Log(fmt::format("identity phase started at {}ms env={}", start, _steps.identity.initializedEnvironment()));
    BootAnalytics::SetStage("identity");
    BootAnalytics::Report("identity_start");

    // Tasks are made before they are awaited: temporaries inside a co_await
    // expression are not safe with this compiler.
    auto remaining = RemainingOf(start, _IDENTITY_BUDGET_MS);
    auto signIn = _steps.identity.SignInAsync([remaining] { return static_cast<long long>(remaining()); }, token);
    const EIdentityPhaseResult result = co_await signIn;
    if (!*alive) co_return false;
    BootAnalytics::Report("identity_done", IdentityResultName(result), SinceMs(start));
    // A pass the gate abandoned (the connection dropped) ends here, whatever
    // the step answered, so it cannot overwrite the gate's new phase.
    if (token.IsCancellationRequested() || result == EIdentityPhaseResult::Cancelled) {
        Log("identity phase cancelled");
        co_return false;
    }
    if (result == EIdentityPhaseResult::Failed) {
        PresentPhaseFailure(EPhase::IdentityFailed, EBootFailureReason::Identity);
        co_return false;
    }
    Log(fmt::format("identity phase passed at {}ms", elapsedMs()));
    // A retry tap starts the pass without dismissing the popup, so the one left by an earlier
    // identity failure is taken down here, once the phase has passed.
    DismissPopupOf(_isIdentityPopupUp);
    co_return true;
}

// Has no failure popup: whatever outcome the download leaves in BootDiagnostics, the pass goes on
// to the content. Only a cancel or a destroyed gate gives false.
task::Task<bool> BootGate::RunDownloadPhaseAsync(Alive alive) {
    _phase = EPhase::Download;
    ShowStep(_CLOUD_STEP);
    const int64_t start = elapsedMs();
    const task::CancellationToken token = _identityCts.Token();
    Log(fmt::format("download phase started at {}ms", start));
    BootAnalytics::SetStage("cloud");

    auto download = _steps.cloud.DownloadAsync(RemainingOf(start, _DOWNLOAD_BUDGET_MS), token);
    co_await download;
    if (!*alive) co_return false;
    if (token.IsCancellationRequested()) {
        Log("download phase cancelled");
        BootAnalytics::Report("cloud_done", "cancelled", SinceMs(start));
        co_return false;
    }
    Log(fmt::format("download phase done at {}ms: {}", elapsedMs(), BootDiagnostics::cloudOutcome));
    BootAnalytics::Report("cloud_done", BootStepLog::CloudResult(BootDiagnostics::cloudOutcome), SinceMs(start));
    co_return true;
}

task::Task<bool> BootGate::RunContentPhaseAsync(Alive alive) {
    _phase = EPhase::Content;
    const int64_t start = elapsedMs();
    const task::CancellationToken token = _identityCts.Token();
    // Cleared for each run, so a retried download is compared with an empty start and not with the
    // text and fraction last shown by the run before.
    _contentShownText.clear();
    _contentShownFraction = 0;
    ShowStep(_CONTENT_STEP);
    Log(fmt::format("content phase started at {}ms label={}", start, _CONTENT_LABEL));
    BootAnalytics::SetStage("content");
    BootAnalytics::Report("content_start");

    IBootContentStep& content = _steps.content;
    auto download = content.DownloadAsync(
        _CONTENT_LABEL, [this] { return static_cast<int32_t>(elapsedMs()); },
        [this](int64_t downloaded, int64_t total) { HandleContentProgress(downloaded, total); }, token);
    const EContentOutcome outcome = co_await download;
    if (!*alive) co_return false;

    const std::string name = ToString(outcome);
    const std::optional<std::string> failure = content.firstFailure();
    const bool failed = outcome == EContentOutcome::Stalled || outcome == EContentOutcome::Failed;
    // Written before the cancel check below, so an abandoned run is recorded too. A stalled or
    // failed outcome carries the first failure's text after the name and a colon; the others are
    // the bare name.
    BootDiagnostics::contentOutcome = failed ? fmt::format("{}: {}", name, failure.value_or("")) : name;
    BootDiagnostics::contentBytes = content.downloadedBytes();
    BootDiagnostics::contentMs = static_cast<int32_t>(SinceMs(start));
    Log(fmt::format("content phase {} at {}ms bytes={} first-failure={}", name, elapsedMs(), content.downloadedBytes(),
                    failure.value_or("none")));
    BootAnalytics::Report("content_done", Lower(name), SinceMs(start), content.totalBytes());

    // Leaves _phase alone, because a drop that cancelled the token has already set it to Launch.
    if (outcome == EContentOutcome::Cancelled || token.IsCancellationRequested()) co_return false;
    if (failed) {
        PresentPhaseFailure(EPhase::ContentFailed, EBootFailureReason::Content);
        co_return false;
    }
    DismissPopupOf(_isContentPopupUp);
    ShowLoadedText(outcome == EContentOutcome::Downloaded);
    co_return true;
}

// Gives the pass no result: the status is only logged and reported, so the boot goes on whatever
// the player answered.
task::Task<void> BootGate::RunConsentPhaseAsync(Alive alive) {
    _phase = EPhase::Consent;
    const int64_t start = elapsedMs();
    Log(fmt::format("consent phase started at {}ms", start));
    BootAnalytics::SetStage("consent");
    BootAnalytics::Report("consent_start");

    auto ask = _steps.consent.ShowIfRequiredAsync(RemainingOf(start, _CONSENT_BUDGET_MS));
    const platform::ads::ConsentStatus status = co_await ask;
    if (!*alive) co_return;
    const std::string_view statusName = platform::ads::ToString(status);
    Log(fmt::format("consent phase done at {}ms status={}", elapsedMs(), statusName));
    BootAnalytics::Report("consent_done", statusName, SinceMs(start));
}

void BootGate::PresentPhaseFailure(EPhase failedPhase, EBootFailureReason reason) {
    // Set before the popup appears, since HandleRetryTapped picks its action by the phase. The
    // flag below records which phase raised the popup, and input is enabled so that it can be
    // tapped.
    _phase = failedPhase;
    (failedPhase == EPhase::IdentityFailed ? _isIdentityPopupUp : _isContentPopupUp) = true;
    SetInput(true);
    Present(BootStatus(EBootVerdict::Failed, true, 0, reason));
}

// Takes the flag by reference so that the identity and content phases can share this. With the
// flag down it does nothing, which leaves alone a popup that the phase did not raise.
void BootGate::DismissPopupOf(bool& isPopupUp) {
    if (!isPopupUp) return;
    isPopupUp = false;
    Dismiss();
}

void BootGate::ShowLoadedText(bool refill) {
    if (!_scene.loadingWindow) return;
    const std::string text = BootFailureView::Localized(kLoadingKey, kLoadingFallback);
    // A fresh download filled the bar; the loading loop fills it again from the start.
    if (refill) _scene.loadingWindow->Fill(LoadingData(0, text), kFillSeconds);
    else _scene.loadingWindow->SetStatus(text);
}

// ---- handlers --------------------------------------------------------------

void BootGate::ShowStep(int step) {
    if (!_scene.loadingWindow) return;
    // With the fallback text, step 4 reads "Initializing… (4/5)".
    _scene.loadingWindow->SetStatus(
        fmt::format("{} ({}/{})", BootFailureView::Localized(kInitializingKey, kInitializingFallback), step,
                    _BOOT_STEPS));
}

void BootGate::HandleContentProgress(int64_t downloadedBytes, int64_t totalBytes) {
    BootAnalytics::ReportContentProgress(downloadedBytes, totalBytes);
    const std::string label = BootFailureView::Localized(kDownloadingKey, kDownloadingFallback);
    const LoadingData data = ContentProgressFormatter::Format(label, _CONTENT_STEP, _BOOT_STEPS, downloadedBytes,
                                                              totalBytes, _contentShownFraction);
    // Compared with the last progress shown, not the last received, so changes too small to show
    // one by one can still add up to an update. Analytics has had the report by then in either
    // case.
    if (!ContentProgressFormatter::IsWorthShowing(_contentShownFraction, data.Progress, _contentShownText,
                                                  data.ProgressInfo))
        return;
    _contentShownFraction = data.Progress;
    _contentShownText = data.ProgressInfo;
    if (_scene.loadingWindow) _scene.loadingWindow->Fill(data, kFillSeconds);
}

void BootGate::HandleRetryTapped() {
    // With the flag down, the next Present counts as new even for the same reason, so it sets the
    // popup up again and adds to _presentations.
    _isFailureShown = false;
    BootAnalytics::Report("retry");
    BootAnalytics::NextPass();
    _watchdog.setOfflineGraceMs(BootWatchdog::RETRY_OFFLINE_GRACE_MS);
    // Makes the next tick read the network instead of waiting out the interval.
    _reachabilityReadAtMs = kReachabilityNeverRead;
    switch (_phase) {
    case EPhase::Launch:
        _retryBaselineMs = elapsedMs();
        break;
    case EPhase::IdentityFailed:
    case EPhase::ContentFailed:
        _identityCts.Cancel();
        // Starts over from sign-in even after a content failure, since the gate keeps no record of
        // the phases already passed.
        DebugExtension::ForgetWithReport(PassAsync());
        break;
    default:
        if (_onRetryTapped) _onRetryTapped(_shownReason);
        break;
    }
}

void BootGate::HandleSupportClicked() {
    const std::string bootState = BootState();
    Log("support tapped: " + bootState);
    if (!_platform.support) {
        Log("no support contact to open");
        return;
    }
    _platform.support->ContactSupport(BootDiagnostics::playerId(), BootDiagnostics::BuildSupportContext(bootState),
                                      _SUPPORT_SUBJECT_SUFFIX, BootDiagnostics::BuildSupportIdBlock(bootState));
}

std::string BootGate::BootState() const {
    std::string state = fmt::format("phase={} reason={} presentations={} ", PhaseName(_phase),
                                    ReasonName(_shownReason), _presentations) +
                        fmt::format("elapsed={}ms gateWait={}ms", elapsedMs(), _launchWaitMs);
    if (_supportNote) state += " " + *_supportNote;
    return state;
}

// ---- the loop's side -------------------------------------------------------

void BootGate::AttachLoop(std::function<void()> onConnectionRestored,
                          std::function<void(EBootFailureReason)> onRetryTapped) {
    // Both callbacks are in place before the phase becomes Attached, as TickReachability calls the
    // first one in that phase.
    _onConnectionRestored = std::move(onConnectionRestored);
    _onRetryTapped = std::move(onRetryTapped);
    _phase = EPhase::Attached;
    SetInput(false);
    if (_scene.releaseEventSystem) _scene.releaseEventSystem();
    Log(fmt::format("loop attached at {}ms", elapsedMs()));
    if (!_hasPendingRestoredEdge) return;
    _hasPendingRestoredEdge = false;
    Log("replaying the reconnect edge seen during the scene load");
    if (_onConnectionRestored) _onConnectionRestored();
}

void BootGate::DetachLoop() {
    // Detached makes Tick return at once, so the network state is no longer polled, and with the
    // stopwatch stopped elapsedMs keeps its last value. Dropping the callbacks releases what they
    // capture and makes a later retry tap do nothing in the loop.
    _phase = EPhase::Detached;
    _clock.Stop();
    _onConnectionRestored = nullptr;
    _onRetryTapped = nullptr;
    _firstFailureAtMs.reset();
    SetSupportVisible(false);
    Log(fmt::format("loop detached at {}ms", elapsedMs()));
}

// A quit is no failure of the boot: the pass in flight ends cancelled, as when
// the connection drops, and the next start boots again.
void BootGate::HandleQuit() {
    if (_quitting) return;
    // Set before the cancel, so a pass that resumes because of it already finds Present refusing
    // to show anything.
    _quitting = true;
    if (_phase != EPhase::Detached) Log(fmt::format("quit at {}ms in the {} phase", elapsedMs(), PhaseName(_phase)));
    _identityCts.Cancel();
}

void BootGate::Present(const BootStatus& status) {
    // Without a failure view nothing is counted either: _firstFailureAtMs stays empty, and
    // TickSupport then never offers the support button.
    if (!_scene.failureView || _quitting) return;
    if (_isFailureShown && _shownReason == status.reason && _shownCanRetry == status.canRetry) {
        _scene.failureView->SetRetryBusy(false);
        return;
    }
    _isFailureShown = true;
    _shownReason = status.reason;
    _shownCanRetry = status.canRetry;
    _scene.failureView->Setup(BootFailureData(status.canRetry, status.reason, [this] { HandleRetryTapped(); }));
    ++_presentations;
    if (!_firstFailureAtMs) _firstFailureAtMs = elapsedMs();
    BootAnalytics::Report("failure_shown", std::nullopt, -1, -1, ToLowerName(status.reason));
}

void BootGate::Dismiss() {
    _isFailureShown = false;
    if (_scene.failureView) DebugExtension::ForgetWithReport(_scene.failureView->DismissAsync());
}

task::Task<void> BootGate::DismissAsync() {
    // Lowered before the wait, so a Present that arrives while the popup is closing sets it up
    // anew instead of taking it as already shown.
    _isFailureShown = false;
    if (!_scene.failureView) co_return;
    auto dismiss = _scene.failureView->DismissAsync();
    try {
        co_await dismiss;
    } catch (const task::OperationCanceledException&) {
        // The popup went away mid-dismiss: there is nothing left to dismiss.
    }
}

task::Task<void> BootGate::ShowSupportAsync(std::string note, int delayMs) {
    _supportNote = std::move(note);
    Alive alive = _alive;
    auto delay = task::Delay(delayMs, task::CancellationToken::None(), task::DelayType::Scaled, &_loop);
    co_await delay;
    // The delay takes no cancellation token and runs to its end even if the gate has gone or left
    // Detached meanwhile, so both are checked before the button is shown.
    if (!*alive || _phase != EPhase::Detached) co_return;
    SetSupportVisible(true);
}

// ---- small helpers ---------------------------------------------------------

void BootGate::SetInput(bool enabled) {
    if (_scene.setInputEnabled) _scene.setInputEnabled(enabled);
}

void BootGate::SetSupportVisible(bool visible) {
    // Only a change goes through, which lets TickSupport call this each frame without repeated
    // scene calls or log lines.
    if (!_scene.setSupportVisible || _supportVisible == visible) return;
    _supportVisible = visible;
    _scene.setSupportVisible(visible);
    // The -1 marks that no first failure is recorded, as when StartLoadingNextScene or DetachLoop
    // clears it before hiding the button.
    Log(fmt::format("support button {} presentations={} ", visible ? "shown" : "hidden", _presentations) +
        fmt::format("sinceFirstFailure={}ms", _firstFailureAtMs ? elapsedMs() - *_firstFailureAtMs : -1));
}

void BootGate::Log(const std::string& message) {
    DebugExtension::LogQuiet("BootGate", platform::Color(0, 1, 1, 1), message);
}

void BootGate::LogError(const std::string& message) { platform::Log::Error("{}", message); }

} // namespace Orchardy::Scripts::Core
