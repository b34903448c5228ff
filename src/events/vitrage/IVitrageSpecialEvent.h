#pragma once
#include "events/vitrage/VitrageProgressData.h"

#include "platform/rx/IReadOnlyReactiveProperty.h"
#include "platform/task/Task.h"

#include <memory>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Core {
class ITimer;
}
namespace Orchardy::Scripts::MergeField {
class IMergeFieldService;
class IReadOnlyMergeFieldState;
}
namespace Orchardy::Scripts::Orders {
class IItemStorageService;
class IOrdersService;
}

namespace Orchardy::Scripts::Events::Vitrage {

// The vitrage as its windows and the merge screen meet it: a currency from
// orders pays missions that set the pieces of a stained-glass picture.
class IVitrageSpecialEvent {
public:
    virtual ~IVitrageSpecialEvent() = default;
    // Null before a run was first run.
    virtual const VitrageProgressData* vitrageProgressData() const = 0;
    virtual const rx::IReadOnlyReactiveProperty<bool>& isEventActiveRx() const = 0;
    virtual const rx::IReadOnlyReactiveProperty<bool>& isComingSoonActiveRx() const = 0;
    virtual const rx::IReadOnlyReactiveProperty<bool>& IsRedDotActiveRx() const = 0;
    // The picture at the saved index, wrapped by the list's length; null while the list is empty or not loaded.
    virtual const VitrageConfig* currentVitrageConfig() const = 0;
    virtual const rx::IReadOnlyReactiveProperty<int>& currentMissionIndex() const = 0;
    // The currency's shown amount.
    virtual const rx::IReadOnlyReactiveProperty<int32_t>& currentPoints() const = 0;
    virtual const std::vector<int32_t>& usedPieces() const = 0;
    virtual bool isHowToShown() const = 0;
    virtual void isHowToShown(bool value) = 0;
    virtual Core::ITimer* timer() = 0;
    virtual Core::ITimer* comingSoonTimer() = 0;
    virtual Core::ITimer* bonusTimer() = 0;
    virtual void ShowWindowEnqueue(const std::string& source) = 0;
    virtual task::Task<void> CompleteCurrentMission(int usedShardIndex) = 0;
    virtual task::Task<void> CompleteEvent(bool withReward) = 0;
    virtual void BindMergeScreen(std::shared_ptr<const MergeField::IReadOnlyMergeFieldState> fieldState,
                                 std::shared_ptr<MergeField::IMergeFieldService> mergeFieldService,
                                 std::shared_ptr<Orders::IItemStorageService> itemStorageService,
                                 std::shared_ptr<Orders::IOrdersService> ordersService) = 0;
    virtual void UnbindMergeScreen() = 0;
    virtual int GetNextRandomPiece() = 0;
    virtual int GetCurrentPieceIndex() = 0;
    // Debug operations; nothing in the game calls them.
    virtual void Activate() = 0;
    virtual void AddScore(int vitrageCurrency) = 0;
    virtual void ActivateBonusTimerFromCheat(int minutesToAdd) = 0;
};

} // namespace Orchardy::Scripts::Events::Vitrage
