#pragma once
#include "orders/IItemStorageSlotData.h"
#include "platform/rx/Observable.h"

#include <memory>
#include <vector>

namespace Orchardy::Scripts::Orders {

// The item storage beside the field: slots the player buys and fills with items.
class IItemStorageService {
public:
    virtual ~IItemStorageService() = default;
    virtual const std::vector<std::shared_ptr<IItemStorageSlotData>>& slots() const = 0;
    // The slot is cleared before its item is published.
    virtual rx::Observable<StoredItemData> onItemReleaseFromStorageRx() const = 0;
};

} // namespace Orchardy::Scripts::Orders
