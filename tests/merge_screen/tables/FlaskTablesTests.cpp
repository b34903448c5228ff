/*
 * Checks the two flask tables by loading short inline JSON through the test fixture and comparing
 * the parsed rows or the exact error text. The parameterised suite runs one load per bad table and
 * picks the repository from a flag in the case. A separate test calls Load directly to see what a
 * repository holds after a failure. The last test reads the tables from the resource folder and
 * joins them by category and item id, so a change in one table can fail it through another.
 */
#include "data/static_data/ItemConfigsDataRepository.h"
#include "data/static_data/ResourcesFileProvider.h"
#include "merge_field/ItemDescriptorsRepository.h"
#include "merge_screen/tools/tables/FlaskConfigRepository.h"
#include "merge_screen/tools/tables/FlaskLootWhitelistRepository.h"
#include "support/TableFixture.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using Orchardy::Scripts::MergeScreen::Tools::FlaskConfigRepository;
using Orchardy::Scripts::MergeScreen::Tools::FlaskLootWhitelistRepository;
using Orchardy::Scripts::MergeScreen::Tools::FlaskTierConfig;
using testing::ElementsAre;
using testing::Pair;

// A row whose tier is blank is skipped whole, even though its cost and profit are good numbers.
// The other rows show that number cells may carry spaces (" 110 " reads as 110), that an empty
// bonus cell is dropped without leaving a gap (bread, empty, flower gives bread, flower), and that
// bonus columns may be absent.
TEST(FlaskConfigTable, BlankTiersAreLeftOutAndBonusCellsKeepColumnOrder) {
    const auto repository = testsupport::LoadTable<FlaskConfigRepository>(R"([
        {"tier":"1","fillingCost":"40","profit":"120","bonus1":"bread","bonus2":"","bonus3":"flower"},
        {"tier":"  ","fillingCost":"70","profit":"130","bonus1":"oven"},
        {"tier":"2","fillingCost":" 110 ","profit":"135","bonus2":"flower"}
    ])");
    EXPECT_THAT(repository->flaskTierConfigs(),
                ElementsAre(FlaskTierConfig{"1", 40, 120, {"bread", "flower"}}, FlaskTierConfig{"2", 110, 135, {"flower"}}));
}

// The first row proves that bonusMaxLvl is left unread while the bonus category is blank: "not
// read" would otherwise fail as a number. "bread" appears in two rows but comes out once.
TEST(FlaskLootWhitelistTable, LootAndBonusPartsAreIndependentAndRepeatsCollapse) {
    const auto repository = testsupport::LoadTable<FlaskLootWhitelistRepository>(R"([
        {"whitelistedCategory":"bread","whitelistedBonusCategory":"","bonusMaxLvl":"not read"},
        {"whitelistedCategory":"","whitelistedBonusCategory":"hourglass","bonusMaxLvl":"2"},
        {"whitelistedCategory":"bread","whitelistedBonusCategory":"flower","bonusMaxLvl":"3"}
    ])");
    EXPECT_THAT(repository->categories(), ElementsAre("bread"));
    // ElementsAre checks iteration order, so flower must come before hourglass although its row
    // comes later. The bonus categories are therefore ordered by key, not by row.
    EXPECT_THAT(repository->bonusCategories(), ElementsAre(Pair("flower", 3), Pair("hourglass", 2)));
}

struct BadTable {
    // Becomes the last part of the test's name, so it must be unique in the list and hold just
    // letters, digits and underscores.
    const char* name;
    // True loads the text as the loot whitelist, false as the flask config.
    bool whitelist;
    const char* text;
    const char* message;
};

class FlaskTablesRejected : public testing::TestWithParam<BadTable> {};

TEST_P(FlaskTablesRejected, NamingTheTableAndTheRow) {
    const BadTable& bad = GetParam();
    const std::string error = bad.whitelist ? testsupport::TableLoadError<FlaskLootWhitelistRepository>(bad.text)
                                            : testsupport::TableLoadError<FlaskConfigRepository>(bad.text);
    // The fixture loads every table under the name "table".
    EXPECT_EQ(error, bad.message);
}

