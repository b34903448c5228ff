#pragma once
#include "merge_field/ItemDescriptor.h"
#include "merge_field/model/FieldItemState.h"

namespace Orchardy::Scripts::Orders {

// An item kept in the item storage, with the saved state it goes back onto the field with.
struct StoredItemData {
    MergeField::ItemDescriptor descriptor;
    MergeField::FieldItemState state;

    bool operator==(const StoredItemData&) const = default;
};

} // namespace Orchardy::Scripts::Orders
