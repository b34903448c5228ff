/*
 * Checks the shared mini-merge sheet, which consists of categories, items and generator tunings.
 * The repository tests load the three tables from memory and look at the combined data, where
 * items depend on categories and generators on items. The parser tests call one table at a time
 * and compare the full list of reported problems. A refused or missing category or item table
 * empties the sheet, while generators can drop out alone.
 */
#include "data/static_data/RealtimeFileProvider.h"
#include "events/mini_merge/tables/MiniMergeSharedConfigParser.h"
#include "events/mini_merge/tables/MiniMergeSharedRepository.h"
#include "support/LogLines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace Orchardy::Scripts::SpecialEvents::MiniMerge;
using Orchardy::Scripts::Data::RealtimeFileProvider;
using Orchardy::Scripts::MergeField::EItemType;
using testing::ElementsAre;
using testing::IsEmpty;
using testsupport::LogLinesWith;

// The cells are written loosely: coin has outer blanks, currency is in lower case, and 2 is the
// number of a type instead of its name. It is read as Generator, so piggy may have a tuning row.
constexpr const char* kCategories = R"([
    {"categoryId": " coin ", "type": "currency", "currency": "CoinCurrency"},
    {"categoryId": "piggy", "type": "2"}
])";
// The signs and blanks in +2 and " 2 " are accepted, and so is an amount of 0. The rewardId column
// may be absent, as in the first row.
constexpr const char* kItems = R"([
    {"id": "coin_1", "categoryId": "coin", "lvl": "1", "amount": "+2"},
    {"id": "coin_2", "categoryId": "coin", "lvl": " 2 ", "amount": "5", "rewardId": " gold_chest "},
    {"id": "piggy_1", "categoryId": "piggy", "lvl": "1", "amount": "0"}
])";
// The id points to an item of a Generator category. The chances of its products have to add up to
// 100, here 80 + 20.
constexpr const char* kGenerators = R"([
    {"id": "piggy_1", "cooldownSec": "60", "charges": "3", "highestQualityFirstCharge": "true",
     "variants": [{"itemId": "coin_1", "chance": "80"}, {"itemId": "coin_2", "chance": "20"}]}
])";

// Starts with three valid tables. A test removes or replaces one of them before Load and so sees
// the effect of that single change.
struct SharedFiles {
    std::shared_ptr<RealtimeFileProvider::Files> files = std::make_shared<RealtimeFileProvider::Files>(RealtimeFileProvider::Files{
        {"shared_runtimeCategories", kCategories}, {"shared_runtimeItems", kItems}, {"shared_runtimeGenerators", kGenerators}});

    std::unique_ptr<MiniMergeSharedRepository> Load() {
        platform::Log::ClearRecent();
        auto repository = std::make_unique<MiniMergeSharedRepository>(std::make_unique<RealtimeFileProvider>(files));
        repository->LoadShared();
        return repository;
    }
};

TEST(MiniMergeShared, ReadsTheSheetWithLookUpsById) {
    SharedFiles shared;
    const auto repository = shared.Load();
    // The reference points into the repository, so the repository is kept in a variable for as
    // long as the data is read.
    const MiniMergeSharedData& data = repository->data();
    ASSERT_FALSE(data.isEmpty());
    EXPECT_THAT(data.categories(), ElementsAre(MiniMergeSharedCategory{"coin", EItemType::Currency, "CoinCurrency"},
                                               MiniMergeSharedCategory{"piggy", EItemType::Generator, ""}));
    EXPECT_EQ(data.TryGetItem("coin_1")->amount, 2);
    EXPECT_EQ(data.TryGetItem("coin_2")->rewardId, std::optional<std::string>("gold_chest"));
    EXPECT_EQ(data.TryGetItem("coin_1")->rewardId, std::nullopt);
    EXPECT_EQ(data.TryGetItemCategory("coin_2")->currency, "CoinCurrency");
    EXPECT_EQ(data.TryGetItemCategory("nothing"), nullptr);
    const MiniMergeGeneratorTuning* tuning = data.TryGetGeneratorTuning("piggy_1");
    ASSERT_NE(tuning, nullptr);
    // The row has no cell for the fifth value, which therefore stays 0. The products keep the
    // order of the sheet.
    EXPECT_EQ(*tuning, (MiniMergeGeneratorTuning{"piggy_1", 60, 3, true, 0, {{"coin_1", 80}, {"coin_2", 20}}}));
    EXPECT_EQ(LogLinesWith("[MiniMergeSharedRepository]"), 0);
}

