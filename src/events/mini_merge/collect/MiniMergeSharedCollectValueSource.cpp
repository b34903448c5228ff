/*
 * Gives an item's collect value from the shared data: its amount, with negatives raised to 0, or 0
 * when the data or the item is absent.
 */
#include "events/mini_merge/collect/MiniMergeSharedCollectValueSource.h"

#include "events/mini_merge/tables/MiniMergeSharedData.h"

#include <algorithm>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

int MiniMergeSharedCollectValueSource::GetCollectValue(const std::string& itemId) const {
    const MiniMergeSharedData* data = _sharedData ? _sharedData() : nullptr;
    const MiniMergeSharedItem* item = data ? data->TryGetItem(itemId) : nullptr;
    return item ? std::max(0, item->amount) : 0;
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
