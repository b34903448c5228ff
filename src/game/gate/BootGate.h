#pragma once
#include "core/boot/BootStatus.h"
#include "core/boot/BootWatchdog.h"
#include "game/gate/FocusStopwatch.h"
#include "platform/core/FrameLoop.h"
#include "platform/device/Reachability.h"
#include "platform/task/CancellationTokenSource.h"
#include "platform/task/Task.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class IMonotonicClock;
}
namespace Orchardy::Scripts::Core::Identity {
class IIdentityService;
}
namespace Orchardy::Scripts::Core::Scenes {
class ISceneLoader;
}
namespace Orchardy::Scripts::Cloud {
class ISupportContact;
}
namespace Orchardy::Scripts::Shop {
class IBootConsent;
}

namespace Orchardy::Scripts::Core {

class IBootCloudStep;
class IBootContentStep;
class IBootFailureScreen;
class IBootLoadingScreen;

// Decides when the app may leave the loading scene. It waits for a network,
// then runs one pass of four steps in a fixed order, each inside its own
// budget: identity, cloud-save download, the "preload" content and the
// advertising consent. When the pass gets through online it loads
// "BaseScene" and, once that scene's loading loop attaches, serves the loop
// as its failure presenter, reconnect detector and clock. Every budget is
// counted on the gate's own stopwatch, which runs only while the app has
// focus. Main thread only; the gate ticks in the frame loop's Update phase
// from Wake() until DetachLoop().
class BootGate {
public:
    enum class EPhase {
        Launch = 0,
        Passing = 1,
        Identity = 2,
        IdentityFailed = 3,
        Download = 4,
        Content = 5,
        ContentFailed = 6,
        Consent = 7,
        Loading = 8,
        Attached = 9,
        Detached = 10,
        NeverStarted = 11,
    };

    static constexpr int64_t _NEVER_STARTED_MS = 15000;
    static constexpr const char* _NEXT_SCENE_NAME = "BaseScene";
    static constexpr const char* _SUPPORT_SUBJECT_SUFFIX = "Loading problem";
    static constexpr int _BOOT_STEPS = 5;
    static constexpr int _CLOUD_STEP = 4;
    static constexpr int _CONTENT_STEP = 5;
    static constexpr const char* _CONTENT_LABEL = "preload";
    static constexpr int64_t _IDENTITY_BUDGET_MS = 30000;
    static constexpr int64_t _DOWNLOAD_BUDGET_MS = 10000;
    static constexpr int64_t _CONSENT_BUDGET_MS = 60000;

    // What the gate needs of the platform. The support contact is optional.
    struct Platform {
        platform::FrameLoop& loop;
        const platform::IMonotonicClock& clock;
        const platform::device::IReachability& reachability;
        Scenes::ISceneLoader& sceneLoader;
        Cloud::ISupportContact* support = nullptr;
    };

    // The four boot steps; the gate keeps them for its whole life, so a
    // retried pass picks up whatever an abandoned one left running.
    struct Steps {
        Identity::IIdentityService& identity;
        IBootCloudStep& cloud;
        IBootContentStep& content;
        Shop::IBootConsent& consent;
    };

    // The loading scene's objects; each may be missing.
    struct SceneObjects {
        IBootFailureScreen* failureView = nullptr;
        IBootLoadingScreen* loadingWindow = nullptr;
        // Shows or hides the support button; its click is HandleSupportClicked.
        std::function<void(bool visible)> setSupportVisible;
        // Enables or disables the loading scene's event system and input module.
        std::function<void(bool enabled)> setInputEnabled;
        // Removes the loading scene's event system once the base scene brings its own.
        std::function<void()> releaseEventSystem;
    };

    BootGate(Platform platform, Steps steps, SceneObjects scene);
    ~BootGate();
    BootGate(const BootGate&) = delete;
    BootGate& operator=(const BootGate&) = delete;

    // Starts the stopwatch and the per-frame work; the first frame after it
    // checks the network.
    void Wake();

    // Read by the loading loop and others.
    BootWatchdog& watchdog() { return _watchdog; }
    const BootWatchdog& watchdog() const { return _watchdog; }
    int64_t elapsedMs() const { return _clock.elapsedMs(); }
    bool isOnline() const { return _reachability != platform::device::Reachability::NotReachable; }
    platform::device::Reachability reachability() const { return _reachability; }
    int64_t launchWaitMs() const { return _launchWaitMs; }
    EPhase phase() const { return _phase; }
    bool isFailureShown() const { return _isFailureShown; }
    EBootFailureReason shownReason() const { return _shownReason; }
    int presentations() const { return _presentations; }

