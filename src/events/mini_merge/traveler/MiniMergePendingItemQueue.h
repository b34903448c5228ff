#pragma once
#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Unit.h"

#include <string>
#include <vector>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

// Items earned for the traveler board that wait beside it, last in first
// out. The stack works on the list it is pointed at (the run's record), so
// every change is saved with the record.
class MiniMergePendingItemQueue {
public:
    int count() const { return _itemIds ? static_cast<int>(_itemIds->size()) : 0; }
    // Bottom first.
    const std::vector<std::string>& pendingItemIds() const { return _itemIds ? *_itemIds : _empty; }
    rx::Observable<rx::Unit> changed() const { return _changed.AsObservable(); }

    void Rehydrate(std::vector<std::string>* itemIds);
    void Enqueue(const std::string& itemId, int itemCount);
    bool TryDequeue(std::string& itemId);

private:
    static const std::vector<std::string> _empty;
    std::vector<std::string>* _itemIds = nullptr;
    rx::Subject<rx::Unit> _changed;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
