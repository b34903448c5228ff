/*
 * Judges a merge result against the stage's key and looks up its side products in a table the
 * watcher borrows by pointer. That table must outlive the watcher; a null one means no side
 * products.
 */
#include "events/mini_merge/traveler/MiniMergeTravelerMergeWatcher.h"

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

// An empty key id is stored as none, so no result can count as the key.
MiniMergeTravelerMergeWatcher::MiniMergeTravelerMergeWatcher(std::optional<std::string> keyItemId,
                                                             const std::vector<MiniMergeMergeProductRow>* mergeProducts)
    : _keyItemId(keyItemId && !keyItemId->empty() ? std::move(keyItemId) : std::nullopt), _mergeProducts(mergeProducts) {}

std::pair<bool, std::vector<std::string>> MiniMergeTravelerMergeWatcher::Evaluate(const std::string& resultItemId) const {
    if (resultItemId.empty()) return {false, {}};
    return {_keyItemId && *_keyItemId == resultItemId, FindSideProducts(resultItemId)};
}

std::vector<std::string> MiniMergeTravelerMergeWatcher::FindSideProducts(const std::string& resultItemId) const {
    if (!_mergeProducts) return {};
    // The first row with a matching mergedItemId wins; later duplicates are not read.
    for (const auto& row : *_mergeProducts)
        if (row.mergedItemId == resultItemId) return row.sideProducts;
    return {};
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
