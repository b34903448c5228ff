/*
 * Builds the joined configuration once, in the constructor. Stickers, sets and the asset are
 * copied as they stand, while each pack is put together from its base row and the chance rows
 * filed under the same id. The copies do not follow a later load of the tables.
 */
#include "collections/tables/StickerCollectionConfigRepository.h"

#include "collections/tables/StickerCollectionAssetsConfigRepository.h"
#include "collections/tables/StickerCollectionSetsConfigRepository.h"
#include "collections/tables/StickerCollectionStickerConfigRepository.h"
#include "collections/tables/StickerPackChancesConfigRepository.h"
#include "collections/tables/StickerPackConfigRepository.h"
#include "platform/core/Log.h"

namespace Orchardy::Scripts::Collections {

// The page loader is built from _assetsConfig, so that member must stay declared ahead of
// _setPages: members are initialised in declaration order.
StickerCollectionConfigRepository::StickerCollectionConfigRepository(
    const StickerCollectionStickerConfigRepository& stickers, const StickerCollectionSetsConfigRepository& sets,
    const StickerCollectionAssetsConfigRepository& assets, const StickerPackConfigRepository& packs,
    const StickerPackChancesConfigRepository& packChances, StickerSetPageLoader::Load loadPage)
    : _stickersConfig(stickers.stickers()), _setsConfigs(sets.sets()), _assetsConfig(assets.assetsConfig()),
      _setPages(_assetsConfig ? _assetsConfig->sets : std::map<std::string, StickerSetAssetConfig>{}, std::move(loadPage)) {
    for (const auto& [packId, base] : packs.packs()) {
        PackConfig pack{base.packId, base.stars, base.cardsTotal, base.localisationKey, {}};
        if (const auto* cards = packChances.packsChancesConfig().Find(packId)) pack.chancesPerCard = *cards;
        const size_t cardCount = pack.chancesPerCard.size();
        // A mismatch is only logged: 5 declared cards with 4 chance rows keep the pack, with
        // cardsTotal still 5 and four cards to draw.
        if (static_cast<size_t>(pack.cardsTotal) != cardCount || pack.cardsTotal < 0)
            platform::Log::Error("Config validation error. Pack {} expect {} cards, but has {} card chances", packId,
                                 pack.cardsTotal, cardCount);
        // A pack without a single card cannot be opened; it is left out, so
        // granting it is reported as an unknown pack.
        if (cardCount == 0) continue;
        _packsConfig.InsertOrAssign(packId, std::move(pack));
    }
}

} // namespace Orchardy::Scripts::Collections
