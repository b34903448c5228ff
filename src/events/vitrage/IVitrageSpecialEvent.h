#pragma once
#include "events/vitrage/VitrageProgressData.h"

#include "platform/rx/IReadOnlyReactiveProperty.h"
#include "platform/task/Task.h"

#include <memory>
#include <stdexcept>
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
// Members other than the merge-screen pair have bodies that throw, so a double
// provides only what its test reads; the service overrides every one.
class IVitrageSpecialEvent {
public:
    virtual ~IVitrageSpecialEvent() = default;
    // Null before a run was first run.
    virtual const VitrageProgressData* vitrageProgressData() const { Missing("vitrageProgressData"); }
    virtual const rx::IReadOnlyReactiveProperty<bool>& isEventActiveRx() const { Missing("isEventActiveRx"); }
    virtual const rx::IReadOnlyReactiveProperty<bool>& isComingSoonActiveRx() const { Missing("isComingSoonActiveRx"); }
    virtual const rx::IReadOnlyReactiveProperty<bool>& IsRedDotActiveRx() const { Missing("IsRedDotActiveRx"); }
    // The picture at the saved index, wrapped by the list's length; null while the list is empty or not loaded.
    virtual const VitrageConfig* currentVitrageConfig() const { Missing("currentVitrageConfig"); }
    virtual const rx::IReadOnlyReactiveProperty<int>& currentMissionIndex() const { Missing("currentMissionIndex"); }
    // The currency's shown amount.
    virtual const rx::IReadOnlyReactiveProperty<int32_t>& currentPoints() const { Missing("currentPoints"); }
    virtual const std::vector<int32_t>& usedPieces() const { Missing("usedPieces"); }
    virtual bool isHowToShown() const { Missing("isHowToShown"); }
    virtual void isHowToShown(bool value) { (void)value, Missing("isHowToShown"); }
    virtual Core::ITimer* timer() { Missing("timer"); }
    virtual Core::ITimer* comingSoonTimer() { Missing("comingSoonTimer"); }
    virtual Core::ITimer* bonusTimer() { Missing("bonusTimer"); }
    virtual void ShowWindowEnqueue(const std::string& source) { (void)source, Missing("ShowWindowEnqueue"); }
    virtual task::Task<void> CompleteCurrentMission(int usedShardIndex) { (void)usedShardIndex, Missing("CompleteCurrentMission"); }
    virtual task::Task<void> CompleteEvent(bool withReward) { (void)withReward, Missing("CompleteEvent"); }
    virtual void BindMergeScreen(std::shared_ptr<const MergeField::IReadOnlyMergeFieldState> fieldState,
                                 std::shared_ptr<MergeField::IMergeFieldService> mergeFieldService,
                                 std::shared_ptr<Orders::IItemStorageService> itemStorageService,
                                 std::shared_ptr<Orders::IOrdersService> ordersService) = 0;
    virtual void UnbindMergeScreen() = 0;
    virtual int GetNextRandomPiece() { Missing("GetNextRandomPiece"); }
    virtual int GetCurrentPieceIndex() { Missing("GetCurrentPieceIndex"); }
    // Debug operations; nothing in the game calls them.
    virtual void Activate() { Missing("Activate"); }
    virtual void AddScore(int vitrageCurrency) { (void)vitrageCurrency, Missing("AddScore"); }
    virtual void ActivateBonusTimerFromCheat(int minutesToAdd) { (void)minutesToAdd, Missing("ActivateBonusTimerFromCheat"); }

protected:
    [[noreturn]] static void Missing(const char* member) {
        throw std::logic_error(std::string("this event has no '") + member + "'");
    }
};

} // namespace Orchardy::Scripts::Events::Vitrage
