#pragma once
#include "platform/rx/IReadOnlyReactiveProperty.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Unit.h"

#include <string>

namespace Orchardy::Scripts::Quests {

// One stage of the familiar quest: the item category it asks for.
struct FamiliarQuestStageData {
    std::string itemCategoryId;
};

// The familiar's state as the quest's views read it.
struct FamiliarStateData {
    // The familiar flies after Willow in the tower.
    bool isTowerAnimationActive = false;
    bool isFamiliarCloakActive = false;
    bool operator==(const FamiliarStateData&) const = default;
};

// The familiar quest as the shop and the story use it. The quest itself is
// still to come: while it is absent there is no quest item anywhere.
class IFamiliarQuestService {
public:
    virtual ~IFamiliarQuestService() = default;
    // Queues the quest's activation sequence as a game event.
    virtual void ActivateFamiliarQuest() = 0;
    // The current stage; null (reported) when the stages are missing or the index is out of range.
    virtual const FamiliarQuestStageData* currentStageData() const = 0;
    virtual const rx::IReadOnlyReactiveProperty<FamiliarStateData>& familiarStateData() const = 0;
    // The item's category is the quest category of some stage of the running quest.
    virtual bool IsFamiliarQuestItem(const std::string& itemId) const = 0;
    virtual const rx::IReadOnlyReactiveProperty<bool>& isFamiliarQuestsActive() const = 0;
    virtual const rx::IReadOnlyReactiveProperty<bool>& isFamiliarQuestsReadyToCollect() const = 0;
    virtual rx::Observable<rx::Unit> onStageChangedRx() const = 0;
};

} // namespace Orchardy::Scripts::Quests
