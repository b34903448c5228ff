#pragma once
#include "rewards/records/PendingRewardData.h"

#include "platform/math/Rect.h"
#include "platform/rx/IReadOnlyReactiveProperty.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Unit.h"
#include "platform/task/Task.h"

#include <memory>
#include <string>
#include <vector>

namespace Orchardy::Scripts::MergeField {
class FieldItemActions;
class IFieldItemStorage;
class IReadOnlyMergeFieldState;
class MergeFieldService;
} // namespace Orchardy::Scripts::MergeField

namespace Orchardy::Scripts::Quests {

// One stage of the familiar quest with its progress; saved with the quest.
struct FamiliarQuestStageData {
    std::string generatorCategoryId;
    std::string generatorId;
    // The stage's quest item chain.
    std::string itemCategoryId;
    std::string targetItemId;
    // Played at the stage change; none when empty.
    std::string stageEndScenarioId;
    std::vector<Rewards::PendingRewardData> rewards;
    // The target item lies on the field (and stays set once the stage is finished).
    bool isCompleted = false;
    bool isCollected = false;
};

// The familiar's state as the quest's views read it.
struct FamiliarStateData {
    // The familiar flies after Willow in the tower.
    bool isTowerAnimationActive = false;
    bool isFamiliarCloakActive = false;
    bool operator==(const FamiliarStateData&) const = default;
};

// The familiar quest as the shop, the story, the tower and the merge screen use it.
class IFamiliarQuestService {
public:
    virtual ~IFamiliarQuestService() = default;
    virtual const rx::IReadOnlyReactiveProperty<bool>& isFamiliarQuestsActive() const = 0;
    virtual const rx::IReadOnlyReactiveProperty<bool>& isFamiliarQuestsReadyToCollect() const = 0;
    virtual const rx::IReadOnlyReactiveProperty<FamiliarStateData>& familiarStateData() const = 0;
    // The current stage; null (reported) when the stages are missing or the index is out of range.
    virtual const FamiliarQuestStageData* currentStageData() const = 0;
    virtual int currentStageIndex() const = 0;
    // Fires each time a next stage begins (not at completion).
    virtual rx::Observable<rx::Unit> onStageChangedRx() const = 0;
    // Queues the quest's activation sequence as a game event.
    virtual void ActivateFamiliarQuest() = 0;
    virtual task::Task<void> OpenFamiliarQuestWindow(bool shouldAnimateStageChange) = 0;
    // Queues the flight of the ready target item towards `target` and the stage change after it.
    virtual void CollectItemFromField(platform::Rect target) = 0;
    virtual void BindMergeScreen(std::shared_ptr<const MergeField::IReadOnlyMergeFieldState> fieldState,
                                 std::shared_ptr<MergeField::MergeFieldService> fieldService,
                                 std::shared_ptr<MergeField::IFieldItemStorage> itemStorage,
                                 std::shared_ptr<MergeField::FieldItemActions> itemActions) = 0;
    virtual void UnbindMergeScreen() = 0;
    // Plays the stage's scenario and moves on to the next stage (or completes the quest).
    virtual task::Task<void> CompleteStageChangeSequence() = 0;
    // The item's category is the quest category of some stage of the running quest.
    virtual bool IsFamiliarQuestItem(const std::string& itemId) const = 0;
};

} // namespace Orchardy::Scripts::Quests
