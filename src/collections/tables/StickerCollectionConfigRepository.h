#pragma once
#include "collections/tables/InsertionOrderedMap.h"
#include "collections/tables/StickerCollectionAssetsConfig.h"
#include "collections/tables/StickerRecords.h"
#include "collections/tables/StickerSetPageLoader.h"

#include <optional>

namespace Orchardy::Scripts::Collections {

class StickerCollectionStickerConfigRepository;
class StickerCollectionSetsConfigRepository;
class StickerCollectionAssetsConfigRepository;
class StickerPackConfigRepository;
class StickerPackChancesConfigRepository;

// The sticker collection's configuration joined from its four tables and its
// asset once they are loaded; read-only afterwards. It keeps its own copies,
// so the table repositories need not outlive it. A pack whose declared card
// count differs from its chance rows is logged and yields as many cards as it
// has rows; one the chances table never names is left out.
class StickerCollectionConfigRepository {
public:
    StickerCollectionConfigRepository(const StickerCollectionStickerConfigRepository& stickers,
                                      const StickerCollectionSetsConfigRepository& sets,
                                      const StickerCollectionAssetsConfigRepository& assets,
                                      const StickerPackConfigRepository& packs,
                                      const StickerPackChancesConfigRepository& packChances,
                                      StickerSetPageLoader::Load loadPage = {});

    const InsertionOrderedMap<StickerConfig>& stickersConfig() const { return _stickersConfig; }
    const InsertionOrderedMap<StickerSetConfig>& setsConfigs() const { return _setsConfigs; }
    const InsertionOrderedMap<PackConfig>& packsConfig() const { return _packsConfig; }
    const std::optional<StickerCollectionAssetsConfig>& assetsConfig() const { return _assetsConfig; }
    // The album pages, over the asset's sets (none without the asset).
    StickerSetPageLoader& setPages() const { return _setPages; }

private:
    InsertionOrderedMap<StickerConfig> _stickersConfig;
    InsertionOrderedMap<StickerSetConfig> _setsConfigs;
    InsertionOrderedMap<PackConfig> _packsConfig;
    std::optional<StickerCollectionAssetsConfig> _assetsConfig;
    // Caches pages as they load behind the read-only configuration.
    mutable StickerSetPageLoader _setPages;
};

} // namespace Orchardy::Scripts::Collections
