/*
 * Reads the stickers table into a map by sticker id, row by row, through a local map that becomes
 * the stored one after the last row.
 */
#include "collections/tables/StickerCollectionStickerConfigRepository.h"

#include "collections/tables/StickerTableCells.h"

namespace Orchardy::Scripts::Collections {

void StickerCollectionStickerConfigRepository::OnLoaded(const std::string& fileData) {
    using namespace StickerTableCells;
    // Emptied first, so an exception during reading leaves no stickers instead of those of an
    // earlier load.
    _stickers.clear();
    InsertionOrderedMap<StickerConfig> stickers;
    Data::TableRow::ForEachRow(fileData, [&stickers](const nlohmann::json& row) {
        StickerConfig sticker;
        sticker.stickerId = Key(row, "fullId");
        if (sticker.stickerId.empty()) return;
        sticker.setId = Data::TableRow::Text(row, "setId");
        sticker.rarity.stars = Number(row, "stars");
        // The range check comes before the cast, so the enum holds only declared values.
        sticker.rarity.type = static_cast<EStickerType>(NumberInRange(row, "type", 0, 3, "a sticker type"));
        sticker.localisationKey = Data::TableRow::Text(row, "localizationKey");
        const std::string id = sticker.stickerId;
        stickers.InsertOrAssign(id, std::move(sticker));
    });
    _stickers = std::move(stickers);
}

} // namespace Orchardy::Scripts::Collections
