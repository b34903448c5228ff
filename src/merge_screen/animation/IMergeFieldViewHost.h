#pragma once
#include "platform/task/CancellationToken.h"

#include <memory>

namespace Orchardy::Scripts::MergeField {
class FieldItem;
}

namespace Orchardy::Scripts::MergeScreen {

class ItemView;

// What the booster, reveal and tool-unlock flows need of the field view that
// owns them: its item views by cell index and its lifetime.
class IMergeFieldViewHost {
public:
    virtual ~IMergeFieldViewHost() = default;

    // The view in a cell's slot, or null.
    virtual ItemView* Item(int index) const = 0;
    // A new view of the item, initialised, in no slot yet.
    virtual ItemView* CreateItemView(const std::shared_ptr<MergeField::FieldItem>& item) = 0;
    // Puts a view made by CreateItemView into an empty slot.
    virtual void SetItemViewAt(int index, ItemView* view) = 0;
    // Empties the slot and hands its view over without releasing it (null for an empty slot).
    virtual ItemView* TakeItemViewAt(int index) = 0;
    // Releases the slot's view and empties the slot.
    virtual void RemoveItemViewAt(int index) = 0;
    // Releases a view that is in no slot.
    virtual void RemoveItemView(ItemView* view) = 0;
    // Cancelled when the field view is destroyed.
    virtual task::CancellationToken viewCancellation() const = 0;
};

} // namespace Orchardy::Scripts::MergeScreen
