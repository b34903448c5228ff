/*
 * Exchanges the items of two cells and keeps each item's own coordinates matched to its new cell;
 * Undo runs the same exchange with the cells reversed.
 */
#include "mini_merge/commands/MiniMergeSwapCommand.h"

#include "mini_merge/model/MiniMergeCell.h"
#include "mini_merge/model/MiniMergeFieldItem.h"

namespace Orchardy::Scripts::MiniMerge {

void MiniMergeSwapCommand::Swap(MiniMergeCell& from, MiniMergeCell& to) {
    // Both pointers are read before either cell is written, otherwise the first write would lose
    // one of the items.
    auto moving = from.itemReactive();
    auto other = to.itemReactive();
    if (moving) moving->coordinates = to.coordinates();
    if (other) other->coordinates = from.coordinates();
    from.itemReactive(other);
    to.itemReactive(moving);
}

void MiniMergeSwapCommand::Execute() {
    Swap(_source, _target);
    if (_onExecuted) _onExecuted(&_source, &_target);
}

void MiniMergeSwapCommand::Undo() {
    Swap(_target, _source);
    if (_onExecuted) _onExecuted(&_target, &_source);
}

} // namespace Orchardy::Scripts::MiniMerge
