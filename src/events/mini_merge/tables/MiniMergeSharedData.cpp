/*
 * Keeps the accepted records in vectors and finds them by id through maps from id to vector
 * position. The constructor builds the maps once from the stored vectors, and the look-ups share
 * one helper.
 */
#include "events/mini_merge/tables/MiniMergeSharedData.h"

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

namespace {

// emplace does not overwrite, so with a repeated id the first record wins. Positions are stored
// instead of pointers, so the maps stay right when the whole object is copied or moved.
template <class T, class Id>
std::map<std::string, size_t> IndexById(const std::vector<T>& records, Id id) {
    std::map<std::string, size_t> index;
    for (size_t i = 0; i < records.size(); ++i) index.emplace(id(records[i]), i);
    return index;
}

// The pointer refers into the vector, so it is valid only until the data object is destroyed or
// assigned anew.
template <class T>
const T* Find(const std::vector<T>& records, const std::map<std::string, size_t>& index, const std::string& id) {
    const auto found = index.find(id);
    return found == index.end() ? nullptr : &records[found->second];
}

} // namespace

const MiniMergeSharedData& MiniMergeSharedData::empty() {
    static const MiniMergeSharedData none;
    return none;
}

MiniMergeSharedData::MiniMergeSharedData(std::vector<MiniMergeSharedCategory> categories, std::vector<MiniMergeSharedItem> items,
                                         std::vector<MiniMergeGeneratorTuning> generators)
    : _categories(std::move(categories)), _items(std::move(items)), _generators(std::move(generators)) {
    // Indexed from the members, because the parameters have been moved from by now.
    _categoriesById = IndexById(_categories, [](const MiniMergeSharedCategory& c) { return c.categoryId; });
    _itemsById = IndexById(_items, [](const MiniMergeSharedItem& i) { return i.id; });
    _generatorsById = IndexById(_generators, [](const MiniMergeGeneratorTuning& g) { return g.id; });
}

const MiniMergeSharedItem* MiniMergeSharedData::TryGetItem(const std::string& itemId) const {
    return Find(_items, _itemsById, itemId);
}

const MiniMergeSharedCategory* MiniMergeSharedData::TryGetCategory(const std::string& categoryId) const {
    return Find(_categories, _categoriesById, categoryId);
}

const MiniMergeGeneratorTuning* MiniMergeSharedData::TryGetGeneratorTuning(const std::string& itemId) const {
    return Find(_generators, _generatorsById, itemId);
}

// Null when the item is unknown or when its category is.
const MiniMergeSharedCategory* MiniMergeSharedData::TryGetItemCategory(const std::string& itemId) const {
    const MiniMergeSharedItem* item = TryGetItem(itemId);
    return item ? TryGetCategory(item->categoryId) : nullptr;
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
