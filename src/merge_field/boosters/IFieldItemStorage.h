#pragma once
#include "merge_field/service/EActionStatus.h"
#include "merge_field/boosters/IItemStorageService.h"

#include <cstdint>

namespace Orchardy::Scripts::MergeField {

class FieldItem;

// The item storage as the field moves items into it and takes them back.
class IFieldItemStorage : public Orders::IItemStorageService {
public:
    // CantStoreBubble for a bubbled item, Success when a bought slot is free, else StorageFull.
    virtual EActionStatus GetStoreStatus(const FieldItem& item) const = 0;
    // The slot the item's saved state went into, -1 when none is free.
    // `preferredSlot` is taken when it is a free bought slot, else the first free one.
    virtual int32_t StoreItem(const FieldItem& item, int32_t preferredSlot = -1) = 0;
    // Empties the slot without publishing a release.
    virtual void RemoveItem(int32_t slotIndex) = 0;
};

} // namespace Orchardy::Scripts::MergeField
