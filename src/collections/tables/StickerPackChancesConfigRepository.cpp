/*
 * Collects the card rows of the chances table into one list per pack. kWeights ties each weight
 * column to its rarity, so a card gets one weight per table entry, in that order. The joined
 * configuration takes these lists by pack id and counts their rows as the pack's cards.
 */
#include "collections/tables/StickerPackChancesConfigRepository.h"

#include "collections/tables/StickerTableCells.h"

namespace Orchardy::Scripts::Collections {

namespace {

struct WeightColumn {
    const char* column;
    StickerRarityKey key;
};

// The order the weighted roll walks; no column weighs 1- or 2-star golden or holographic stickers.
constexpr WeightColumn kWeights[] = {
    {"s1Chance", {1, EStickerType::Basic}},       {"s2Chance", {2, EStickerType::Basic}},
    {"s3Chance", {3, EStickerType::Basic}},       {"s4Chance", {4, EStickerType::Basic}},
    {"s5Chance", {5, EStickerType::Basic}},       {"s3GoldenChance", {3, EStickerType::Golden}},
    {"s4GoldenChance", {4, EStickerType::Golden}}, {"s5GoldenChance", {5, EStickerType::Golden}},
};

} // namespace

void StickerPackChancesConfigRepository::OnLoaded(const std::string& fileData) {
    using namespace StickerTableCells;
    _packsChancesConfig.clear();
    InsertionOrderedMap<std::vector<PackChancesConfig>> packs;
    Data::TableRow::ForEachRow(fileData, [&packs](const nlohmann::json& row) {
        const std::string packId = Key(row, "packId");
        if (packId.empty()) return;
        PackChancesConfig card;
        card.cardNumber = Number(row, "cardNumber");
        for (const WeightColumn& weight : kWeights) {
            // A negative weight would make the roll's total lie about the others.
            card.chances.emplace_back(weight.key, NumberInRange(row, weight.column, 0, INT32_MAX, "a weight of 0 or more"));
        }
        // Inserted only when missing, since InsertOrAssign would replace the list gathered so far.
        // Rows for packs p1, p2, p1 give p1 two cards and p2 one, with p1 still first.
        if (packs.Find(packId) == nullptr) packs.InsertOrAssign(packId, {});
        packs.Find(packId)->push_back(std::move(card));
    });
    _packsChancesConfig = std::move(packs);
}

} // namespace Orchardy::Scripts::Collections