// Removes tables step by step. Without generators the items still work and nothing is logged,
// while without items the whole sheet is empty and the missing file is named.
TEST(MiniMergeShared, MissingFilesDisableWhatDependsOnThem) {
    SharedFiles noGenerators;
    noGenerators.files->erase("shared_runtimeGenerators");
    const auto plain = noGenerators.Load();
    EXPECT_FALSE(plain->data().isEmpty());
    EXPECT_THAT(plain->data().generators(), IsEmpty());
    EXPECT_EQ(LogLinesWith("[MiniMergeSharedRepository]"), 0) << "the generators file is optional";

    SharedFiles noItems;
    noItems.files->erase("shared_runtimeItems");
    EXPECT_TRUE(noItems.Load()->data().isEmpty());
    EXPECT_EQ(LogLinesWith("file 'shared_runtimeItems.json' is missing — add the hand-written mock"), 1);

    SharedFiles nothing;
    nothing.files->clear();
    // With no files at all, the repository counts as not loaded. Its data can still be asked for
    // and is empty, so callers need no null check.
    const auto none = nothing.Load();
    EXPECT_TRUE(none->data().isEmpty());
    EXPECT_FALSE(none->isLoaded());
    EXPECT_EQ(LogLinesWith("file 'shared_runtimeCategories.json' is missing"), 1);
}

// The single item names the category gem, which the categories table does not have, so the items
// are refused and the sheet is left empty. In the second half one product with a chance of 50
// misses the required 100. That costs the tunings, but the items and categories remain.
TEST(MiniMergeShared, RefusedTablesLeaveTheSheetEmptyButRefusedGeneratorsOnlyDropTunings) {
    SharedFiles badItems;
    (*badItems.files)["shared_runtimeItems"] = R"([{"id": "coin_1", "categoryId": "gem", "lvl": "1", "amount": "1"}])";
    EXPECT_TRUE(badItems.Load()->data().isEmpty());
    EXPECT_EQ(LogLinesWith("the shared items tab was rejected — consumables disabled."), 1);

    SharedFiles badGenerators;
    (*badGenerators.files)["shared_runtimeGenerators"] = R"([{"id": "piggy_1", "cooldownSec": "60", "charges": "3",
        "highestQualityFirstCharge": "FALSE", "variants": [{"itemId": "coin_1", "chance": "50"}]}])";
    const auto repository = badGenerators.Load();
    EXPECT_FALSE(repository->data().isEmpty());
    EXPECT_THAT(repository->data().generators(), IsEmpty());
    EXPECT_EQ(LogLinesWith("'piggy_1' product chances add up to 50, not 100"), 1);
    EXPECT_EQ(LogLinesWith("the shared generators tab was rejected — those chains lose their tuning"), 1);
}

// Runs one parser with a sink that collects its messages and returns them. The callback decides
// which table is parsed and reports whether a result came back.
std::vector<std::string> Problems(const std::function<bool(const MiniMergeSharedConfigParser::ErrorSink&)>& parse) {
    std::vector<std::string> problems;
    const bool accepted = parse([&problems](const std::string& problem) { problems.push_back(problem); });
    // Guards both directions: a parser must not refuse a table without saying why, and must not
    // accept one after reporting a problem.
    EXPECT_EQ(accepted, problems.empty()) << "a table is refused exactly when a problem was reported";
    return problems;
}

// Rows are numbered from 1, and a bad row does not stop the check of the next. None is a known
// name but is refused as a type all the same. Row 5 writes item in lower case and passes, so row 6
// is the duplicate.
TEST(MiniMergeSharedParser, CategoryRowsAreAllCheckedAndNamed) {
    const auto problems = Problems([](const auto& error) {
        return MiniMergeSharedConfigParser::ParseCategories(R"([
            {"categoryId": "", "type": "Item"},
            {"categoryId": "a", "type": "None"},
            {"categoryId": "b", "type": "Sparkle"},
            {"categoryId": "c", "type": "Currency"},
            {"categoryId": "d", "type": "item"},
            {"categoryId": "d", "type": "Booster"}
        ])", error).has_value();
    });
    EXPECT_THAT(problems,
                ElementsAre("sharedCategories row 1: mandatory column 'categoryId' is missing or blank",
                            "sharedCategories row 2: column 'type' is not a known item type ('None') — expected one of None, Item, "
                            "Generator, Currency, Booster",
                            "sharedCategories row 3: column 'type' is not a known item type ('Sparkle') — expected one of None, Item, "
                            "Generator, Currency, Booster",
                            "sharedCategories row 4: category 'c' is type Currency but column 'currency' is missing or blank — it "
                            "must name the core currency registry entry (e.g. CoinCurrency)",
                            "sharedCategories row 6: duplicate categoryId 'd'"));
}

