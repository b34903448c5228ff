/*
 * Checks how four table repositories turn JSON rows, whose values are all strings, into typed
 * records, and which rows they refuse. Every test writes its rows inline and loads them through
 * the fixture: LoadTable hands back a filled repository, TableLoadError the text of the failure.
 * Where a table only warns, the test reads the shared recent log, so it has to clear that log
 * before loading. Two tests also switch the numeric locale, which belongs to the whole process,
 * and put it back once the load is done.
 */
#include "support/TableFixture.h"
#include "data/static_data/RealtimeFileProvider.h"
#include "merge_field/BoosterConfigsRepository.h"
#include "merge_field/GeneratorConfigsRepository.h"
#include "merge_field/ItemDescriptorsRepository.h"
#include "merge_field/MergeFieldConfigRepository.h"
#include "platform/core/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>

namespace {

using namespace Orchardy::Scripts::MergeField;
using Orchardy::Scripts::Data::RealtimeFileProvider;
using testing::HasSubstr;

// Looks for the text inside any recent line, whoever wrote it. Lines left by an earlier test would
// match too, so call ClearRecent before the load being checked.
bool LoggedLine(const std::string& part) {
    const auto lines = platform::Log::RecentLines();
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

// Supplies the four numeric columns so that a test spells out only what it is about. The extra
// text is pasted before the closing brace, so it must be empty or start with a comma. The id is
// fixed, so two such rows in one table collide, which the repeated-id case relies on.
std::string GeneratorRow(const std::string& extra) {
    return R"({"generatorId":"oven_1","cooldownSec":"60","charges":"5","energyCostPerCharge":"1","skipCost":"3")" + extra + "}";
}

TEST(MergeFieldConfigRepositoryTest, ReadsCellStatesBlockersAndFlags) {
    auto repository = testsupport::LoadTable<MergeFieldConfigRepository>(R"([
        {"column":"0","row":"0","cellState":"Blocked_3","itemId":"","sectorNum":"2","lvlBlock":"4","isAnchor":"FALSE"},
        {"column":"1","row":"0","cellState":"Open","itemId":"oven_1","isAnchor":"TRUE"},
        {"column":"2","row":"0","cellState":"Special"}
    ])");
    const auto& cells = repository->cells();
    // Cells are keyed by column first, then row. The one text "Blocked_3" fills two fields: the
    // state and, from the part after the underscore, the blocker number 3.
    const CellStaticData& blocked = cells.at({0, 0});
    EXPECT_EQ(blocked.state, ECellState::Blocked);
    EXPECT_EQ(blocked.blockerId, 3);
    EXPECT_EQ(blocked.sectorNum, 2);
    EXPECT_EQ(blocked.lvlBlock, 4);
    const CellStaticData& open = cells.at({1, 0});
    EXPECT_EQ(open.state, ECellState::Open);
    // A state written without a number still gets a blocker number, and it is 1, not 0.
    EXPECT_EQ(open.blockerId, 1);
    EXPECT_EQ(open.itemId, "oven_1");
    EXPECT_TRUE(open.isAnchor);
    EXPECT_EQ(cells.at({2, 0}).state, ECellState::Special);
}

TEST(MergeFieldConfigRepositoryTest, RejectsUnknownStatesBadBlockersAndRepeatedCells) {
    struct Case {
        const char* name;
        const char* text;
        const char* message;
    };
    // State names are matched with their case, so "open" is refused rather than read as Open. The
    // number after "Blocked_" is required: "Blocked_x" fails on the 'x' alone, and a bare
    // "Blocked" has its own message.
    const Case cases[] = {
        {"lower-case state", R"([{"column":"0","row":"0","cellState":"open"}])", "'open' is not a cell state"},
        {"blocker not a number", R"([{"column":"0","row":"0","cellState":"Blocked_x"}])", "'x' is not a whole number"},
        {"blocker missing", R"([{"column":"0","row":"0","cellState":"Blocked"}])", "lacks its blocker number"},
        {"repeated cell", R"([{"column":"1","row":"2","cellState":"Open"},{"column":"1","row":"2","cellState":"Open"}])",
         "row 2: cell (1, 2) is repeated"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THAT(testsupport::TableLoadError<MergeFieldConfigRepository>(c.text), HasSubstr(c.message));
    }
}

TEST(GeneratorConfigsRepositoryTest, ReadsVariantsFromTheFrontAndPercentChancesWithInvariantRules) {
    // A locale with a decimal comma (where the machine has one) must not change how "2.5%" reads.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    // If this locale is not installed, setlocale returns null and changes nothing, so the test
    // still runs, but under the previous locale.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    auto repository = testsupport::LoadTable<GeneratorConfigsRepository>(
        "[" + GeneratorRow(R"(,"luckyChance1":" 2.5% ","luckyChance2":"0.5%%","itemId1":"bread_1","itemChance1":"70",)"
                           R"("itemId2":" ","itemChance2":"20","itemId3":"bread_2","itemChance3":"","isShowAsSource":"TRUE",)"
                           R"("permanentSourceOf1":"bread","permanentSourceOf2":"cake","selectionMode":"playerpick","kind":"CHEST")") +
        "," + R"({"generatorId":"  "})" + "]");
    // Restored before the first ASSERT: a failing ASSERT leaves the test at once, and the comma
    // locale would then stay on for the tests after it.
    std::setlocale(LC_NUMERIC, previous.c_str());

    // The second row has a blank id and none of the required numbers. It is skipped whole instead
    // of being refused for the missing columns.
    ASSERT_EQ(repository->generatorConfigs().size(), 1u);
    const GeneratorConfig& config = *repository->Find("oven_1");
    EXPECT_EQ(config.cooldownSec, 60);
    EXPECT_EQ(config.charges, 5);
    // Spaces around the value and trailing percent signs, even two, are dropped. The result stays
    // in percent: "2.5%" becomes 2.5, not 0.025.
    EXPECT_FLOAT_EQ(config.luckyChance1, 2.5f);
    EXPECT_FLOAT_EQ(config.luckyChance2, 0.5f);
    // Variants are packed towards slot 0. Column 2 has a blank id, so its chance of 20 is dropped
    // with it and bread_2 moves from column 3 into slot 1. The empty chance beside bread_2 reads
    // as 0.
    EXPECT_EQ(config.productVariants[0], (ItemVariant{"bread_1", 70}));
    EXPECT_EQ(config.productVariants[1], (ItemVariant{"bread_2", 0})) << "a blank id column leaves no gap";
    EXPECT_TRUE(config.productVariants[2].id.empty());
    EXPECT_TRUE(config.isAllowToShowAsProducedBySource);
    EXPECT_EQ(config.permanentSourceOfCategories, (std::set<std::string>{"bread", "cake"}));
    // Selection mode and kind ignore case, "playerpick" and "CHEST" being accepted, while cell
    // states and item types do not.
    EXPECT_EQ(config.selectionMode, ESelectionMode::PlayerPick);
    EXPECT_EQ(config.kind, EGeneratorKind::Chest);
}

TEST(GeneratorConfigsRepositoryTest, PermanentSourcesNeedTheFirstColumnAndUnknownNamesFallBackWithAWarning) {
    platform::Log::ClearRecent();
    auto repository = testsupport::LoadTable<GeneratorConfigsRepository>(
        "[" + GeneratorRow(R"(,"permanentSourceOf1":"","permanentSourceOf2":"cake","selectionMode":"Lottery","kind":"Box")") + "]");
    const GeneratorConfig& config = *repository->Find("oven_1");
    // With the first column blank, the "cake" in the second is ignored and the optional holds no
    // value at all, which is different from holding an empty set.
    EXPECT_FALSE(config.permanentSourceOfCategories.has_value());
    // An unknown mode or kind does not stop the load. The row is kept with the default, and the
    // log line is the only trace of the bad name.
    EXPECT_EQ(config.selectionMode, ESelectionMode::Random);
    EXPECT_EQ(config.kind, EGeneratorKind::Generator);
    EXPECT_TRUE(LoggedLine("Unknown selection mode 'Lottery' in GeneratorConfigsRepository. Defaulting to Random."));
    EXPECT_TRUE(LoggedLine("Unknown generator kind 'Box' in GeneratorConfigsRepository. Defaulting to Generator."));
}

TEST(GeneratorConfigsRepositoryTest, RejectsMissingNumbersBadChancesAndRepeatedIds) {
    struct Case {
        const char* name;
        // A std::string, unlike in the other case tables, because some texts are joined at run
        // time; a const char* into such a temporary would dangle once the table is built.
        std::string text;
        const char* message;
    };
    // Item chances are whole percents, so "12.5" is refused although lucky chances may have
    // decimals. The first row is written by hand because GeneratorRow always supplies the charges.
    const Case cases[] = {
        {"missing charges", R"([{"generatorId":"g","cooldownSec":"1","energyCostPerCharge":"1","skipCost":"1"}])", "'charges' is missing"},
        {"decimal chance", "[" + GeneratorRow(R"(,"itemId1":"a","itemChance1":"12.5")") + "]", "itemChance1"},
        {"comma lucky chance", "[" + GeneratorRow(R"(,"luckyChance1":"2,5%")") + "]", "luckyChance1"},
        {"repeated id", "[" + GeneratorRow("") + "," + GeneratorRow("") + "]", "generator id 'oven_1' is repeated"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THAT(testsupport::TableLoadError<GeneratorConfigsRepository>(c.text), HasSubstr(c.message));
    }
}

// The top of a category is decided by row order, not by lvl. bread_0 is the last bread row, so it
// gets isLvlMax in spite of its lvl 0, and bread_3 does not. The rows of a category need not be
// adjacent: oven_1 sits between two breads.
TEST(ItemDescriptorsRepositoryTest, TheCategorysLastRowIsItsTopAndAMisplacedTopIsReported) {
    platform::Log::ClearRecent();
    auto repository = testsupport::LoadTable<ItemDescriptorsRepository>(R"([
        {"id":"bread_1","category":"bread","type":"Item","lvl":"1","localizationKey":"k1"},
        {"id":"oven_1","category":"oven","type":"Generator","lvl":"1"},
        {"id":"bread_2","category":"bread","type":"Item","lvl":"2"},
        {"id":"bread_3","category":"bread","type":"Item","lvl":"3"},
        {"id":"bread_0","category":"bread","type":"Item","lvl":"0"}
    ])");
    const auto& descriptors = repository->descriptors();
    EXPECT_TRUE(descriptors.at("bread_0").isLvlMax);
    EXPECT_FALSE(descriptors.at("bread_3").isLvlMax);
    EXPECT_TRUE(descriptors.at("oven_1").isLvlMax);
    EXPECT_EQ(descriptors.at("oven_1").type, EItemType::Generator);
    EXPECT_EQ((*repository)["bread_1"].localizationKey, "k1");
    // Unlike the operator of std::map, this lookup raises on an unknown id instead of inserting an
    // empty record.
    EXPECT_THROW((*repository)["cake_1"], std::out_of_range);
    EXPECT_TRUE(LoggedLine("category 'bread' ends with 'bread_0' (lvl 0) but holds lvl 3"));
    // A category whose last row also has its highest level must stay silent. This check means
    // something only because the log was cleared at the start.
    EXPECT_FALSE(LoggedLine("category 'oven'"));
}

TEST(ItemDescriptorsRepositoryTest, RejectsUnknownTypesMissingLevelsAndRepeatedIds) {
    struct Case {
        const char* name;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"type in lower case", R"([{"id":"a","category":"c","type":"item","lvl":"1"}])", "'item' is not an item type"},
        {"missing lvl", R"([{"id":"a","category":"c","type":"Item"}])", "'lvl' is missing"},
        {"repeated id", R"([{"id":"a","category":"c","type":"Item","lvl":"1"},{"id":"a","category":"c","type":"Item","lvl":"2"}])",
         "row 1: item id 'a' is repeated"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THAT(testsupport::TableLoadError<ItemDescriptorsRepository>(c.text), HasSubstr(c.message));
    }
}

TEST(BoosterConfigsRepositoryTest, ReadsItemTypesAndDecimalSkipTimesWithInvariantRules) {
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    auto repository = testsupport::LoadTable<BoosterConfigsRepository>(R"([
        {"boosterId":"hourglass_1","worksOnType1":"Generator","worksOnType2":"Item","timeSkipSec":"1800.5"},
        {"boosterId":"hourglass_2","worksOnType1":"","worksOnType2":"Item","timeSkipSec":""},
        {"boosterId":" "}
    ])");
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_FLOAT_EQ((*repository)["hourglass_1"].timeSkipSec, 1800.5f);
    EXPECT_EQ((*repository)["hourglass_1"].worksOnItemTypes, (std::set<EItemType>{EItemType::Generator, EItemType::Item}));
    // A blank skip time counts as 0 and is accepted. A blank first type column does not hide the
    // second one either, unlike the permanent sources of a generator.
    EXPECT_FLOAT_EQ((*repository)["hourglass_2"].timeSkipSec, 0.f);
    EXPECT_EQ((*repository)["hourglass_2"].worksOnItemTypes, (std::set<EItemType>{EItemType::Item}));
    EXPECT_EQ(repository->boosterConfigs().size(), 2u);
    // Written out instead of using EXPECT_THROW because the exact message matters. ADD_FAILURE
    // records the failure without returning, so the checks below still run.
    try {
        (*repository)["magnet"];
        ADD_FAILURE() << "an unknown booster must raise";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "BoosterConfig with id magnet not found.");
    }
    // A decimal comma is refused outright, not cut to 1 or read as 15. An unknown item type is an
    // error here too, not a warning with a default.
    EXPECT_THAT(testsupport::TableLoadError<BoosterConfigsRepository>(R"([{"boosterId":"b","timeSkipSec":"1,5"}])"), HasSubstr("timeSkipSec"));
    EXPECT_THAT(testsupport::TableLoadError<BoosterConfigsRepository>(R"([{"boosterId":"b","worksOnType1":"Tool"}])"), HasSubstr("'Tool'"));
}

} // namespace
