/*
 * Declares a service that holds one week's progress in an optional record next to the table entry
 * it was built from, and announces changes through reactive properties and subjects. A saved
 * record has to arrive through LoadSave before Initialize acts on it, because its active flag
 * decides whether the gate applies. Views read state() and config() by the same day, task and
 * milestone positions, then call ClaimTask and MarkDayAsOpen. Three session flags, which are not
 * saved, keep activation from running twice, after a failure or after disposal.
 */
#pragma once
#include "quests/weekly_goals/IWeeklyGoalsService.h"

#include "core/save/IManualPersistent.h"
#include "core/time/DateTime.h"
#include "core/time/TimerV2.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {
class FrameLoop;
}
namespace rx {
class MessageBroker;
}
namespace Orchardy::Scripts::Core {
class IRemoteConfigService;
class ISaveService;
class IToastService;
class PersistentRegistry;
} // namespace Orchardy::Scripts::Core
namespace Orchardy::Scripts::Data {
class IStaticDataService;
}
namespace Orchardy::Scripts::Progress {
class IPlayerProgressService;
}
namespace Orchardy::Scripts::Rewards {
class IRewardService;
}
namespace Orchardy::Scripts::UI {
class BadgeService;
}

namespace Orchardy::Scripts::Quests {

// The weekly goals: a remote switch and a level gate, one week variant per
// calendar week (weeks from Monday 2024-01-01), a day unlocked per UTC
// midnight, task progress from the controllers, and claims paying tokens,
// milestones, stars and the three-star chest. Once activated it stays active
// in later runs whatever the switch says.
class WeeklyGoalsService final : public IWeeklyGoalsService,
                                 public Core::ManualPersistent<WeeklyGoalsState>,
                                 public di::IInitializable,
                                 public di::IDisposable,
                                 public std::enable_shared_from_this<WeeklyGoalsService> {
public:
    // This and the task count are minimum sizes for both table entries and saved weeks. Raising
    // either makes a running week saved under the smaller size fail FitsVariant.
    static constexpr int32_t _DAYS_IN_WEEK = 7;
    static constexpr int32_t _TASKS_PER_DAY = 5;
    static constexpr const char* kEnabledKey = "weekly_goals_enabled";
    static constexpr const char* kMinLevelKey = "weekly_goals_min_level";
    // Also applies when there is no remote config service at all.
    static constexpr int64_t kDefaultMinLevel = 8;
    static constexpr const char* kWidgetAddress = "WeeklyGoalsWidget";
    static constexpr int kWidgetPriority = 990;

    // The shared services may be null, and each use checks for it: without rewards a claim still
    // adds tokens but carries no promises, and without static data the feature stays off.
    struct Dependencies {
        std::shared_ptr<Data::IStaticDataService> staticData;
        std::shared_ptr<Core::ISaveService> saveService;
        std::shared_ptr<Core::IToastService> toasts;
        std::shared_ptr<Progress::IPlayerProgressService> playerProgress;
        std::shared_ptr<Rewards::IRewardService> rewards;
        std::shared_ptr<UI::BadgeService> badges;
        std::shared_ptr<Core::IRemoteConfigService> remoteConfig;
        // This pointer and the loop below are not owned and have to outlive the service; the loop
        // goes to both timers.
        rx::MessageBroker* broker = nullptr;
        platform::FrameLoop* loop = nullptr;
    };

    explicit WeeklyGoalsService(Dependencies dependencies);
    ~WeeklyGoalsService() override;
    WeeklyGoalsService(const WeeklyGoalsService&) = delete;
    WeeklyGoalsService& operator=(const WeeklyGoalsService&) = delete;

    // Record "WeeklyGoalsService".
    static void RegisterPersistence(Core::PersistentRegistry& registry);

    // Calendar arithmetic on the game clock.
    static int32_t WeekSinceEpoch(Core::DateTime now);
    // Monday 0 ... Sunday 6.
    static int32_t TodayDayIndex(Core::DateTime now);
    // Monday 7 ... Sunday 1.
    static int32_t DaysUntilMonday(Core::DateTime now);
    // Empty when the service can run the variant; else what it lacks.
    static std::string CheckVariant(const WeeklyGoalsConfig& variant);

    const rx::IReadOnlyReactiveProperty<bool>& isActiveRx() const override { return _isActiveRx; }
    // Counts finished, unclaimed tasks on unlocked days only.
    const rx::IReadOnlyReactiveProperty<int32_t>& tasksToClaim() const override { return _tasksToClaim; }
    Core::ITimer& timer() override { return _timer; }
    Core::ITimer& weeklyTimer() override { return _weeklyTimer; }
    rx::Observable<rx::Unit> onDayAdvancedRx() const override { return _onDayAdvancedRx.AsObservable(); }
    // Fires after the new week's record has replaced the old one, so state() no longer shows the
    // finished week.
    rx::Observable<rx::Unit> onWeekRewardsRx() const override { return _onWeekAdvancedRx.AsObservable(); }
    rx::Observable<rx::Unit> onTaskProgressChangedRx() const override { return _onTaskProgressChangedRx.AsObservable(); }
    // Null until a record is loaded or a first week is built. It points into _state, whose content
    // changes with a new week.
    const IWeeklyGoalsState* state() const override { return _state ? &*_state : nullptr; }
    // Default-constructed until a variant has been selected.
    const WeeklyGoalsConfig& config() const override { return _config; }

    void RegisterTaskController(EWeeklyGoalsTaskType type, IWeeklyGoalsTaskController* controller) override;
    void DeregisterTaskController(EWeeklyGoalsTaskType type) override;
    void ReportProgress(EWeeklyGoalsTaskType type, int32_t value) override;
    WeeklyGoalsRewardsBatch ClaimTask(int32_t dayIndex, int32_t taskIndex) override;
    void MarkDayAsOpen(int32_t dayIndex) override;

    void Initialize() override;
    void Dispose() override;

    // Returns a copy, or an empty optional if no week has ever started.
    std::optional<WeeklyGoalsState> GetSave() override { return _state; }
    void LoadSave(const WeeklyGoalsState& save, int saveVersion) override;
    // Leaves _state empty, which Activate takes as the sign to start a first week.
    void LoadDefaults() override {}

    // True once activation found no runnable variant; nothing runs this session.
    bool isBroken() const { return _isBroken; }

private:
    void CheckGate();
    void Activate();
    void StartWeek();
    void RestartWeek();
    void ContinueWeek();
    void BuildNewState();
    WeeklyGoalsState::StarProgress JudgeStars() const;
    void ArmDayTimer();
    void ArmWeekTimer();
    void OnDayTimerEnded();
    void RecountTasksToClaim();
    void Save();
    const std::vector<WeeklyGoalsConfig>* Variants() const;
    bool SelectVariant(int32_t index);
    static int32_t VariantForWeek(int32_t week, int32_t variantCount);
    bool FitsVariant(const WeeklyGoalsState& state) const;
    void ActivateControllers();
    void DeactivateControllers();
    void ResetControllers();

    // Declared ahead of the timers, which are built from _d.loop: members are initialised in
    // declaration order.
    Dependencies _d;
    WeeklyGoalsConfig _config;
    // Separate from the record's isActive: a week that cannot run clears this one and leaves the
    // saved flag as it was.
    rx::ReactiveProperty<bool> _isActiveRx{false};
    rx::ReactiveProperty<int32_t> _tasksToClaim{0};
    rx::Subject<rx::Unit> _onDayAdvancedRx;
    rx::Subject<rx::Unit> _onWeekAdvancedRx;
    rx::Subject<rx::Unit> _onTaskProgressChangedRx;
    // Plain pointers, at most one entry per type.
    std::vector<std::pair<EWeeklyGoalsTaskType, IWeeklyGoalsTaskController*>> _controllers;
    Core::TimerV2 _timer;
    Core::TimerV2 _weeklyTimer;
    rx::Disposable _timerEndSubscription;
    std::optional<WeeklyGoalsState> _state;
    // Also set at midnight, when the next week's variant cannot run; it is not cleared again.
    bool _isBroken = false;
    bool _isDisposed = false;
    // Set by the first successful Activate and kept for the life of the object.
    bool _isRunning = false;
    rx::CompositeDisposable _gate;
    rx::Disposable _badge;
};

} // namespace Orchardy::Scripts::Quests