// The second argument holds the known category ids. Row 1 has two bad cells and gets two messages,
// so a single pass shows everything to be corrected in it. The first row with the id w is good,
// and the repetition in row 5 is the one reported.
TEST(MiniMergeSharedParser, ItemRowsReportEveryBadCell) {
    const auto problems = Problems([](const auto& error) {
        return MiniMergeSharedConfigParser::ParseItems(R"([
            {"id": "x", "categoryId": "coin", "lvl": "0", "amount": "-1"},
            {"id": "y", "categoryId": "coin", "lvl": "1.5", "amount": "1"},
            {"id": "z", "categoryId": "gem", "lvl": "1", "amount": "1"},
            {"id": "w", "categoryId": "coin", "lvl": "1", "amount": "1"},
            {"id": "w", "categoryId": "coin", "lvl": "2", "amount": "1"}
        ])", {"coin"}, error).has_value();
    });
    EXPECT_THAT(problems, ElementsAre("sharedItems row 1: column 'lvl' must be >= 1 (got 0)",
                                      "sharedItems row 1: column 'amount' must be >= 0 (got -1)",
                                      "sharedItems row 2: column 'lvl' is not a whole number ('1.5')",
                                      "sharedItems row 3: item 'z' names categoryId 'gem', which the shared categories tab does not define",
                                      "sharedItems row 5: duplicate item id 'w'"));
}

// The first set holds all item ids and the second those of Generator type, so coin_1 exists and is
// still refused. Row 1 fails on its own cells and does not claim its id, which is why row 3 is no
// duplicate but row 4 is. Row 3 has bad products and gets no message about its sum of 50. Row 5
// has no products, so its sum is 0.
TEST(MiniMergeSharedParser, GeneratorRowsCheckTheirItemAndProducts) {
    const auto problems = Problems([](const auto& error) {
        return MiniMergeSharedConfigParser::ParseGenerators(R"([
            {"id": "piggy_1", "cooldownSec": "60", "charges": "0", "highestQualityFirstCharge": "yes"},
            {"id": "coin_1", "cooldownSec": "60", "charges": "1", "highestQualityFirstCharge": "FALSE"},
            {"id": "piggy_1", "cooldownSec": "60", "charges": "1", "highestQualityFirstCharge": "FALSE",
             "variants": [{"itemId": "gem_1", "chance": "50"}, {"itemId": "coin_1", "chance": "0"}]},
            {"id": "piggy_1", "cooldownSec": "60", "charges": "1", "highestQualityFirstCharge": "FALSE"},
            {"id": "piggy_2", "cooldownSec": "60", "charges": "1", "highestQualityFirstCharge": "FALSE"}
        ])", {"coin_1", "piggy_1", "piggy_2"}, {"piggy_1", "piggy_2"}, error).has_value();
    });
    EXPECT_THAT(problems,
                ElementsAre("sharedGenerators row 1: column 'charges' must be >= 1 (got 0)",
                            "sharedGenerators row 1: column 'highestQualityFirstCharge' is not TRUE/FALSE ('yes')",
                            "sharedGenerators row 2: 'coin_1' is not a Generator-type item of the shared set — a tuning row for "
                            "anything else can never be reached",
                            "sharedGenerators row 3 ('piggy_1'): produces 'gem_1', which is not an item of the shared set",
                            "sharedGenerators row 3 ('piggy_1'): column 'variants[].chance' must be >= 1 (got 0)",
                            "sharedGenerators row 4: duplicate generator id 'piggy_1'",
                            "sharedGenerators row 5: 'piggy_2' product chances add up to 0, not 100"));
}

// Blank text and broken JSON are problems, each with one message. The JSON value null is
// different: it is accepted as a table without rows.
TEST(MiniMergeSharedParser, UnreadableTablesAreRefusedAndNullIsEmpty) {
    EXPECT_THAT(Problems([](const auto& error) { return MiniMergeSharedConfigParser::ParseCategories("  ", error).has_value(); }),
                ElementsAre("sharedCategories: empty file"));
    const auto broken = Problems([](const auto& error) { return MiniMergeSharedConfigParser::ParseItems("[{", {}, error).has_value(); });
    // The size is asserted first because the next check reads element 0. Only the start of the
    // message is compared, since the rest comes from the JSON library.
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_THAT(broken[0], testing::StartsWith("sharedItems: invalid json — "));
    std::vector<std::string> none;
    const auto empty = MiniMergeSharedConfigParser::ParseCategories("null", [&none](const std::string& p) { none.push_back(p); });
    ASSERT_TRUE(empty.has_value());
    EXPECT_THAT(*empty, IsEmpty());
}

} // namespace
