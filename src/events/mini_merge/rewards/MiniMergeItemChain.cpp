/*
 * Looks board items up in two sources and builds chains from them. Both TryGetItemConfig forms
 * take the first usable hit; OfCategory repeats that level by level, and OfItem finds an item's
 * category and hands over to OfCategory. The pointers returned are not owned here, and a failed
 * search gives null or an empty list.
 */
#include "events/mini_merge/rewards/MiniMergeItemChain.h"

#include "mini_merge/config/IMiniMergeAuxItemConfigSource.h"
#include "mini_merge/config/MiniMergeItemConfig.h"

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

bool MiniMergeItemChain::IsUsable(const Item* itemConfig) { return itemConfig && !itemConfig->descriptor.id.empty(); }

const MiniMergeItemChain::Item* MiniMergeItemChain::TryGetItemConfig(const Source* skin, const Source* aux,
                                                                     const std::string& categoryId, int lvl) {
    for (const Source* source : {skin, aux}) {
        const Item* found = nullptr;
        // A skin hit without an id does not end the search: the shared source is still asked.
        if (source && source->TryGetItemConfig(categoryId, lvl, found) && IsUsable(found)) return found;
    }
    return nullptr;
}

const MiniMergeItemChain::Item* MiniMergeItemChain::TryGetItemConfig(const Source* skin, const Source* aux, const std::string& itemId) {
    for (const Source* source : {skin, aux}) {
        const Item* found = nullptr;
        if (source && source->TryGetItemConfig(itemId, found) && IsUsable(found)) return found;
    }
    return nullptr;
}

std::vector<const MiniMergeItemChain::Item*> MiniMergeItemChain::OfCategory(const Source* skin, const Source* aux,
                                                                            const std::string& categoryId) {
    std::vector<const Item*> chain;
    if (categoryId.empty()) return chain;
    for (int lvl = 1; lvl <= _MAX_CHAIN_LENGTH; ++lvl) {
        const Item* item = TryGetItemConfig(skin, aux, categoryId, lvl);
        // Each level picks its source on its own, so levels 1 and 2 from the skin and 3 from the
        // shared source make one chain of three. A gap ends it: levels 1, 2 and 4 give two items.
        if (!item) break;
        chain.push_back(item);
    }
    return chain;
}

std::vector<const MiniMergeItemChain::Item*> MiniMergeItemChain::OfItem(const Source* skin, const Source* aux, const std::string& itemId) {
    if (itemId.empty()) return {};
    const Item* item = TryGetItemConfig(skin, aux, itemId);
    if (!item) return {};
    // The walk starts at level 1, whatever the level of the item asked for.
    return OfCategory(skin, aux, item->descriptor.categoryId);
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