    // The loading loop takes over: from now on its callbacks answer a
    // reconnect and a retry tap. A reconnect seen while the base scene was
    // loading is replayed at once.
    void AttachLoop(std::function<void()> onConnectionRestored,
                    std::function<void(EBootFailureReason)> onRetryTapped);
    // Final: the stopwatch stops and the gate does nothing more each frame.
    void DetachLoop();

    // Only `canRetry` and `reason` are used. The same failure presented again
    // only makes its retry button usable again.
    void Present(const BootStatus& status);
    void HandleQuit();
    // Hides the failure popup (not waited for).
    void Dismiss();
    task::Task<void> DismissAsync();
    // After the loop detached (the update screen), shows the support button
    // `delayMs` of game time later, with `note` added to the support mail.
    task::Task<void> ShowSupportAsync(std::string note, int delayMs);

    // Handlers: the identity step reports steps 1 to 3, the gate 4 and 5.
    void ShowStep(int step);
    void HandleContentProgress(int64_t downloadedBytes, int64_t totalBytes);
    void HandleRetryTapped();
    void HandleSupportClicked();

private:
    using Alive = std::shared_ptr<bool>;

    void Tick();
    void TickClock();
    void TickReachability();
    void TickSupport();
    void TickLaunch();
    void TickNeverStarted();
    void ReadReachability();

    task::Task<void> PassAsync();
    task::Task<void> RunPassAsync(Alive alive);
    task::Task<bool> RunIdentityPhaseAsync(Alive alive);
    task::Task<bool> RunDownloadPhaseAsync(Alive alive);
    task::Task<bool> RunContentPhaseAsync(Alive alive);
    task::Task<void> RunConsentPhaseAsync(Alive alive);
    void ReturnToLaunch(const char* when);
    void StartLoadingNextScene();
    void PresentPhaseFailure(EPhase failedPhase, EBootFailureReason reason);
    void DismissPopupOf(bool& isPopupUp);
    void ShowLoadedText(bool refill);

    std::function<int64_t()> RemainingOf(int64_t phaseStartMs, int64_t budgetMs) const;
    int64_t SinceMs(int64_t startMs) const { return elapsedMs() - startMs; }
    void SetInput(bool enabled);
    void SetSupportVisible(bool visible);
    std::string BootState() const;
    static void Log(const std::string& message);
    static void LogError(const std::string& message);

    platform::FrameLoop& _loop;
    Platform _platform;
    Steps _steps;
    SceneObjects _scene;

    FocusStopwatch _clock;
    BootWatchdog _watchdog;
    EPhase _phase = EPhase::Launch;
    int64_t _retryBaselineMs = 0;
    int64_t _loadIssuedAtMs = 0;
    int64_t _reachabilityReadAtMs = -BootWatchdog::REACHABILITY_INTERVAL_MS;
    platform::device::Reachability _reachability = platform::device::Reachability::NotReachable;
    std::optional<bool> _wasOnline;
    bool _hasPendingRestoredEdge = false;
    int _lastVerdict = -1;
    bool _isFailureShown = false;
    EBootFailureReason _shownReason = EBootFailureReason::None;
    bool _shownCanRetry = false;
    int _presentations = 0;
    std::optional<int64_t> _firstFailureAtMs;
    std::optional<std::string> _supportNote;
    std::optional<bool> _supportVisible;
    std::function<void()> _onConnectionRestored;
    std::function<void(EBootFailureReason)> _onRetryTapped;
    task::CancellationTokenSource _identityCts;
    float _contentShownFraction = 0;
    std::string _contentShownText;
    bool _isIdentityPopupUp = false;
    bool _isContentPopupUp = false;
    bool _passInFlight = false;
    int _framesSinceInstall = 0;
    // What the container's build threw out of the scene load (a service the
    // game needs has no binding, say); empty while nothing did.
    std::string _installFailure;
    int64_t _launchWaitMs = 0;

    // Cleared when the gate goes, so a pass still suspended on the frame loop
    // never touches a destroyed gate.
    Alive _alive = std::make_shared<bool>(true);
    platform::FrameLoop::Handle _tick;
    platform::FrameLoop::Handle _pauseHandler;
    platform::FrameLoop::Handle _quitHandler;
    // The app is quitting: the pass ends where it is and nothing is presented.
    bool _quitting = false;
};

} // namespace Orchardy::Scripts::Core
