/*
 * Finds the item id that a cell openly shows and passes it to the callback, either for a single
 * cell or for a whole board.
 */
#include "events/mini_merge/traveler/MiniMergeTravelerDiscoveryWatcher.h"

#include "merge_field/model/ECellStateExtensions.h"
#include "mini_merge/model/MiniMergeCell.h"
#include "mini_merge/model/MiniMergeFieldItem.h"

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

bool MiniMergeTravelerDiscoveryWatcher::IsDiscoverableState(MergeField::ECellState state) {
    return MergeField::ECellStateExtensions::IsOpen(state);
}

std::optional<std::string> MiniMergeTravelerDiscoveryWatcher::EvaluateVisibleItemId(const Cell* cell) {
    // The order matters: the null test guards the cell, and the isEmpty test comes before the item
    // is dereferenced below.
    if (!cell || !IsDiscoverableState(cell->stateReactive()) || cell->isEmpty()) return std::nullopt;
    return cell->itemReactive()->descriptor().id;
}

void MiniMergeTravelerDiscoveryWatcher::EvaluateCell(const Cell* cell) const {
    // Repeats are not filtered, so the callback may get the same id many times.
    if (const auto id = EvaluateVisibleItemId(cell); id && _markDiscovered) _markDiscovered(*id);
}

void MiniMergeTravelerDiscoveryWatcher::ScanBoard(const std::vector<std::unique_ptr<Cell>>& cells) const {
    for (const auto& cell : cells) EvaluateCell(cell.get());
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
