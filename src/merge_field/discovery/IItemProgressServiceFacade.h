#pragma once
#include "merge_field/discovery/ItemCounts.h"
#include "merge_field/discovery/ItemStateBits.h"
#include "platform/rx/Observable.h"

#include <cstdint>
#include <map>
#include <string>

namespace Orchardy::Scripts::MergeField {

class ICategoryState;
struct ItemDescriptor;

// The game-wide item discovery progress: what the player has discovered,
// unlocked and can produce, and how many copies of each item exist.
class IItemProgressServiceFacade {
public:
    virtual ~IItemProgressServiceFacade() = default;
    // By category id, in the field configuration's category order of creation.
    virtual const std::map<std::string, const ICategoryState*>& categoryStates() const = 0;
    virtual rx::Observable<ItemProgressStateChangeData> onItemStateChangeRx() const = 0;
    // The level is at most the category's highest unlocked level plus the deviation.
    virtual bool IsAllowedToProduce(const ItemDescriptor& desc, int32_t lvlDeviation) const = 0;
    virtual bool IsProducible(const ItemDescriptor& desc) const = 0;
    virtual bool IsSellable(const ItemDescriptor& desc) const = 0;
    // Current counts first, then every change. A blank id yields zero counts once.
    virtual rx::Observable<ItemCounts> ObserveItemCounts(const std::string& itemId) = 0;
    virtual bool TryGetCategoryState(const std::string& categoryId, ECategoryState& state) const = 0;
};

} // namespace Orchardy::Scripts::MergeField
