#pragma once
#include "merge_screen/IItemCatcher.h"

#include "platform/math/Vector.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Unit.h"

#include <memory>

namespace Orchardy::Scripts::MergeField {
class FieldItem;
}

namespace Orchardy::Scripts::MergeScreen {

// The merge field's pointer intents, as the field view consumes them. The
// interaction changes no field state: the view applies each intent through
// the field service and the field state, which the interaction reads back
// (selected, triggered and captured item).
//
//   onFocus(item)             a touch went down on an interactive cell
//   onSelect(item)            a tap on an item other than the selected one
//   onActivatedTrigger(item)  a second tap on the selected item (full cell)
//   onDeactivatedTrigger      a tap (or a drag's end) away from every cell while an item is triggered
//   onCaptured(item)          a drag began on a full cell's item
//   onMoved(world)            the dragged item's pointer in world space
//   onMergeCandidateUpdate    the item a drop would merge with, or null
//   onReleased(catcher)       the drop: a MergeField::HexCell, the storage
//                             button, the mortar, flask or pot table catcher,
//                             or null (the item goes back to its cell)
//   onLockedItemTap(item)     a tap on an item of a cell still under fog or a cobweb
//   onDeselect, onUndo, onRedo  Escape, left and right arrow keys
class IMergeFieldInteraction {
public:
    using ItemPtr = std::shared_ptr<MergeField::FieldItem>;

    virtual ~IMergeFieldInteraction() = default;

    virtual rx::Observable<ItemPtr> onSelect() const = 0;
    virtual rx::Observable<ItemPtr> onFocus() const = 0;
    virtual rx::Observable<rx::Unit> onDeselect() const = 0;
    virtual rx::Observable<ItemPtr> onActivatedTrigger() const = 0;
    virtual rx::Observable<rx::Unit> onDeactivatedTrigger() const = 0;
    virtual rx::Observable<ItemPtr> onMergeCandidateUpdate() const = 0;
    virtual rx::Observable<ItemPtr> onCaptured() const = 0;
    virtual rx::Observable<platform::Vector2> onMoved() const = 0;
    virtual rx::Observable<IItemCatcher*> onReleased() const = 0;
    virtual rx::Observable<rx::Unit> onUndo() const = 0;
    virtual rx::Observable<rx::Unit> onRedo() const = 0;
    virtual rx::Observable<ItemPtr> onLockedItemTap() const = 0;

    // The input is on (it follows the non-UI input group).
    virtual bool isActive() const = 0;
};

} // namespace Orchardy::Scripts::MergeScreen
