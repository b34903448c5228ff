/*
 * Keeps waiting items as a stack in a list it doesn't own and tells listeners after each change;
 * until Rehydrate() supplies a list, adding does nothing and taking returns false.
 */
#include "events/mini_merge/traveler/MiniMergePendingItemQueue.h"

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

const std::vector<std::string> MiniMergePendingItemQueue::_empty;

void MiniMergePendingItemQueue::Rehydrate(std::vector<std::string>* itemIds) {
    _itemIds = itemIds;
    _changed.OnNext(rx::Unit{});
}

void MiniMergePendingItemQueue::Enqueue(const std::string& itemId, int itemCount) {
    if (!_itemIds || itemId.empty() || itemCount <= 0) return;
    // A count of 3 appends three equal ids, which TryDequeue() then hands out one at a time.
    _itemIds->insert(_itemIds->end(), static_cast<size_t>(itemCount), itemId);
    _changed.OnNext(rx::Unit{});
}

bool MiniMergePendingItemQueue::TryDequeue(std::string& itemId) {
    itemId.clear();
    if (!_itemIds || _itemIds->empty()) return false;
    itemId = std::move(_itemIds->back());
    _itemIds->pop_back();
    _changed.OnNext(rx::Unit{});
    return true;
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
