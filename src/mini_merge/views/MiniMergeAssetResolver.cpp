/*
 * Builds a map from item id to sprite and answers picture queries from it. ResolveFrom walks the
 * config's categories and their items, and a faulty entry costs only itself, not the rest of its
 * chain. GetSprite reads the map first and turns to the auxiliary source for ids it lacks, so
 * before ResolveFrom has run that source is the only one that can answer.
 */
#include "mini_merge/views/MiniMergeAssetResolver.h"

#include "mini_merge/config/IMiniMergeAuxItemConfigSource.h"
#include "mini_merge/config/MiniMergeEventConfig.h"
#include "mini_merge/config/MiniMergeItemConfig.h"

#include "platform/core/Log.h"
#include "platform/render/SpriteAtlas.h"

namespace Orchardy::Scripts::MiniMerge {

MiniMergeAssetResolver::MiniMergeAssetResolver(std::shared_ptr<const IMiniMergeAuxItemConfigSource> auxItemConfigSource,
                                               const platform::render::ISpriteSource* sprites)
    : _auxItemConfigSource(std::move(auxItemConfigSource)), _spriteSource(sprites) {}

const platform::render::Sprite* MiniMergeAssetResolver::Lookup(const std::string& name) const {
    return _spriteSource && !name.empty() ? _spriteSource->FindSprite(name) : nullptr;
}

void MiniMergeAssetResolver::ResolveFrom(const MiniMergeEventConfig& config) {
    for (const auto& category : config.categories) {
        if (!category) {
            platform::Log::Error("MiniMergeAssetResolver: null category entry on config '{}' (deleted asset?) — skipped", config.name());
            continue;
        }
        for (const auto& item : category->items) {
            if (!item) {
                platform::Log::Error("MiniMergeAssetResolver: null item entry in category '{}' on config '{}' (deleted asset?) — skipped",
                                     category->id, config.name());
                continue;
            }
            if (item->descriptor.id.empty()) {
                platform::Log::Error("MiniMergeAssetResolver: item with empty descriptor in category '{}' on config '{}' (hand-created "
                                     "asset?) — skipped",
                                     category->id, config.name());
                continue;
            }
            const platform::render::Sprite* sprite = Lookup(item->sprite);
            if (!sprite) {
                platform::Log::Error("MiniMergeAssetResolver: item '{}' in category '{}' on config '{}' has no sprite — skipped",
                                     item->descriptor.id, category->id, config.name());
                continue;
            }
            // Stores a copy, so GetSprite's pointers for these ids point into the map. A repeated
            // id overwrites the earlier picture, and since nothing is cleared beforehand, a second
            // call adds to the first.
            _sprites[item->descriptor.id] = *sprite;
        }
    }
}

const platform::render::Sprite* MiniMergeAssetResolver::GetSprite(const std::string& itemId) const {
    if (const auto found = _sprites.find(itemId); found != _sprites.end()) return &found->second;
    const MiniMergeItemConfig* config = nullptr;
    // Here the pointer comes straight from the sprite source, not from the map. An auxiliary item
    // with an empty or unknown picture name gives null without a log line, just like an unknown
    // id.
    if (_auxItemConfigSource && _auxItemConfigSource->TryGetItemConfig(itemId, config) && config) return Lookup(config->sprite);
    return nullptr;
}

} // namespace Orchardy::Scripts::MiniMerge
