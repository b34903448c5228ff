#pragma once
#include "analytics/service/AnalyticEventData.h"
#include "analytics/service/AnalyticServiceSaveData.h"
#include "analytics/service/IAnalyticService.h"
#include "core/boot/RetryGuard.h"
#include "core/loading/ILoading.h"
#include "core/loading/IRetryableLoading.h"
#include "core/save/IManualPersistent.h"
#include "platform/core/FrameLoop.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Interfaces.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"
#include "platform/task/CancellationTokenSource.h"
#include "platform/task/Task.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform::analytics_sdk {
class IGameAnalytics;
class ITelemetry;
} // namespace platform::analytics_sdk
namespace Orchardy::Scripts::Core {
class IRemoteConfigService;
class PersistentRegistry;
class TelemetryBootstrapService;
} // namespace Orchardy::Scripts::Core
namespace Orchardy::Scripts::Rewards {
class ICurrencyService;
}
namespace Orchardy::Scripts::Progress {
class IPlayerProgressService;
}
namespace Orchardy::Scripts::Cloud {
class IIdentityState;
}

namespace Orchardy::Scripts::Analytics {

class GameAnalyticSender;
class IStickerCollectionProgress;
class TelemetryAnalyticSender;

// Sends every analytics event of the game to the game-analytics and the
// telemetry backends once it and remote configuration are ready, with the
// base parameters read at the moment of sending. It owns the analytics user
// id, counts play sessions and app loads (saved as "AnalyticService"), and
// drives the telemetry start-up that remote configuration waits for; its
// loading ends when that start-up has answered. Main thread only.
class AnalyticService final : public IAnalyticService,
                              public Core::ILoading,
                              public Core::IRetryableLoading,
                              public Core::ManualPersistent<AnalyticServiceSaveData>,
                              public di::IInitializable {
public:
    using Interfaces = di::Interfaces<IAnalyticService, Core::ILoading, Core::IRetryableLoading>;
    using SaveData = AnalyticServiceSaveData;
    using AppIdLoader = std::function<task::Task<std::optional<std::string>>()>;

    static constexpr float _TIMEOUT = 30.0f;
    static constexpr int _POLL_INTERVAL_MS = 200;
    static constexpr int _SESSION_GAP_MINUTES = 30;

    // Collaborators the base parameters read are optional: an absent one
    // gives its parameter's "absent" value. The SDKs are optional too: without
    // one, events for its backend are reported as failures.
    struct Dependencies {
        std::shared_ptr<Rewards::ICurrencyService> currency;
        std::shared_ptr<IStickerCollectionProgress> stickerCollection;
        std::shared_ptr<Progress::IPlayerProgressService> playerProgress;
        std::shared_ptr<Core::TelemetryBootstrapService> telemetryBootstrap;
        std::shared_ptr<Core::IRemoteConfigService> remoteConfig;
        std::shared_ptr<platform::analytics_sdk::IGameAnalytics> gameAnalytics;
        std::shared_ptr<platform::analytics_sdk::ITelemetry> telemetry;
        std::shared_ptr<Cloud::IIdentityState> identity;
        // Reads the game-analytics app id from its settings asset; none
        // leaves that SDK unstarted (logged).
        AppIdLoader loadAppId;
        std::string appVersion;
        // Waits and pause signals; the current frame loop when null.
        platform::FrameLoop* loop = nullptr;
    };

    static void RegisterPersistence(Core::PersistentRegistry& registry);

    explicit AnalyticService(Dependencies dependencies);
    ~AnalyticService() override;
    AnalyticService(const AnalyticService&) = delete;
    AnalyticService& operator=(const AnalyticService&) = delete;

    // IAnalyticService
    rx::Disposable OnEventTrack(EventTrackHandler handler) override;
    std::string userId() const override;
    void TrackEvent(std::string eventName, AnalyticEventParams eventParams, EAnalyticSenderType senderType) override;
    void TrackLevelUp(int level) override;
    void SetUserStringProperty(const std::string& key, const std::string& value) override;

    // ILoading, IRetryableLoading
    const rx::IReadOnlyReactiveProperty<Core::ELoadingState>& loadingState() const override { return _loadingState; }
    void RetryLoad(bool releaseStalledAttempt) override;

    // Persistence: the live record, so every save writes the current counters.
    std::optional<SaveData> GetSave() override;
    void LoadSave(const SaveData& save, int saveVersion) override;
    void LoadDefaults() override;

    void Initialize() override;

    bool initFailed() const { return _initFailed; }
    // The live record; none before the save service has loaded it.
    const std::optional<SaveData>& record() const { return _record; }

private:
    static task::Task<void> TrackEventInternal(AnalyticService* self, task::CancellationToken alive, std::string eventName,
                                               AnalyticEventParams eventParams, EAnalyticSenderType senderType);
    static task::Task<void> StartGameAnalytics(AnalyticService* self, task::CancellationToken alive, int level);

    bool IsReady() const;
    void SendEvent(std::string eventName, AnalyticEventParams eventParams, EAnalyticSenderType senderType);
    // Sends to one backend; a failure is reported and stays with that backend.
    void SendTo(const AnalyticEventData& data, const std::function<void(const AnalyticEventData&)>& send);
    void AddBaseParameters(AnalyticEventParams& params) const;
    void StartTelemetryInit();
    void InitTelemetry();
    void HandleTelemetryInitialized(bool isSuccess);
    void HandleRetryFailed(std::exception_ptr error);
    void SetupSubscriptions();
    void HandleRemoteConfigLoaded();
    void InitSenders();
    void TryUpdateSessionNum();
    void RecordActivity();
    void ReportFailure(const std::string& message);

    Dependencies _deps;
    platform::FrameLoop* _loop;
    rx::ReactiveProperty<Core::ELoadingState> _loadingState{Core::ELoadingState::Loading};
    bool _initFailed = false;
    Core::RetryGuard _retryGuard;
    std::optional<SaveData> _record;
    std::unique_ptr<GameAnalyticSender> _gameSender;
    std::unique_ptr<TelemetryAnalyticSender> _telemetrySender;
    rx::Subject<AnalyticEventData> _onEventTrack;
    rx::CompositeDisposable _subscriptions;
    platform::FrameLoop::Handle _pauseHandle;
    platform::FrameLoop::Handle _quitHandle;
    task::CancellationTokenSource _alive;
};

} // namespace Orchardy::Scripts::Analytics
