/*
 * Reads the packs table into a map by pack id, which the joined configuration walks to decide the
 * order of its packs.
 */
#include "collections/tables/StickerPackConfigRepository.h"

#include "collections/tables/StickerTableCells.h"

namespace Orchardy::Scripts::Collections {

void StickerPackConfigRepository::OnLoaded(const std::string& fileData) {
    using namespace StickerTableCells;
    _packs.clear();
    InsertionOrderedMap<PackBaseConfig> packs;
    Data::TableRow::ForEachRow(fileData, [&packs](const nlohmann::json& row) {
        PackBaseConfig pack;
        pack.packId = Key(row, "packId");
        if (pack.packId.empty()) return;
        pack.stars = Number(row, "stars");
        // Not checked here: the joined configuration compares it with the number of chance rows
        // and logs a difference.
        pack.cardsTotal = Number(row, "cardsTotal");
        pack.localisationKey = Data::TableRow::Text(row, "localizationKey");
        const std::string id = pack.packId;
        packs.InsertOrAssign(id, std::move(pack));
    });
    _packs = std::move(packs);
}

} // namespace Orchardy::Scripts::Collections
