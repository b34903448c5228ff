/*
 * Ties the daily quest cycle to saving, start-up and the user interface. LoadSave or LoadDefaults
 * fills the record and Initialize decides from it whether to resume, so loading has to come first.
 * Observers follow the two reactive properties and the timer, while the window writes its claims
 * straight into the record. Copying is deleted because subscriptions and callbacks capture this.
 */
#pragma once
#include "quests/daily/DailyQuestsConfigs.h"
#include "quests/daily/DailyQuestsData.h"
#include "quests/daily/DailyQuestsTaskControllers.h"
#include "quests/daily/IDailyQuestsService.h"

#include "core/save/IManualPersistent.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/ReactiveProperty.h"

#include <memory>

namespace platform {
class FrameLoop;
}
namespace Orchardy::Scripts::Core {
class IRemoteConfigService;
class IWindowService;
class PersistentRegistry;
class TimerV2;
} // namespace Orchardy::Scripts::Core
namespace Orchardy::Scripts::Progress {
class IPlayerProgressService;
}
namespace Orchardy::Scripts::Rewards {
class ICurrencyService;
}

namespace Orchardy::Scripts::Quests {

// A seven-day cycle of spending tasks. A day ends at UTC midnight: a
// completed day leads to the next one, an unfinished day (or the end of the
// seventh) restarts the cycle with fresh tasks.
class DailyQuestsService final : public IDailyQuestsService,
                                 public Core::ManualPersistent<DailyQuestsSaveData>,
                                 public di::IInitializable,
                                 public di::IDisposable {
public:
    static constexpr const char* kEnabledKey = "daily_quests_enabled";
    static constexpr const char* kMinLevelKey = "daily_quests_min_level";
    // Applies when there is no remote config service, and is the fallback passed when there is
    // one.
    static constexpr int64_t kDefaultMinLevel = 3;

    // Each service may be null. Without windows nothing opens; without currency no spending is
    // counted; without playerProgress a cycle that never started stays off; without remoteConfig
    // the feature counts as switched on with the default level.
    struct Dependencies {
        std::shared_ptr<Core::IWindowService> windows;
        std::shared_ptr<Rewards::ICurrencyService> currency;
        std::shared_ptr<Progress::IPlayerProgressService> playerProgress;
        std::shared_ptr<Core::IRemoteConfigService> remoteConfig;
        // The timer's loop; the current one when null.
        platform::FrameLoop* loop = nullptr;
    };

    explicit DailyQuestsService(Dependencies dependencies);
    ~DailyQuestsService() override;
    DailyQuestsService(const DailyQuestsService&) = delete;
    DailyQuestsService& operator=(const DailyQuestsService&) = delete;

    static void RegisterPersistence(Core::PersistentRegistry& registry);

    void Initialize() override;
    void Dispose() override;

    // Hands out a copy, so progress made later does not alter a save already taken. The optional
    // is never empty, even before a cycle has started.
    std::optional<DailyQuestsSaveData> GetSave() override { return _save; }
    void LoadSave(const DailyQuestsSaveData& save, int saveVersion) override;
    void LoadDefaults() override;

    const rx::IReadOnlyReactiveProperty<bool>& isDailyQuestsActive() const override { return _isDailyQuestsActive; }
    const rx::IReadOnlyReactiveProperty<bool>& isRedDotActive() const override { return _isRedDotActive; }
    bool isHowToShown() const override { return _save.isHowToShown; }
    void setHowToShown(bool shown) override { _save.isHowToShown = shown; }
    // The service keeps ownership, and ResetTimer destroys the old object, so a stored pointer
    // goes stale at the next day change.
    Core::TimerV2* timer() const override { return _timer.get(); }
    void ShowDailyQuestsWindow() override;
    void CompleteCurrentDay() override;
    // Zero-based: 0 is the first day and 6 the last of a seven-day cycle.
    int GetCurrentDay() const override { return _save.currentDayIndex; }
    void CheckRedDot() override;

    // The live record; the window writes its claims into it.
    DailyQuestsSaveData& saveData() { return _save; }

private:
    void MinLevelCheckSubscribe();
    void InternalInit();
    void ResetDailyQuests();
    void TrySwitchToNextDay();
    void ResetTimer();
    void OnTimerEnded();
    void InitTaskControllers();
    // The pointer is good only until daysCollection is replaced by a reset or a load.
    DailyQuestsDayData* CurrentDay();
    void ForgetFollowedTasks();

    Dependencies _d;
    rx::ReactiveProperty<bool> _isDailyQuestsActive{false};
    rx::ReactiveProperty<bool> _isRedDotActive{false};
    std::unique_ptr<Core::TimerV2> _timer;
    rx::Disposable _timerEnd;
    // Declared before the controllers and so destroyed after them, which keeps the tasks they
    // point to alive for as long as they exist.
    DailyQuestsSaveData _save;
    DailyQuestsConfigs _configs;
    std::unique_ptr<EnergyTasksController> _energyTasks;
    std::unique_ptr<GemTaskController> _gemTasks;
    // Holds the start-up waits for the remote config and the player level.
    rx::CompositeDisposable _gate;
};

} // namespace Orchardy::Scripts::Quests
