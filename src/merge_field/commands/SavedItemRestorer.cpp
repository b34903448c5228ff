#include "merge_field/commands/SavedItemRestorer.h"

#include "merge_field/model/FieldItem.h"
#include "merge_field/model/FieldItemState.h"
#include "merge_field/model/MergeScreenItemCreator.h"

#include <cmath>

namespace Orchardy::Scripts::MergeField {

std::shared_ptr<FieldItem> SavedItemRestorer::Restore(MergeScreenItemCreator& itemCreator, HexCell& cell,
                                                      const FieldItemState& itemState) {
    auto item = itemCreator.CreateItemAt(cell, itemState);
    if (item && itemState.isBubbled)
        item->CreateBubble(static_cast<int32_t>(std::ceil(itemState.bubbleDurationLeft)));
    return item;
}

} // namespace Orchardy::Scripts::MergeField
