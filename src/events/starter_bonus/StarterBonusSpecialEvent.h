/*
 * Declares the saved progress of the mission chain and the event class that owns it. The save
 * layer reads and replaces the whole record through GetSave, LoadSave and LoadDefaults, while the
 * badge follows a read-only reactive flag and calls OpenMainPopup. The longer flows are static
 * coroutines that get what they need as arguments, because they can still be suspended when the
 * event object goes away.
 */
#pragma once
#include "events/starter_bonus/IStarterBonusSpecialEvent.h"
#include "events/starter_bonus/StarterBonusMission.h"

#include "core/save/IManualPersistent.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/task/Task.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <vector>

namespace Orchardy::Scripts::Core {
class IRemoteConfigService;
class ISaveService;
class IWindowService;
class PersistentRegistry;
} // namespace Orchardy::Scripts::Core
namespace Orchardy::Scripts::Flow::Events {
class IGameEventsOrchestrator;
}
namespace Orchardy::Scripts::Progress {
class IPlayerProgressService;
}
namespace Orchardy::Scripts::Rewards {
class IGrantRewardService;
}
namespace Orchardy::Scripts::UI {
class BadgeService;
}

namespace Orchardy::Scripts::SpecialEvents::StarterBonus {

// The record "StarterBonusSpecialEvent".
struct StarterBonusSaveData {
    bool isInited = false;
    bool isCompleted = false;
    int32_t missionIndex = 0;
    // The current mission is done and its reward flow has not moved on yet.
    bool isMissionCompleted = false;
    int32_t choresProgress = 0;
    // Compares every field, so a new field joins the comparison by itself.
    bool operator==(const StarterBonusSaveData&) const = default;
};
// The JSON library finds this pair by argument-dependent lookup, so both must stay in the struct's
// namespace.
void to_json(nlohmann::json& json, const StarterBonusSaveData& save);
void from_json(const nlohmann::json& json, StarterBonusSaveData& save);

// A new player's chain of 21 missions from the level the remote
// configuration names: each done mission pays two rewards through the chest
// window, then the next goal shows. Once started it runs to the end whatever
// the remote switches say later.
class StarterBonusSpecialEvent final : public IStarterBonusSpecialEvent,
                                       public Core::ManualPersistent<StarterBonusSaveData>,
                                       public di::IInitializable,
                                       public di::IDisposable {
public:
    static constexpr const char* kBadgeAddress = "StarterBonusBadge";
    static constexpr int kBadgePriority = 990;

    struct Dependencies {
        std::shared_ptr<Flow::Events::IGameEventsOrchestrator> gameEventsOrchestrator;
        std::shared_ptr<Core::IWindowService> windowService;
        std::shared_ptr<Progress::IPlayerProgressService> playerProgress;
        std::shared_ptr<Rewards::IGrantRewardService> grantRewardService;
        std::shared_ptr<Core::ISaveService> saveService;
        std::shared_ptr<UI::BadgeService> badgeService;
        std::shared_ptr<Core::IRemoteConfigService> remoteConfig;
    };

    explicit StarterBonusSpecialEvent(Dependencies dependencies);
    ~StarterBonusSpecialEvent() override;
    // A copy would share the _alive flag with the original, so one object's end would look like
    // the other's.
    StarterBonusSpecialEvent(const StarterBonusSpecialEvent&) = delete;
    StarterBonusSpecialEvent& operator=(const StarterBonusSpecialEvent&) = delete;

    static void RegisterPersistence(Core::PersistentRegistry& registry);

    // Hands out a reference to a member, so it is valid only as long as this event lives.
    const rx::IReadOnlyReactiveProperty<bool>& isStarterBonusActiveRx() const override { return _isStarterBonusActiveRx; }
    void OpenMainPopup() override;

    void Initialize() override;
    void Dispose() override;

    // The result is never empty here: before any progress it holds the default record.
    std::optional<StarterBonusSaveData> GetSave() override { return _saveData; }
    // Replaces the record in memory and ignores the second argument; it starts no mission and
    // touches neither the flag nor the subscriptions.
    void LoadSave(const StarterBonusSaveData& save, int) override { _saveData = save; }
    void LoadDefaults() override { _saveData = {}; }

    const StarterBonusSaveData& saveData() const { return _saveData; }
    const StarterBonusMissionData* currentMission() const;

private:
    void LevelCheck();
    void RunStarterBonusEvent(bool withAutoOpen);
    void SubscribeToCurrentMission();
    void OnMissionCompleted();
    bool TryStartNextMission();
    void CompleteStarterBonus();
    void EnqueueGoal(StarterBonusMissionData mission, int chores, bool isAutoOpen);
    // `self` is a raw pointer, so `alive` must be tested after each suspension before `self` is
    // used. The coroutine frame holds its own share of the flag and its own copy of the finished
    // mission, which stays valid when the index moves on.
    static task::Task<void> MissionDoneFlow(StarterBonusSpecialEvent* self, std::shared_ptr<bool> alive,
                                            StarterBonusMissionData completed);
    // Takes no event pointer: the frame owns the window service share and the mission, so the goal
    // can finish showing without the event.
    static task::Task<void> ShowGoal(std::shared_ptr<Core::IWindowService> windows, StarterBonusMissionData mission, int chores);

    Dependencies _d;
    rx::ReactiveProperty<bool> _isStarterBonusActiveRx{false};
    StarterBonusSaveData _saveData;
    std::vector<StarterBonusMissionData> _missions;
    // Kept apart from _disposables so that one mission's subscription can be replaced without
    // dropping the others.
    rx::Disposable _missionSubscription;
    rx::Disposable _levelWait;
    rx::CompositeDisposable _disposables;
    // Shared rather than a plain bool, because a suspended coroutine may read it after this object
    // is destroyed.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Orchardy::Scripts::SpecialEvents::StarterBonus