// Rows are counted from 1 and each row counts, including one that has no bonus part: in BonusTwice
// the second "bread" is reported as row 3. A repeated bonus category is an error, unlike a
// repeated loot category, which collapses. "4O" ends in a letter, so a number followed by other
// characters is refused rather than read as 4.
INSTANTIATE_TEST_SUITE_P(
    Rows, FlaskTablesRejected,
    testing::Values(
        BadTable{"CostNotANumber", false, R"([{"tier":"1","fillingCost":"40","profit":"1"},{"tier":"2","fillingCost":"4O","profit":"1"}])",
                 "table: row 2: column 'fillingCost': '4O' is not a whole number"},
        BadTable{"ProfitMissing", false, R"([{"tier":"1","fillingCost":"40"}])", "table: row 1: column 'profit' is missing"},
        BadTable{"ProfitDecimal", false, R"([{"tier":"1","fillingCost":"40","profit":"12.5"}])",
                 "table: row 1: column 'profit': '12.5' is not a whole number"},
        BadTable{"NotAnArray", false, R"({"tier":"1"})", "table: the table is not a JSON array of rows"},
        BadTable{"BonusTwice", true,
                 R"([{"whitelistedBonusCategory":"bread","bonusMaxLvl":"3"},{"whitelistedCategory":"x"},{"whitelistedBonusCategory":"bread","bonusMaxLvl":"4"}])",
                 "table: row 3: bonus category 'bread' is listed twice"},
        BadTable{"BonusLevelNotANumber", true, R"([{"whitelistedBonusCategory":"bread","bonusMaxLvl":"max"}])",
                 "table: row 1: column 'bonusMaxLvl': 'max' is not a whole number"},
        BadTable{"BonusLevelMissing", true, R"([{"whitelistedBonusCategory":"bread"}])",
                 "table: row 1: column 'bonusMaxLvl' is missing"}),
    [](const testing::TestParamInfo<BadTable>& info) { return info.param.name; });

// The first row is valid and the second is not, so a loader that stored rows as it parsed them
// would leave one tier behind.
TEST(FlaskTables, AFailedLoadKeepsTheRepositoryUnloadedAndEmpty) {
    using Orchardy::Scripts::Data::RealtimeFileProvider;
    auto files = std::make_shared<RealtimeFileProvider::Files>(RealtimeFileProvider::Files{
        {"flaskConfig", R"([{"tier":"1","fillingCost":"40","profit":"120"},{"tier":"2","fillingCost":"x","profit":"1"}])"}});
    FlaskConfigRepository repository(std::make_unique<RealtimeFileProvider>(files));
    EXPECT_THROW(repository.Load("flaskConfig"), std::exception);
    EXPECT_FALSE(repository.isLoaded());
    EXPECT_TRUE(repository.flaskTierConfigs().empty()) << "no half table from the rows before the bad one";
}

} // namespace

// The tables the game ships hold what the flask reads: three stages of rising
// cost, loot items that wear the budget down, and three bonus categories with cards.
TEST(ShippedFlaskTables, HoldWhatTheFlaskNeeds) {
    using namespace Orchardy::Scripts;
    // A repository takes ownership of its provider through a unique_ptr, so the lambda makes a new
    // one for each of the four.
    auto files = [] { return std::make_unique<Data::ResourcesFileProvider>(testsupport::SourceDir() / "Orchardy" / "Resources"); };
    FlaskConfigRepository tiers{files()};
    FlaskLootWhitelistRepository whitelist{files()};
    MergeField::ItemDescriptorsRepository items{files()};
    Data::ItemConfigsDataRepository configs{files()};
    tiers.Load("flaskConfig");
    whitelist.Load("flaskLootWhitelist");
    items.Load("itemDescriptors");
    configs.Load("itemConfigs");

    // An assertion rather than an expectation, because the loop below indexes the first three
    // tiers.
    ASSERT_GE(tiers.flaskTierConfigs().size(), 3u);
    // Starting from 0 makes the first cost positive too. The comparison is strict: costs of 40,
    // 40, 90 would fail at stage 2.
    int previous = 0;
    for (size_t k = 0; k < 3; ++k) {
        const auto& tier = tiers.flaskTierConfigs()[k];
        EXPECT_GT(tier.fillingCost, previous) << "stage " << k + 1;
        EXPECT_GT(tier.profitPercentage, 0) << "stage " << k + 1;
        previous = tier.fillingCost;
    }
    for (const auto& category : whitelist.categories()) {
        int lootItems = 0;
        for (const auto& [id, descriptor] : items.descriptors()) {
            // Items below level 3 are passed over, so a whitelisted category needs at least one
            // item of level 3 or higher, and each such item needs a positive valuability.
            if (descriptor.categoryId != category || descriptor.lvl < 3) continue;
            ++lootItems;
            EXPECT_GT(configs[id].valuability, 0) << id;
        }
        EXPECT_GT(lootItems, 0) << category;
    }
    EXPECT_GE(whitelist.bonusCategories().size(), 3u);
    for (const auto& [category, maxLevel] : whitelist.bonusCategories()) {
        int cards = 0;
        // The condition adds 1 for a match and 0 otherwise. With a maximum level of 2, items of
        // levels 1 and 2 in the category are counted and level 3 is not.
        for (const auto& [id, descriptor] : items.descriptors()) cards += descriptor.categoryId == category && descriptor.lvl <= maxLevel;
        EXPECT_GT(cards, 0) << category;
    }
}
