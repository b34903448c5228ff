/*
 * Pairs an item with a cell so that commands can announce both in one event.
 */
#pragma once
#include <memory>

namespace Orchardy::Scripts::MergeField {

class FieldItem;
class HexCell;

struct ItemAtCell {
    std::shared_ptr<FieldItem> item;
    HexCell* cell = nullptr;
    bool operator==(const ItemAtCell&) const = default;
};

} // namespace Orchardy::Scripts::MergeField
