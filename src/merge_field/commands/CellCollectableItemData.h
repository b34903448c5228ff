#pragma once
#include "merge_field/ItemDescriptor.h"

#include <cstdint>
#include <functional>

namespace Orchardy::Scripts::MergeField {

class HexCell;

// A currency leaving a cell: the view flies `amount` as icons of `collectable`
// and calls `onStep` with each arriving share so the counter follows.
struct CellCollectableItemData {
    HexCell* cell = nullptr;
    ItemDescriptor collectable;
    std::function<void(int32_t)> onStep;
    int32_t amount = 0;
};

} // namespace Orchardy::Scripts::MergeField
