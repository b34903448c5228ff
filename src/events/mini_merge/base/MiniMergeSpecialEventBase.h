#pragma once
#include "core/time/DateTime.h"
#include "core/time/TimerV2.h"
#include "events/calendar_run/CalendarEventSwitch.h"
#include "events/mini_merge/base/MiniMergeEventSaveBase.h"
#include "flow/calendar/ICalendarFeature.h"
#include "platform/di/IDisposable.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/task/Task.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {
class FrameLoop;
}
namespace rx {
class MessageBroker;
}
namespace Orchardy::Scripts::Core {
class IRemoteConfigService;
}
namespace Orchardy::Scripts::Data {
class IStaticDataService;
}
namespace Orchardy::Scripts::Progress {
class IPlayerProgressService;
}
namespace Orchardy::Scripts::MiniMerge {
class MiniMergeEventConfig;
class MiniMergeFieldData;
} // namespace Orchardy::Scripts::MiniMerge

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

class IMiniMergeSkinSource;
class MiniMergeSpecialEventConfig;
struct MiniMergeOverlayHandoff;

// A mini-merge kind as the calendar's feature: it judges each run the
// calendar hands it (start, wait for the level, coming soon, or refuse),
// loads the run's config and skins, counts the run down and ends it. The
// kinds add their own behaviour through OnActivated and OnDeactivating.
class MiniMergeSpecialEventBase : public Flow::Calendar::ICalendarFeature, public di::IDisposable {
public:
    static constexpr const char* SHARED_CONFIG_ADDRESS = "MiniMergeSharedConfig";

    struct Dependencies {
        std::shared_ptr<Data::IStaticDataService> staticData;
        std::shared_ptr<Core::IRemoteConfigService> remoteConfig;
        std::shared_ptr<Progress::IPlayerProgressService> playerProgress;
        std::shared_ptr<IMiniMergeSkinSource> skins;
        rx::MessageBroker* broker = nullptr;
        // Drives the timers and the wait for static data; the current loop when null.
        platform::FrameLoop* loop = nullptr;
    };

    explicit MiniMergeSpecialEventBase(Dependencies dependencies);
    ~MiniMergeSpecialEventBase() override;

    void TryActivate(const Flow::Calendar::CalendarEventData* run) override;
    void Dispose() override;

    virtual bool isEnabled() const = 0;
    virtual int minPlayerLevel() const = 0;
    virtual MiniMergeEventSaveBase& runSave() = 0;
    virtual bool IsOwnConfig(const MiniMergeSpecialEventConfig& config) const = 0;
    // The active run's board layout; null without a config.
    virtual const Orchardy::Scripts::MiniMerge::MiniMergeFieldData* fieldData() const;

    const std::string& eventId() const { return _eventId; }
    bool isActivated() const { return _isActivated; }
    Core::DateTime endDate() const { return _endDate; }
    // Empty without a config.
    std::string configId() const;
    const std::string& sceneName() const;
    // Hours since the run's start; 0 for a development run.
    double hoursFromStart() const;
    const Core::TimerV2& timer() const { return _timer; }
    const Core::TimerV2& comingSoonTimer() const { return _comingSoonTimer; }
    const rx::IReadOnlyReactiveProperty<bool>& isJudgedRx() const { return _isJudgedRx; }
    const rx::IReadOnlyReactiveProperty<bool>& isComingSoonActiveRx() const { return _isComingSoonActiveRx; }
    const rx::IReadOnlyReactiveProperty<bool>& isActivatedRx() const { return _isActivatedRx; }
    // The skins stay after the run's end, so views still draw the last run.
    const std::shared_ptr<Orchardy::Scripts::MiniMerge::MiniMergeEventConfig>& skinConfig() const { return _skinConfig; }
    const std::shared_ptr<Orchardy::Scripts::MiniMerge::MiniMergeEventConfig>& sharedSkinConfig() const { return _sharedSkinConfig; }
    const std::shared_ptr<const MiniMergeSpecialEventConfig>& config() const { return _config; }

    // The overlay window's record while it hosts the board; the board scene's
    // installer clears it when the scene ends.
    const std::shared_ptr<MiniMergeOverlayHandoff>& overlayHandoff() const { return _overlayHandoff; }
    void SetOverlayHandoff(std::shared_ptr<MiniMergeOverlayHandoff> handoff) { _overlayHandoff = std::move(handoff); }
    // The board's back button and the traveler's next stage go through these.
    void RequestOverlayClose();
    void RequestOverlayReload();

protected:
    // The last word on a config before its skin loads.
    virtual bool TryApplyBalance(const MiniMergeSpecialEventConfig& config);
    // The run has just become active; its config id and dates are not in runSave yet.
    virtual void OnActivated() = 0;
    virtual void OnDeactivating() = 0;

    // Subscriptions that end with the active run.
    rx::CompositeDisposable& reactivatableSubs() { return _reactivatableSubs; }
    rx::MessageBroker* broker() const { return _d.broker; }
    // A kind's remote switch and level gate; the defaults without remote configuration.
    bool RemoteSwitch(const Events::CalendarEventSwitch& rules) const;
    int RemoteLevel(const Events::CalendarEventSwitch& rules) const;
    const std::shared_ptr<Core::IRemoteConfigService>& remoteConfig() const { return _d.remoteConfig; }
    platform::FrameLoop* loop() const { return _d.loop; }

private:
    struct RunRequest {
        std::string runId;
        std::string configId;
        Core::DateTime startDate{};
        Core::DateTime endDate{};
        bool isCheat = false;
    };

    static task::Task<void> RunActivation(MiniMergeSpecialEventBase* self, std::shared_ptr<bool> alive, RunRequest request);
    void StartActivation(RunRequest request);
    bool Activate(const RunRequest& request);
    void LoadSharedSkin();
    void Close();
    void Deactivate();
    bool IsStaticDataLoaded() const;

    Dependencies _d;
    std::string _eventId;
    bool _isActivated = false;
    Core::DateTime _startDate{};
    Core::TimerV2 _timer;
    Core::DateTime _endDate{};
    rx::ReactiveProperty<bool> _isJudgedRx{false};
    rx::ReactiveProperty<bool> _isComingSoonActiveRx{false};
    Core::TimerV2 _comingSoonTimer;
    std::optional<Flow::Calendar::CalendarEventData> _pendingEvent;
    rx::CompositeDisposable _pendingSubscriptions;
    std::shared_ptr<Orchardy::Scripts::MiniMerge::MiniMergeEventConfig> _skinConfig;
    std::shared_ptr<Orchardy::Scripts::MiniMerge::MiniMergeEventConfig> _sharedSkinConfig;
    rx::ReactiveProperty<bool> _isActivatedRx{false};
    std::shared_ptr<const MiniMergeSpecialEventConfig> _config;
    rx::CompositeDisposable _reactivatableSubs;
    bool _isDeactivating = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    std::shared_ptr<MiniMergeOverlayHandoff> _overlayHandoff;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
