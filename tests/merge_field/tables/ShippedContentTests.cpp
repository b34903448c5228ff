/*
 * Loads the shipped tables through three repositories and checks them against one another and
 * against the icon files on disk. SetUp derives two figures per category from the item
 * descriptors, the highest level and the number of entries, and the chain tests compare these
 * figures. The generator and layout tests then look up their item ids in the same descriptor
 * table, so an id that is renamed in one table alone fails here.
 */
#include "data/static_data/ResourcesFileProvider.h"
#include "merge_field/GeneratorConfigsRepository.h"
#include "merge_field/ItemDescriptorsRepository.h"
#include "merge_field/MergeFieldConfigRepository.h"
#include "platform/core/Random.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace {

using namespace Orchardy::Scripts;
using namespace Orchardy::Scripts::MergeField;

// The field content the game ships: chains, their generators, the layout and
// the icons, checked together so an edit of one table cannot strand another.
class ShippedContentTest : public testing::Test {
protected:
    // Builds a new provider on each call, so the three repositories below own one each and share
    // nothing.
    static std::unique_ptr<Data::ResourcesFileProvider> Files() {
        return std::make_unique<Data::ResourcesFileProvider>(testsupport::SourceDir() / "Orchardy" / "Resources");
    }
    void SetUp() override {
        items.Load("itemDescriptors");
        generators.Load("generatorConfigs");
        layout.Load("mergeFieldConfig");
        // A category seen for the first time starts at 0 in both maps. Levels 1, 2 and 4 would
        // give a length of 4 but a size of 3, and that difference is how a gap is found.
        for (const auto& [id, descriptor] : items.descriptors()) {
            chainLength[descriptor.categoryId] = std::max(chainLength[descriptor.categoryId], descriptor.lvl);
            ++chainSize[descriptor.categoryId];
        }
    }
    ItemDescriptorsRepository items{Files()};
    GeneratorConfigsRepository generators{Files()};
    MergeFieldConfigRepository layout{Files()};
    std::map<std::string, int> chainLength;
    std::map<std::string, int> chainSize;
};

TEST_F(ShippedContentTest, ItemIdsAreTheCategoryAndLevelAndChainsRunFromOneWithoutGaps) {
    for (const auto& [id, descriptor] : items.descriptors()) {
        EXPECT_EQ(id, descriptor.categoryId + std::to_string(descriptor.lvl));
        // The flag must be set on the top level of a chain and on no other.
        EXPECT_EQ(descriptor.isLvlMax, descriptor.lvl == chainLength[descriptor.categoryId]) << id;
    }
    for (const auto& [category, length] : chainLength) EXPECT_EQ(chainSize[category], length) << category;
}

TEST_F(ShippedContentTest, SixLongChainsEachWithAGeneratorAndTheItemsTheGameNames) {
    int longChains = 0;
    for (const auto& [category, length] : chainLength) {
        // The first level stands for the whole chain when its type is read, so generator and
        // currency categories drop out here.
        const auto& first = items[category + "1"];
        // The familiar quest's chains come from its own stage generators, not the field's.
        if (first.type != EItemType::Item || category == "DustItem" || category.rfind("Quest", 0) == 0) continue;
        EXPECT_GE(length, 8) << category;
        EXPECT_LE(length, 12) << category;
        EXPECT_FALSE(generators.GetPermanentSourcesOfCategory(category).empty()) << category << " has no generator";
        ++longChains;
    }
    // A lower bound, so adding another long chain to the tables does not break the test.
    EXPECT_GE(longChains, 6);
    for (const char* id : {"PlantGenerator4", "StoneGenerator5", "CoinCurrency1", "CoinCurrency2", "GemCurrency1",
                           "EnergyCurrency1", "ClonerBooster1", "SplitterBooster1", "BrewSkipperBooster1", "DustItem1"}) {
        EXPECT_EQ(items.descriptors().count(id), 1u) << id;
    }
    // Counts generators, currencies and quest chains too, since the filter above does not apply
    // here. If the longest of them has 12 levels, dust must reach level 12.
    int longest = 0;
    for (const auto& [category, length] : chainLength) {
        if (category != "DustItem") longest = std::max(longest, length);
    }
    EXPECT_GE(chainLength["DustItem"], longest) << "every item level can be ground to dust of its level";
}

TEST_F(ShippedContentTest, EveryGeneratorMakesKnownItemsWithChancesOfAHundredAndLuckStaysRare) {
    for (const auto& [id, config] : generators.generatorConfigs()) {
        float sum = 0;
        for (const ItemVariant& variant : config.productVariants) {
            // A variant without an id is left out of the sum, so the named ones alone must add up
            // to 100, such as 60 and 40.
            if (variant.id.empty()) continue;
            sum += variant.chance;
            EXPECT_EQ(items.descriptors().count(variant.id), 1u) << id << " makes " << variant.id;
        }
        EXPECT_FLOAT_EQ(sum, 100.f) << id;
        EXPECT_LE(config.luckyChance1 + config.luckyChance2, 10.f) << id;
        EXPECT_GT(config.charges, 0) << id;
    }
    // A first-level planter only ever makes the first plant, seeded or not.
    const GeneratorConfig& planter = *generators.Find("PlantGenerator1");
    // The fixed seed makes the hundred draws the same on every run.
    platform::Random random(7);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(planter.GetRandomProductVariantId(random), "PlantItem1");
}

TEST_F(ShippedContentTest, TheLayoutStartsOpenAroundItsGeneratorsWithAtMostThreePotsAndLockedSectors) {
    int special = 0;
    int openGenerators = 0;
    std::map<int, int> sectors;
    for (const auto& [offset, cell] : layout.cells()) {
        if (cell.state == ECellState::Special) ++special;
        // Keyed by the level, so the map's size counts distinct sectors: cells with levels 2, 2, 3
        // and 4 make three. Empty cells count as well, because the check for an item comes after.
        if (cell.lvlBlock > 1) ++sectors[cell.lvlBlock];
        if (cell.itemId.empty()) continue;
        // Stops the test at an unknown id, before the next line looks up its type.
        ASSERT_EQ(items.descriptors().count(cell.itemId), 1u) << cell.itemId;
        if (cell.state == ECellState::Open && items[cell.itemId].type == EItemType::Generator) ++openGenerators;
    }
    // An exact count: two special cells fail just as four do.
    EXPECT_EQ(special, 3);
    EXPECT_GE(openGenerators, 2);
    EXPECT_GE(sectors.size(), 3u) << "the field grows over the first player levels";
}

TEST_F(ShippedContentTest, EveryItemHasItsIcon) {
    const auto folder = testsupport::SourceDir() / "assets" / "items";
    for (const auto& [id, descriptor] : items.descriptors()) {
        EXPECT_TRUE(std::filesystem::exists(folder / (id + ".svg"))) << id;
    }
}

} // namespace
