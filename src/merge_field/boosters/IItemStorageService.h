#pragma once
#include "merge_field/boosters/IItemStorageSlotData.h"
#include "platform/rx/Observable.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Orchardy::Scripts::MergeField {
struct ItemDescriptor;
}

namespace Orchardy::Scripts::Orders {

// The item storage beside the field: slots the player buys and fills with items.
// The face sits with the field, which moves items into it; the orders build it.
class IItemStorageService {
public:
    virtual ~IItemStorageService() = default;
    virtual const std::vector<std::shared_ptr<IItemStorageSlotData>>& slots() const = 0;
    // The slot is cleared before its item is published.
    virtual rx::Observable<StoredItemData> onItemReleaseFromStorageRx() const = 0;

    // Members past the first two have a body that throws, so a test double
    // provides only what its test reads; the storage service overrides them all.
    // Pays the slot's gems and unlocks it, offering the next one; false when refused.
    virtual bool TryBuySlot(int32_t index) { (void)index, Missing("TryBuySlot"); }
    // Empties the slot and publishes its item when the field has room; false otherwise.
    virtual bool TryReleaseItem(int32_t index) { (void)index, Missing("TryReleaseItem"); }
    virtual int32_t EvaluateSlotPrice(int32_t index) const { (void)index, Missing("EvaluateSlotPrice"); }
    // An item of the same chain and level lies in a bought slot.
    virtual bool IsStored(const MergeField::ItemDescriptor& descriptor) const { (void)descriptor, Missing("IsStored"); }

protected:
    [[noreturn]] static void Missing(const char* member) {
        throw std::logic_error(std::string("this item storage has no '") + member + "'");
    }
};

} // namespace Orchardy::Scripts::Orders
