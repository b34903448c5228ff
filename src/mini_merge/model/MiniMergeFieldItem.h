#pragma once
#include "merge_field/ItemDescriptor.h"
#include "merge_field/model/HexCoordinates.h"

#include <string>

namespace Orchardy::Scripts::MergeField {
struct FieldItemState;
}

namespace Orchardy::Scripts::MiniMerge {

// An item on the mini-merge board.
class MiniMergeFieldItem {
public:
    MiniMergeFieldItem(MergeField::ItemDescriptor descriptor, MergeField::HexCoordinates coordinates)
        : coordinates(coordinates), _descriptor(std::move(descriptor)) {}
    virtual ~MiniMergeFieldItem() = default;
    MiniMergeFieldItem(const MiniMergeFieldItem&) = delete;
    MiniMergeFieldItem& operator=(const MiniMergeFieldItem&) = delete;

    const MergeField::ItemDescriptor& descriptor() const { return _descriptor; }
    // The cell holding the item; the swap command rewrites it as the item moves.
    MergeField::HexCoordinates coordinates;
    // A free label for hosts; the board never sets or reads it.
    std::string tag;
    bool isImportant() const { return false; }

    // Same kind and not the chain's top.
    bool CanMergeWith(const MiniMergeFieldItem* other) const {
        return other && _descriptor == other->_descriptor && !_descriptor.isLvlMax;
    }

    // Restores what a saved item carries beyond its id; nothing for a plain item.
    virtual void SetupFromItemState(const MergeField::FieldItemState& state) { (void)state; }
    // Called when the item leaves the board for good; nothing for a plain item.
    virtual void Dispose() {}

private:
    MergeField::ItemDescriptor _descriptor;
};

} // namespace Orchardy::Scripts::MiniMerge
