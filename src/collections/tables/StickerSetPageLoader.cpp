/*
 * Hands out album pages by set id, from the cache while the page lives and otherwise through the
 * load function. TryGetPage looks at the cache first, then at the set's page reference, and stores
 * only a page that did load. On false the caller's page is null.
 */
#include "collections/tables/StickerSetPageLoader.h"

#include "platform/core/Log.h"
#include "platform/scene/Node.h"

#include <exception>
#include <utility>

namespace Orchardy::Scripts::Collections {

StickerSetPageLoader::StickerSetPageLoader(std::map<std::string, StickerSetAssetConfig> sets, Load load)
    : _sets(std::move(sets)), _load(std::move(load)) {
    if (!_load)
        _load = [](const std::string& setId, const std::string&) -> platform::scene::Node* {
            platform::Log::Error("[Stickers] set page not on device: {} (content is off)", setId);
            return nullptr;
        };
}

bool StickerSetPageLoader::TryGetPage(const std::string& setId, platform::scene::Node*& page) {
    page = nullptr;
    if (const auto cached = _pages.find(setId); cached != _pages.end()) {
        // The reference reads null once its page is gone. The dead entry has to be erased, because
        // the later emplace would not overwrite it and each call would load again.
        if ((page = cached->second.get())) return true;
        _pages.erase(cached);
    }
    const auto entry = _sets.find(setId);
    if (entry == _sets.end() || entry->second.setPage.empty()) {
        platform::Log::Error("[Stickers] no page reference for set {}", setId);
        return false;
    }
    platform::scene::Node* loaded = nullptr;
    try {
        loaded = _load(setId, entry->second.setPage);
    } catch (const std::exception& e) {
        platform::Log::Error("[Stickers] set page failed to load: {} ({})", setId, e.what());
        loaded = nullptr;
    }
    if (!loaded) return false;
    _pages.emplace(setId, loaded);
    page = loaded;
    return true;
}

} // namespace Orchardy::Scripts::Collections
