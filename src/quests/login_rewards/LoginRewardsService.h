/*
 * Declares the service that owns the login rewards' state: the saved record, the table and the
 * streams the window and board listen to. State reaches it through LoadSave or LoadDefaults, then
 * Initialize starts it and Dispose ends its subscriptions. Views read the getters and call
 * ClaimToday, while story code can drive the window through the direct and inline calls.
 */
#pragma once
#include "quests/login_rewards/ILoginRewardsService.h"
#include "quests/login_rewards/LoginRewardsSaveData.h"

#include "core/save/IManualPersistent.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"

#include <memory>

namespace Orchardy::Scripts::Core {
class ILoginService;
class IRemoteConfigService;
class ISaveService;
class IWindowService;
class PersistentRegistry;
} // namespace Orchardy::Scripts::Core
namespace Orchardy::Scripts::Data {
class IStaticDataService;
}
namespace Orchardy::Scripts::Flow::Events {
class IGameEventsOrchestrator;
}
namespace Orchardy::Scripts::Progress {
class IPlayerProgressService;
}
namespace Orchardy::Scripts::Rewards {
class IRewardService;
}
namespace Orchardy::Scripts::Story {
class ITutorialService;
}

namespace Orchardy::Scripts::Quests {

// Switches itself on once per player (remote switch, then level), processes
// each UTC date's first login report to move the row on or restart it, and
// queues the window while today's reward waits.
class LoginRewardsService final : public ILoginRewardsService,
                                  public Core::ManualPersistent<LoginRewardsSaveData>,
                                  public di::IInitializable,
                                  public di::IDisposable {
public:
    // Length of the row: the table needs at least this many days, and the count wraps to 1 after
    // it.
    static constexpr int _DAYS_IN_WEEK = 7;
    static constexpr const char* kEnabledKey = "login_rewards_enabled";
    static constexpr const char* kMinLevelKey = "login_rewards_min_level";
    // Used when there is no remote config, and passed to it as the fallback.
    static constexpr int64_t kDefaultMinLevel = 7;
    static constexpr const char* kTutorialId = "tutorial_login_rewards";

    // Each of these may be null and is checked before use. Without remoteConfig the feature counts
    // as switched on at the default level; without rewards a claim still counts the day but pays
    // nothing; without login the row stays where it is.
    struct Dependencies {
        std::shared_ptr<Core::ILoginService> login;
        std::shared_ptr<Data::IStaticDataService> staticData;
        std::shared_ptr<Progress::IPlayerProgressService> playerProgress;
        std::shared_ptr<Flow::Events::IGameEventsOrchestrator> orchestrator;
        std::shared_ptr<Core::IWindowService> windows;
        std::shared_ptr<Core::ISaveService> saveService;
        std::shared_ptr<Rewards::IRewardService> rewards;
        std::shared_ptr<Story::ITutorialService> tutorials;
        std::shared_ptr<Core::IRemoteConfigService> remoteConfig;
    };

    explicit LoginRewardsService(Dependencies dependencies);
    ~LoginRewardsService() override;
    LoginRewardsService(const LoginRewardsService&) = delete;
    LoginRewardsService& operator=(const LoginRewardsService&) = delete;

    static void RegisterPersistence(Core::PersistentRegistry& registry);

    void Initialize() override;
    void Dispose() override;

    std::optional<LoginRewardsSaveData> GetSave() override;
    void LoadSave(const LoginRewardsSaveData& save, int saveVersion) override;
    void LoadDefaults() override;

    const rx::IReadOnlyReactiveProperty<bool>& isActiveRx() const override { return _isActiveRx; }
    int minLevel() const override;
    // Fires when a report arrives with today unclaimed while the window is open, so the window can
    // redraw.
    rx::Observable<rx::Unit> forceRefreshRx() const override { return _forceRefreshRx.AsObservable(); }
    // Carries the promises of a claim already made; the subscriber presents them and completes the
    // request, which ends the task from TriggerClaimInline.
    rx::Observable<ClaimRequest> claimRequestedRx() const override { return _claimRequestedRx.AsObservable(); }
    // Zero-based, unlike the saved count: day 1 gives 0, day 7 gives 6, and -1 means not yet
    // activated.
    int concurrentDays() const override { return _save.concurrentDays - 1; }
    int milestoneDays() const override { return _save.milestoneDays; }
    bool hasClaimed() const override { return _save.hasClaimedToday; }
    const LoginRewardsConfig& config() const override { return _config; }
    LoginRewardsClaim ClaimToday() override;
    void ShowWindowEnqueue(const std::string& source) override;
    task::Task<void> ShowWindowDirect(const std::string& source) override;
    bool isWindowOpen() const override;
    task::Task<void> TriggerClaimInline() override;
    task::Task<void> CloseWindowDirect() override;

    const LoginRewardsSaveData& saveData() const { return _save; }
    bool isInQueue() const { return _isInQueue; }

private:
    void CheckLevel();
    void Activate();
    void SubscribeLoginReports(bool skipCurrent);
    void ProcessLoginReport(int daysAway, bool isInit);
    void ResolveProgress(int daysAway);
    int FinalMilestone() const;

    Dependencies _d;
    // Its isActive can lag behind _isActiveRx until GetSave copies the value over.
    LoginRewardsSaveData _save;
    // Empty until Initialize has read the table.
    LoginRewardsConfig _config;
    rx::ReactiveProperty<bool> _isActiveRx{false};
    rx::Subject<rx::Unit> _forceRefreshRx;
    rx::Subject<ClaimRequest> _claimRequestedRx;
    // True from queueing until the window opens or its start window is dropped; stops login
    // reports from queueing a second one.
    bool _isInQueue = false;
    // Holds the waits that come before activation, for remote config and for the level; the login
    // report subscription lives in _disposables.
    rx::CompositeDisposable _gate;
    rx::CompositeDisposable _disposables;
    // Shared with queued callbacks, which may outlive the service; false from Dispose on.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Orchardy::Scripts::Quests
