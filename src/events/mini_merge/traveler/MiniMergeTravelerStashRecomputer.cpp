/*
 * Collects what the open run still holds and stores the resulting stash on it. Recompute builds
 * the book rows from the run's collections config, reads item ids from the board, the run's
 * pending queue and the side product queue, and passes them with the run's claim state to the
 * calculator. The result replaces the run's stash through SetStash, so nothing is accumulated here
 * between calls. The carried-over flag is the one piece of state that changes which ids are
 * counted.
 */
#include "events/mini_merge/traveler/MiniMergeTravelerStashRecomputer.h"

#include "events/mini_merge/rewards/MiniMergeItemChain.h"
#include "events/mini_merge/tables/MiniMergeSharedRepository.h"
#include "mini_merge/config/MiniMergeEventConfig.h"
#include "mini_merge/config/MiniMergeItemConfig.h"
#include "mini_merge/model/MiniMergeCell.h"
#include "mini_merge/model/MiniMergeFieldItem.h"
#include "mini_merge/model/MiniMergeFieldState.h"
#include "mini_merge/model/MiniMergeSideProductQueue.h"

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

namespace {
// Needs static lifetime because SelectBoardItemIds hands it out by reference.
const std::vector<std::string> _noBoardItemIds;
}

MiniMergeTravelerStashRecomputer::MiniMergeTravelerStashRecomputer(
    MiniMergeTravelerEvent& travelerEvent, std::shared_ptr<Orchardy::Scripts::MiniMerge::MiniMergeFieldState> fieldState,
    const MiniMergeSharedRepository* sharedRepository, std::shared_ptr<Orchardy::Scripts::MiniMerge::MiniMergeSideProductQueue> sideProductQueue)
    : _travelerEvent(travelerEvent), _fieldState(std::move(fieldState)), _sharedRepository(sharedRepository),
      _sideProductQueue(std::move(sideProductQueue)) {}

// Returns a reference to either the argument or the shared empty list, so the caller must keep its
// vector alive while using the result.
const std::vector<std::string>& MiniMergeTravelerStashRecomputer::SelectBoardItemIds(const std::vector<std::string>& boardItemIds,
                                                                                      bool isBoardCarriedOver) {
    return isBoardCarriedOver ? _noBoardItemIds : boardItemIds;
}

// Duplicates are kept, since each entry is one owed item: pending {a, b} and side products {b}
// give {a, b, b}.
std::vector<std::string> MiniMergeTravelerStashRecomputer::SelectQueuedItemIds(const std::vector<std::string>& pendingItemIds,
                                                                               const std::vector<std::string>& sideProductItemIds) {
    std::vector<std::string> ids = pendingItemIds;
    ids.insert(ids.end(), sideProductItemIds.begin(), sideProductItemIds.end());
    return ids;
}

std::vector<MiniMergeTravelerStashCalculator::BookRow> MiniMergeTravelerStashRecomputer::BuildBookRows(
    const MiniMergeTravelerCollectionsConfig* collections) const {
    std::vector<MiniMergeTravelerStashCalculator::BookRow> rows;
    if (!collections) return rows;
    for (const auto& row : collections->rows) {
        // The address is that of the config's own row, so the book rows are valid only as long as
        // the collections config. A category without a chain still gets a row, with no item ids.
        MiniMergeTravelerStashCalculator::BookRow bookRow{&row, {}};
        for (const auto* item : MiniMergeItemChain::OfCategory(_travelerEvent.skinConfig().get(), _travelerEvent.sharedSkinConfig().get(),
                                                               row.category))
            bookRow.itemIds.push_back(item->descriptor.id);
        rows.push_back(std::move(bookRow));
    }
    return rows;
}

// Gives one id per occupied cell, so two equal items yield the same id twice. Null cells, empty
// cells and items with an empty id are skipped; without a field state the list is empty.
std::vector<std::string> MiniMergeTravelerStashRecomputer::BoardItemIds() const {
    std::vector<std::string> ids;
    if (!_fieldState) return ids;
    // Items under covers count too: the run owes them whatever the cell.
    for (const auto& cell : _fieldState->cells())
        if (cell && cell->hasItem() && !cell->itemReactive()->descriptor().id.empty()) ids.push_back(cell->itemReactive()->descriptor().id);
    return ids;
}

void MiniMergeTravelerStashRecomputer::Recompute() {
    const MiniMergeTravelerCollectionsConfig* collections = _travelerEvent.collections();
    const auto rows = BuildBookRows(collections);
    MiniMergeTravelerEvent& run = _travelerEvent;
    const auto boardIds = BoardItemIds();
    // A missing side product queue counts as an empty one, which leaves just the pending items.
    const auto queued = SelectQueuedItemIds(run.queue().pendingItemIds(),
                                            _sideProductQueue ? _sideProductQueue->itemIds() : std::vector<std::string>{});
    auto entries = MiniMergeTravelerStashCalculator::Evaluate(
        rows, [&run](const std::string& id) { return run.IsDiscovered(id); }, [&run](const std::string& id) { return run.IsSlotClaimed(id); },
        [&run](const std::string& key) { return run.IsCategoryBundleClaimed(key); }, run.grandClaimed(),
        collections ? collections->grandReward : std::nullopt, SelectBoardItemIds(boardIds, _isBoardCarriedOver), queued,
        _sharedRepository ? &_sharedRepository->data() : nullptr);
    run.SetStash(entries);
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
