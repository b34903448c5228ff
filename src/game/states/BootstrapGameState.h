#pragma once
#include "core/boot/BootStatus.h"
#include "core/boot/BootWatchdog.h"
#include "game/states/IGameState.h"
#include "platform/task/Task.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Core {
class ILoading;
class IRemoteConfigService;
class ISaveService;
class IWindowService;
} // namespace Orchardy::Scripts::Core
namespace Orchardy::Scripts::Core::Scenes {
class ISceneService;
}
namespace Orchardy::Scripts::Cloud {
class CloudSaveMirror;
}
namespace Orchardy::Scripts::MandatoryUpdate {
class MandatoryUpdateView;
}
namespace platform::scene {
class SceneManager;
}

namespace rx {
class MessageBroker;
}

namespace Orchardy::Scripts::Core::States {

class IBootLoopGate;
class IGameStateService;
class IHardResetService;
class ILoadingWindow;
struct BootSceneObjects;

// The loading loop of the base scene: polls every loading service until the
// watchdog calls the boot complete, shows the progress, stops at the update
// screen for a build that is too old, then loads "MainScene" and enters
// gameplay. Without a gate the watchdog is disabled and the loop never fails.
class BootstrapGameState final : public IGameState, public std::enable_shared_from_this<BootstrapGameState> {
public:
    static constexpr int _MINIMUM_LOADING_TIME = 100;
    static constexpr int _FINAL_FILL_MS = 300;
    static constexpr int _UPDATE_SUPPORT_DELAY_MS = 5000;
    static constexpr int _POLL_MS = 10;

    void Construct(di::Resolver& resolver) override;
    void OnEnter() override;
    void OnExit() override;

    // The gate's handlers; public so the gate (and tests) can call them.
    void HandleRetryTapped(EBootFailureReason presentedReason);
    void HandleConnectionRestored();

    float shownProgress() const { return _shownProgress; }
    bool isVersionChecked() const { return _isVersionChecked; }

private:
    static task::Task<void> Run(std::shared_ptr<BootstrapGameState> self);
    task::Task<void> LoadingCycle();
    // True when the boot stops at the update screen.
    bool CheckVersion();
    bool PresentMandatoryUpdate(const std::string& minVersion);
    MandatoryUpdate::MandatoryUpdateView* FindUpdateView() const;
    // True when the loop is done with the watchdog.
    task::Task<bool> Iterate();
    task::Task<void> FinishLoop();
    void ShowProgress(const BootStatus& status, bool online);
    void LogVerdict(const BootStatus& status, bool online, int64_t elapsed, bool initPassAborted) const;
    task::Task<void> EnterGameplay();
    void HandleRetryRequested(bool releaseStalledAttempt);
    int64_t ElapsedMs() const;
    // `clearDiagnostics` drops the first error too; the update screen keeps it
    // for the support mail its button may still send.
    void ReleaseGate(bool clearDiagnostics);

    std::shared_ptr<ILoadingWindow> _loadingWindow;
    std::shared_ptr<IBootLoopGate> _gate;
    std::shared_ptr<BootSceneObjects> _scene;
    std::vector<std::shared_ptr<ILoading>> _serviceHandles;
    BootWatchdog::Services _services;
    std::optional<BootWatchdog> _localWatchdog;
    BootWatchdog* _watchdog = nullptr;
    double _localClockStart = 0;
    std::chrono::steady_clock::time_point _startedAt;

    int32_t _loopStartMs = 0;
    int32_t _retryBaselineMs = 0;
    int32_t _tick = 0;
    float _shownProgress = 0;
    float _pendingProgress = -1;
    int _lastVerdict = -1;
    bool _isVersionChecked = false;

    di::Resolver* _diContainer = nullptr;
    std::shared_ptr<IGameStateService> _gameStateService;
    std::shared_ptr<Scenes::ISceneService> _sceneService;
    std::shared_ptr<IHardResetService> _hardResetService;
    std::shared_ptr<IRemoteConfigService> _remoteConfig;
    std::shared_ptr<ISaveService> _saveService;
    std::shared_ptr<Cloud::CloudSaveMirror> _cloudSaveMirror;
    std::shared_ptr<platform::scene::SceneManager> _scenes;
    std::shared_ptr<IWindowService> _windows;
    std::shared_ptr<rx::MessageBroker> _broker;
};

} // namespace Orchardy::Scripts::Core::States
