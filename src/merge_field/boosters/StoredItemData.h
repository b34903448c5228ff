#pragma once
#include "merge_field/ItemDescriptor.h"
#include "merge_field/model/FieldItemState.h"

#include <cstdint>

namespace Orchardy::Scripts::Orders {

// An item kept in the item storage, with the saved state it goes back onto the field with.
struct StoredItemData {
    MergeField::ItemDescriptor descriptor;
    MergeField::FieldItemState state;
    // The slot it was released from; -1 when not known.
    int32_t slotIndex = -1;

    bool operator==(const StoredItemData&) const = default;
};

} // namespace Orchardy::Scripts::Orders
