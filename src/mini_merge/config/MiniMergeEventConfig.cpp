/*
 * Answers look-ups of items, descriptors and generator tunings from maps that are built once from
 * the skin's chains and tuning. The first look-up goes through caches(), which runs BuildCaches
 * and so also logs the content faults. The pointers handed out refer to objects the skin holds,
 * and the collect rule is worked out from the chains without the maps.
 */
#include "mini_merge/config/MiniMergeEventConfig.h"

#include "platform/core/Log.h"

namespace Orchardy::Scripts::MiniMerge {

using MergeField::ItemDescriptor;
using platform::Log;

MiniMergeEmptyAuxItemConfigSource& MiniMergeEmptyAuxItemConfigSource::instance() {
    static MiniMergeEmptyAuxItemConfigSource none;
    return none;
}

// The map reference returned by itemConfigs() dangles after this, so callers must fetch it again.
void MiniMergeEventConfig::InvalidateCaches() { _caches.reset(); }

const MiniMergeEventConfig::Caches& MiniMergeEventConfig::caches() const {
    if (!_caches) {
        // Filled in a local first, so an exception during the build leaves _caches empty and the
        // next look-up tries again.
        auto built = std::make_unique<Caches>();
        BuildCaches(*built);
        _caches = std::move(built);
    }
    return *_caches;
}

void MiniMergeEventConfig::BuildCaches(Caches& c) const {
    for (const auto& category : categories) {
        if (!category) {
            Log::Error("MiniMergeEventConfig '{}': null category entry in _categories (deleted asset?) — skipped", _name);
            continue;
        }
        const size_t count = category->items.size();
        for (size_t index = 0; index < count; ++index) {
            const auto& item = category->items[index];
            // Counted from 1 and including skipped entries: in [a, null, c] item c is at index 2
            // and is expected to have lvl 3.
            const size_t position = index + 1;
            if (!item) {
                Log::Error("MiniMergeEventConfig '{}': null item at index {} in category '{}' (deleted asset?) — skipped", _name,
                           index, category->id);
                continue;
            }
            const ItemDescriptor& d = item->descriptor;
            if (d.id.empty()) {
                Log::Error("MiniMergeEventConfig '{}': item at index {} in category '{}' has an empty descriptor (hand-created "
                           "asset?) — skipped",
                           _name, index, category->id);
                continue;
            }
            if (d.lvl != static_cast<int>(position))
                Log::Error("MiniMergeEventConfig '{}': item '{}' in category '{}' has lvl {} but sits at index {} (expected lvl {})",
                           _name, d.id, category->id, d.lvl, index, position);
            // Just the last entry should carry the flag: with count 3, isLvlMax at position 2 is
            // logged, and so is its lack at position 3.
            if (d.isLvlMax != (position == count))
                Log::Error("MiniMergeEventConfig '{}': item '{}' in category '{}' has isLvlMax={}, which mismatches its position {}/{}",
                           _name, d.id, category->id, d.isLvlMax ? "True" : "False", position, count);
            // Assignment lets a later duplicate id or (category, level) pair replace the earlier
            // one. The level key uses the descriptor's own categoryId and lvl, even when these
            // differ from its place in the chain.
            c.byId[d.id] = item;
            c.byLevel[{d.categoryId, d.lvl}] = item;
        }
    }
    // These are raw pointers into the tuning vector: adding or removing generators can move its
    // elements, so InvalidateCaches() must run before the next look-up.
    for (const auto& generator : tuning.generators) c.generators[generator.id] = &generator;
}

const std::map<std::string, std::shared_ptr<MiniMergeItemConfig>>& MiniMergeEventConfig::itemConfigs() const {
    return caches().byId;
}

const MiniMergeItemConfig* MiniMergeEventConfig::TryGetItemConfig(const std::string& itemId) const {
    const auto& byId = caches().byId;
    const auto found = byId.find(itemId);
    return found == byId.end() ? nullptr : found->second.get();
}

const MiniMergeItemConfig* MiniMergeEventConfig::TryGetItemConfig(const std::string& categoryId, int lvl) const {
    const auto& byLevel = caches().byLevel;
    const auto found = byLevel.find({categoryId, lvl});
    return found == byLevel.end() ? nullptr : found->second.get();
}

const ItemDescriptor* MiniMergeEventConfig::TryGetDescriptor(const std::string& itemId) const {
    const MiniMergeItemConfig* config = TryGetItemConfig(itemId);
    return config ? &config->descriptor : nullptr;
}

const ItemDescriptor* MiniMergeEventConfig::TryGetDescriptor(const std::string& categoryId, int lvl) const {
    const MiniMergeItemConfig* config = TryGetItemConfig(categoryId, lvl);
    return config ? &config->descriptor : nullptr;
}

const MiniMergeGeneratorTuning* MiniMergeEventConfig::TryGetGeneratorTuning(const std::string& itemId) const {
    const auto& generators = caches().generators;
    const auto found = generators.find(itemId);
    return found == generators.end() ? nullptr : found->second;
}

// Reads the chains directly, so an edit to them shows at once. With 5 points per collect and 4
// items, collectible level 4 gives true with (4, 5), while level 5 gives false with (0, 0).
bool MiniMergeEventConfig::TryGetCollectRule(const std::string& categoryId, int& collectibleLevel, int& pointsPerCollect) const {
    collectibleLevel = 0;
    pointsPerCollect = 0;
    for (const auto& category : categories) {
        if (!category || category->id != categoryId) continue;
        const int level = category->ResolveCollectibleLevel();
        if (category->pointsPerCollect <= 0 || category->items.empty() || level > static_cast<int>(category->items.size()))
            return false;
        collectibleLevel = level;
        pointsPerCollect = category->pointsPerCollect;
        return true;
    }
    return false;
}

// Auxiliary-source form of the pointer look-up. The out pointer is written on failure too, so no
// old value is left in it.
bool MiniMergeEventConfig::TryGetItemConfig(const std::string& itemId, const MiniMergeItemConfig*& itemConfig) const {
    itemConfig = TryGetItemConfig(itemId);
    return itemConfig != nullptr;
}

bool MiniMergeEventConfig::TryGetItemConfig(const std::string& categoryId, int lvl, const MiniMergeItemConfig*& itemConfig) const {
    itemConfig = TryGetItemConfig(categoryId, lvl);
    return itemConfig != nullptr;
}

bool MiniMergeEventConfig::TryGetGeneratorTuning(const std::string& itemId, const MiniMergeGeneratorTuning*& result) const {
    result = TryGetGeneratorTuning(itemId);
    return result != nullptr;
}

} // namespace Orchardy::Scripts::MiniMerge
