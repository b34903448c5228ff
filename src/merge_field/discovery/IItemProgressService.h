#pragma once
#include "merge_field/discovery/IItemDiscoveryService.h"
#include "merge_field/discovery/IItemProgressServiceFacade.h"

namespace Orchardy::Scripts::MergeField {

// The merge screen's one door to item discovery: the game-wide progress, plus
// what the screen itself adds to it.
class IItemProgressService : public IItemProgressServiceFacade, public IItemDiscoveryService {
public:
    // Both bases name these; one answer serves both.
    rx::Observable<ItemProgressStateChangeData> onItemStateChangeRx() const override = 0;
    bool IsAllowedToProduce(const ItemDescriptor& desc, int32_t lvlDeviation) const override = 0;
    bool IsProducible(const ItemDescriptor& desc) const override = 0;
    bool IsSellable(const ItemDescriptor& desc) const override = 0;

    // Some generator the player has unlocked always yields the item's category.
    virtual bool HasPermanentSource(const ItemDescriptor& desc) const = 0;
};

} // namespace Orchardy::Scripts::MergeField
