/*
 * Commits the move to the next stage and saves what the player could still use from the old board.
 * TryCommitAdvance advances the event first, then collects the carried items, ranks them, empties
 * the side product queue and pushes everything to the pending stack through EnqueueItem. The
 * static helpers hold the rules for choosing and ordering, and work only on their arguments.
 * Reloading the board is a separate step, which the caller starts with RequestReload.
 */
#include "events/mini_merge/traveler/MiniMergeTravelerStageAdvancer.h"

#include "events/mini_merge/traveler/MiniMergeTravelerEvent.h"
#include "events/mini_merge/traveler/MiniMergeTravelerStashRecomputer.h"
#include "merge_field/model/ECellStateExtensions.h"
#include "mini_merge/config/MiniMergeEventConfig.h"
#include "mini_merge/config/MiniMergeItemCategoryConfig.h"
#include "mini_merge/model/MiniMergeCell.h"
#include "mini_merge/model/MiniMergeFieldItem.h"
#include "mini_merge/model/MiniMergeFieldState.h"
#include "mini_merge/model/MiniMergeSideProductQueue.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <numeric>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

using Advancer = MiniMergeTravelerStageAdvancer;

Advancer::MiniMergeTravelerStageAdvancer(MiniMergeTravelerEvent& travelerEvent,
                                         std::shared_ptr<Orchardy::Scripts::MiniMerge::MiniMergeFieldState> fieldState,
                                         MiniMergeTravelerStashRecomputer* stashRecomputer,
                                         std::shared_ptr<Orchardy::Scripts::MiniMerge::MiniMergeSideProductQueue> sideProductQueue)
    : _travelerEvent(travelerEvent), _fieldState(std::move(fieldState)), _stashRecomputer(stashRecomputer),
      _sideProductQueue(std::move(sideProductQueue)) {}

bool Advancer::ShouldCarry(MergeField::ECellState cellState, bool hasItem) {
    // Items in cells that are not interactable stay behind with the old board.
    return hasItem && MergeField::ECellStateExtensions::IsInteractable(cellState);
}

std::vector<Advancer::CarryOverItem> Advancer::CollectCarryOverItems(const Cells& cells) {
    std::vector<CarryOverItem> items;
    for (const auto& cell : cells) {
        if (!cell || !ShouldCarry(cell->stateReactive(), cell->hasItem())) continue;
        const auto& descriptor = cell->itemReactive()->descriptor();
        // An item without an id could not be enqueued by id later, so it is left out.
        if (descriptor.id.empty()) continue;
        items.push_back({descriptor.id, descriptor.categoryId, descriptor.lvl});
    }
    return items;
}

std::vector<std::string> Advancer::CollectCarryOverItemIds(const Cells& cells) {
    std::vector<std::string> ids;
    for (const auto& item : CollectCarryOverItems(cells)) ids.push_back(item.itemId);
    return ids;
}

int Advancer::RankOf(const std::string& categoryId, const std::optional<std::string>& primaryCategoryId,
                     const std::set<std::string>& skinCategoryIds) {
    if (categoryId.empty()) return 2;
    // Tested before the skin set, because the primary category can be in that set too and must
    // still rank 0.
    if (primaryCategoryId && !primaryCategoryId->empty() && categoryId == *primaryCategoryId) return 0;
    return skinCategoryIds.count(categoryId) ? 1 : 2;
}

std::vector<std::string> Advancer::OrderForReceive(const std::vector<CarryOverItem>& items, const std::optional<std::string>& primaryCategoryId,
                                                   const std::set<std::string>& skinCategoryIds) {
    // Indices are sorted in place of the items, so the original position is at hand as the last
    // tie-breaker.
    std::vector<size_t> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const int rankA = RankOf(items[a].categoryId, primaryCategoryId, skinCategoryIds);
        const int rankB = RankOf(items[b].categoryId, primaryCategoryId, skinCategoryIds);
        if (rankA != rankB) return rankA < rankB;
        // Within a rank the higher level comes first. Given a rank 1 item of level 3, then rank 0
        // items of levels 2 and 5, the order is level 5, level 2, level 3.
        if (items[a].lvl != items[b].lvl) return items[a].lvl > items[b].lvl;
        return a < b;
    });
    std::vector<std::string> ids;
    for (size_t index : order) ids.push_back(items[index].itemId);
    return ids;
}

void Advancer::PushCarryOver(const std::vector<std::string>& boardReceiveOrder, const std::vector<std::string>& sideProductsOldestFirst,
                             const std::function<void(const std::string&)>& push) {
    // With receive order A, B and side products S1, S2, the pushes run B, A, S2, S1, so the stack
    // hands out S1, S2, A, B.
    for (auto it = boardReceiveOrder.rbegin(); it != boardReceiveOrder.rend(); ++it) push(*it);
    for (auto it = sideProductsOldestFirst.rbegin(); it != sideProductsOldestFirst.rend(); ++it) push(*it);
}

std::optional<std::string> Advancer::PrimaryCategoryId() const {
    const auto key = _travelerEvent.primaryChainKeyItemId();
    const auto& skin = _travelerEvent.skinConfig();
    // Without a key, a skin or a descriptor the result is none, and RankOf then gives no category
    // rank 0.
    if (!key || !skin) return std::nullopt;
    const auto* descriptor = skin->TryGetDescriptor(*key);
    if (!descriptor) return std::nullopt;
    return descriptor->categoryId;
}

std::set<std::string> Advancer::SkinCategoryIds() const {
    std::set<std::string> ids;
    if (const auto& skin = _travelerEvent.skinConfig())
        for (const auto& category : skin->categories)
            if (category && !category->id.empty()) ids.insert(category->id);
    return ids;
}

void Advancer::PushToPendingStack(const std::string& itemId) { _travelerEvent.EnqueueItem(itemId, 1); }

bool Advancer::TryCommitAdvance() {
    // A refused advance returns before anything is touched, so the board items and the side
    // product queue stay as they were.
    if (!_travelerEvent.AdvanceStage()) return false;
    _travelerEvent.MarkArrival();
    if (_stashRecomputer) _stashRecomputer->MarkBoardCarriedOver();
    const auto items = _fieldState ? CollectCarryOverItems(_fieldState->cells()) : std::vector<CarryOverItem>{};
    // The primary category is looked up after AdvanceStage, so the ranking follows the key the
    // event reports once the stage has changed.
    const auto receiveOrder = OrderForReceive(items, PrimaryCategoryId(), SkinCategoryIds());
    // Queued side products are taken out here and must reach the push below, or they would be
    // lost.
    const auto sideProducts = _sideProductQueue ? _sideProductQueue->TakeAll() : std::vector<std::string>{};
    PushCarryOver(receiveOrder, sideProducts, [this](const std::string& id) { PushToPendingStack(id); });
    platform::Log::Info("[MiniMergeTravelerStageAdvancer] stage {} entered; {} item(s) carried over, {} queued side product(s) moved to the "
                        "pending stack.",
                        _travelerEvent.currentStage(), receiveOrder.size(), sideProducts.size());
    return true;
}

// TryCommitAdvance does not call this, so the caller decides when the reload follows a committed
// advance.
void Advancer::RequestReload() { _travelerEvent.RequestOverlayReload(); }

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
