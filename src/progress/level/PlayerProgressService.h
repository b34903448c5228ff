#pragma once
#include "progress/IPlayerProgressService.h"
#include "progress/level/PlayerProgressServiceSave.h"

#include "core/save/IManualPersistent.h"

#include "platform/di/IInitializable.h"
#include "platform/di/Interfaces.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"

#include <memory>

namespace rx {
class MessageBroker;
}
namespace Orchardy::Scripts::Core {
class IWindowService;
class PersistentRegistry;
} // namespace Orchardy::Scripts::Core
namespace Orchardy::Scripts::Data {
class IStaticDataService;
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

class DayProgress;
struct LevelConfig;

// The player's level and experience from the level table, and the story days
// with their chores (kept by DayProgress). Experience is promised before the
// collect flight and applied as its icons land, one level-up per increment;
// a level-up promises the level's rewards and queues the level-complete
// window, and the level is announced late once that window has closed.
class PlayerProgressService final : public IPlayerProgressService,
                                    public di::IInitializable,
                                    public Core::ManualPersistent<PlayerProgressServiceSave>,
                                    public std::enable_shared_from_this<PlayerProgressService> {
public:
    using SaveData = PlayerProgressServiceSave;
    using Interfaces = di::Interfaces<IPlayerProgressService>;

    static void RegisterPersistence(Core::PersistentRegistry& registry);

    // `staticData` and `windows` are required; every other service may be
    // null, which leaves that feature out. `broker`: the game's, required.
    PlayerProgressService(std::shared_ptr<Data::IStaticDataService> staticData, std::shared_ptr<Core::IWindowService> windows,
                          std::shared_ptr<Rewards::IGrantRewardService> grants, std::shared_ptr<Rewards::ICurrencyService> currency,
                          std::shared_ptr<MergeScreen::Tools::IFlaskTool> flask, std::shared_ptr<Story::IStoryService> story,
                          std::shared_ptr<Flow::Events::IGameEventsOrchestrator> events, rx::MessageBroker* broker);
    ~PlayerProgressService() override;

    // Resolves the current day each time static data reports Loaded.
    void Initialize() override;

    // ---- level and experience ----
    const rx::IReadOnlyReactiveProperty<int>& playerLevelRx() const override { return _playerLevelRx; }
    const rx::IReadOnlyReactiveProperty<int>& playerLevelXpProgressRx() const override { return _playerLevelXpProgressRx; }
    // All experience ever promised, applied or not.
    const rx::IReadOnlyReactiveProperty<int>& playerTotalXpProgressRx() const { return _playerTotalXpProgressRx; }
    rx::Observable<int> playerLevelLateUpdateProgressRx() const override { return _playerLevelLateUpdateProgressRx.AsObservable(); }
    int promisedXp() const { return _promisedXp; }
    void PromiseXp(int xp) override;
    void IncrementXp(int xp) override;
    void ValidateXp(bool isMuteError) override;

    // ---- days and chores ----
    rx::Observable<rx::Unit> onIntroCompleted() const override;
    rx::Observable<std::string> onChoreCompleted() const override;
    const rx::IReadOnlyReactiveProperty<bool>& isChoreFulfilledRx() const override;
    const IPlayerProgressStateData& progressData() const override;
    std::shared_ptr<IChoreRequirementData> dayChoreRequirementData() const override;
    bool isComingSoonActive() const override;
    task::Task<void> ShowIntro() override;
    void ShowDayProgress() override;
    task::Task<void> CompleteChore() override;
    bool IsChoreCompleted(const std::string& fullKey) const override;
    bool IsEnoughCoins(int coinsAmount) const override;
    bool IsEnoughCoins(int coinsAmount, int& currChorePrice) const override;
    int currentChorePrice() const override;
    void RegisterChorePrice(std::function<int(int)> chorePrice, std::function<float()> chorePriceMultiplier) override;

    // ---- record ----
    std::optional<SaveData> GetSave() override;
    void LoadSave(const SaveData& save, int saveVersion) override;
    void LoadDefaults() override;

private:
    static task::Task<void> PresentLevelUp(std::shared_ptr<PlayerProgressService> self, LevelConfig level);
    int levelCount() const;
    void OnStaticDataLoaded();

    std::shared_ptr<Data::IStaticDataService> _staticDataService;
    std::shared_ptr<Core::IWindowService> _windowService;
    std::shared_ptr<Rewards::IGrantRewardService> _grantRewardService;
    std::shared_ptr<Flow::Events::IGameEventsOrchestrator> _gameEventsOrchestrator;
    rx::MessageBroker* _broker;
    std::shared_ptr<DayProgress> _days;
    int _promisedXp = 0;
    rx::ReactiveProperty<int> _playerLevelRx{0};
    rx::ReactiveProperty<int> _playerLevelXpProgressRx{0};
    rx::ReactiveProperty<int> _playerTotalXpProgressRx{0};
    rx::Subject<int> _playerLevelLateUpdateProgressRx;
    rx::Disposable _staticDataSubscription;
};

} // namespace Orchardy::Scripts::Progress
