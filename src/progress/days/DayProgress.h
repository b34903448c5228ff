#pragma once
#include "progress/days/ChoreRequirementData.h"
#include "progress/days/EChoreSwitchResult.h"
#include "progress/days/PlayerProgressStateData.h"
#include "progress/tables/DayProgressData.h"

#include "platform/rx/Disposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Unit.h"
#include "platform/task/CancellationTokenSource.h"
#include "platform/task/Task.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace rx {
class MessageBroker;
}
namespace Orchardy::Scripts::Core {
class IWindowService;
}
namespace Orchardy::Scripts::Rewards {
class IGrantRewardService;
class ICurrencyService;
} // namespace Orchardy::Scripts::Rewards
namespace Orchardy::Scripts::MergeScreen::Tools {
class IFlaskTool;
}
namespace Orchardy::Scripts::Story {
class IStoryService;
}
namespace Orchardy::Scripts::Flow::Events {
class IGameEventsOrchestrator;
}

namespace Orchardy::Scripts::Progress {

// The story days and their chores: the current chore's requirement and
// price, completing it, and moving on to the next chore or day. The state
// moves only forward and the completed set only grows. The player progress
// service owns one and saves its state.
class DayProgress final : public std::enable_shared_from_this<DayProgress> {
public:
    struct Services {
        // Required.
        std::shared_ptr<Core::IWindowService> windows;
        // Each of these may be null: that part of a chore is then left out
        // (no reward grant, no coin chore, no flask chore, no chapters, no
        // day-completed presentation).
        std::shared_ptr<Rewards::IGrantRewardService> grants;
        std::shared_ptr<Rewards::ICurrencyService> currency;
        std::shared_ptr<MergeScreen::Tools::IFlaskTool> flask;
        std::shared_ptr<Story::IStoryService> story;
        std::shared_ptr<Flow::Events::IGameEventsOrchestrator> events;
        rx::MessageBroker* broker = nullptr;
    };

    static constexpr const char* INIT_DAY_ID = "day_1";
    static constexpr int32_t INIT_DAY = 1;
    static constexpr const char* CHORE_COMPLETION_SOURCE = "ChoreCompletion";

    explicit DayProgress(Services services);
    ~DayProgress();
    DayProgress(const DayProgress&) = delete;
    DayProgress& operator=(const DayProgress&) = delete;

    // Replaces the position and the price state, as loaded or as defaults.
    void Load(std::string dayId, int32_t day, int32_t choreIndex, int32_t priceOverride, float priceMultiplier);
    void LoadCompletedChores(const std::vector<std::string>& fullIds);
    // Takes the current day from `days` and builds the current chore's
    // requirement; the saved price override stays. `days` must outlive this.
    void Resolve(const std::map<std::string, DayProgressData>& days);

    const IPlayerProgressStateData& progressData() const { return *_progressData; }
    std::shared_ptr<IChoreRequirementData> dayChoreRequirementData() const { return _currentChoreRequirement; }
    const rx::IReadOnlyReactiveProperty<bool>& isChoreFulfilledRx() const { return _isChoreFulfilledRx; }
    rx::Observable<std::string> onChoreCompleted() const { return _onChoreCompleted.AsObservable(); }
    rx::Observable<rx::Unit> onIntroCompleted() const { return _onIntroCompleted.AsObservable(); }
    bool isComingSoonActive() const { return _currentDay && _currentDay->isLastStoryDay(); }
    const std::vector<std::string>& completedChores() const { return _completedChores; }
    int32_t currentChorePriceOverride() const { return _currentChorePriceOverride; }
    float currentChorePriceMultiplier() const { return _currentChorePriceMultiplier; }

    int32_t currentChorePrice() const;
    bool IsChoreCompleted(const std::string& fullKey) const;
    // Takes effect at the next chore or day switch.
    void RegisterChorePrice(std::function<int32_t(int32_t)> chorePrice, std::function<float()> chorePriceMultiplier);

    void ShowDayProgress();
    task::Task<void> ShowIntro();
    // The caller has passed the requirement already (tryPass returned true).
    task::Task<void> CompleteChore();

    static std::string FullChoreId(const std::string& dayId, int32_t choreIndex);

private:
    static task::Task<void> RunCompletion(std::shared_ptr<DayProgress> self, ChoreData chore, EChoreSwitchResult result,
                                          int32_t completedDay);
    static task::Task<void> EmitIntroWhenClosed(std::weak_ptr<DayProgress> self, task::Task<void> closed);
    static task::Task<void> AwaitReporting(task::Task<void> task);

    const ChoreData* CurrentChore() const;
    EChoreSwitchResult SwitchChoreOrDay();
    void SwitchChore();
    void SwitchDay();
    void IssueChorePrice(const ChoreData& chore);
    void CreateChoreRequirement(const ChoreData& chore);
    void CreateFlaskRequirement(const ChoreData& chore, ChoreRequirementData& requirement);
    void CreateCoinsRequirement(const ChoreData& chore, ChoreRequirementData& requirement);
    task::Task<void> GrantChoreRewards(const ChoreData& chore);
    task::Task<void> PresentDayCompleted(int32_t completedDay);
    void EnqueueChapters(const ChoreData& chore);

    Services _services;
    rx::MessageBroker* _broker;
    std::shared_ptr<PlayerProgressStateData> _progressData;
    const std::map<std::string, DayProgressData>* _days = nullptr;
    const DayProgressData* _currentDay = nullptr;
    std::shared_ptr<ChoreRequirementData> _currentChoreRequirement;
    int32_t _currentChorePriceOverride = 0;
    float _currentChorePriceMultiplier = 1.0f;
    std::function<int32_t(int32_t)> _chorePrice;
    std::function<float()> _chorePriceMultiplier;
    rx::Disposable _currentChoreRequirementDisposable;
    // Ends the wait for the intro comics' close with this object, so a window
    // still open at quit holds nothing of the game alive.
    task::CancellationTokenSource _lifetime;
    // In completion order; small enough that a linear look-up is fine.
    std::vector<std::string> _completedChores;
    rx::Subject<std::string> _onChoreCompleted;
    rx::ReactiveProperty<bool> _isChoreFulfilledRx{false};
    rx::Subject<rx::Unit> _onIntroCompleted;
};

} // namespace Orchardy::Scripts::Progress
