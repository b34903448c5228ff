/*
 * Feeds small JSON sheets to the order, item, category and nickname repositories and checks what
 * each keeps, skips or rejects. Cells arrive as text, so numbers, booleans and difficulties are
 * parsed from strings. The sheets differ in strictness: incomplete orders and blank nicknames are
 * dropped and the load goes on, while a bad item row or a repeated item or category id makes the
 * load throw. Most tests load through LoadTable; the reload test builds its own provider because
 * it has to change the text between loads.
 */
#include "support/TableFixture.h"
#include "data/static_data/CategoryConfigsDataRepository.h"
#include "data/static_data/FakeNicknamesRepository.h"
#include "data/static_data/ItemConfigsDataRepository.h"
#include "data/static_data/RealtimeFileProvider.h"
#include "data/static_data/StaticOrdersV2Repository.h"
#include "platform/core/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace Orchardy::Scripts::Data;
using testing::ElementsAre;
using testing::HasSubstr;

TEST(StaticOrdersV2RepositoryTest, ReadsItemsInColumnOrderSkipsIncompleteRowsAndKeepsFileOrderPerLevel) {
    // Row 1 has an empty item2, so item3 moves up and the list is a_1, b_2. Row 2 has no level and
    // row 3 has only a blank item, so both are dropped, leaving ids 1 and 4 under level 2 and id 5
    // under level 3.
    auto repository = testsupport::LoadTable<StaticOrdersV2Repository>(R"([
        {"static_id":"1","level":"2","item1":"a_1","item2":"","item3":"b_2","Difficulty":"Easy","clientName":"fox"},
        {"static_id":"2","item1":"a_1","Difficulty":"Easy"},
        {"static_id":"3","level":"2","item1":"   ","Difficulty":"Easy"},
        {"static_id":"4","level":"2","item1":"c_1","Difficulty":"3","overrideName":"Big one"},
        {"static_id":"5","level":"3","item1":"c_1","item2":"a_2","Difficulty":"Medium"}
    ])");
    const auto& byLevel = repository->ordersByLevel();
    ASSERT_EQ(byLevel.size(), 2u);
    const auto& level2 = byLevel.at(2);
    ASSERT_EQ(level2.size(), 2u);
    EXPECT_EQ(level2[0].staticOrderId, 1);
    EXPECT_THAT(*level2[0].items, ElementsAre("a_1", "b_2"));
    EXPECT_EQ(level2[0].clientName, "fox");
    EXPECT_EQ(level2[1].staticOrderId, 4);
    // The cell holds the text "3", so a difficulty may be given by number as well as by name.
    EXPECT_EQ(level2[1].difficulty, EStaticOrderDifficulty::Hard);
    EXPECT_EQ(level2[1].overrideName, "Big one");
    EXPECT_THAT(*byLevel.at(3)[0].items, ElementsAre("c_1", "a_2"));
}

TEST(StaticOrdersV2RepositoryTest, UnknownDifficultyIsLoggedAndKeptAsUndefined) {
    // Names are case-sensitive: "Easy" is read in the other tests, "easy" is not. Even the name
    // "Undefined" counts as invalid, so it is logged like the rest.
    for (const char* difficulty : {"easy", "Undefined", "0", "Brutal"}) {
        SCOPED_TRACE(difficulty);
        // Clearing the recent lines ties the match below to this load.
        platform::Log::ClearRecent();
        auto repository = testsupport::LoadTable<StaticOrdersV2Repository>(
            std::string(R"([{"static_id":"7","level":"1","item1":"a_1","Difficulty":")") + difficulty + R"("}])");
        // The row stays in its level despite the bad difficulty; at(1) would throw if it had been
        // dropped.
        ASSERT_EQ(repository->ordersByLevel().at(1).size(), 1u);
        EXPECT_EQ(repository->ordersByLevel().at(1)[0].difficulty, EStaticOrderDifficulty::Undefined);
        const auto lines = platform::Log::RecentLines();
        const std::string expected = std::string("Invalid difficulty '") + difficulty + "' for StaticOrderId=7";
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(expected) != std::string::npos; }));
    }
}

TEST(StaticOrdersV2RepositoryTest, ExcludeLeavesOutListedIdsAndAnUnknownLevelGivesAnEmptyList) {
    auto repository = testsupport::LoadTable<StaticOrdersV2Repository>(R"([
        {"static_id":"1","level":"2","item1":"a_1","Difficulty":"Easy"},
        {"static_id":"2","level":"2","item1":"a_2","Difficulty":"Hard"}
    ])");
    const std::vector<int32_t> one{1};
    const std::vector<int32_t> both{2, 1};
    // The excluded ids are passed by pointer, and null means nothing is excluded. With {1} order 2
    // remains; with {2, 1} the level is left empty, whatever the order of the ids.
    const auto rest = repository->GetOrdersByLevelWithExclude(2, &one);
    ASSERT_EQ(rest.size(), 1u);
    EXPECT_EQ(rest[0].staticOrderId, 2);
    EXPECT_TRUE(repository->GetOrdersByLevelWithExclude(2, &both).empty());
    EXPECT_EQ(repository->GetOrdersByLevelWithExclude(2, nullptr).size(), 2u);
    EXPECT_TRUE(repository->GetOrdersByLevelWithExclude(9, nullptr).empty());
}

TEST(StaticOrdersV2RepositoryTest, OrdersCompareTheirItemListByIdentity) {
    // The rows are identical, repeated static_id included, and both are kept. With all other
    // fields equal, the item list's identity is what makes them differ.
    auto repository = testsupport::LoadTable<StaticOrdersV2Repository>(R"([
        {"static_id":"1","level":"1","item1":"a_1","Difficulty":"Easy"},
        {"static_id":"1","level":"1","item1":"a_1","Difficulty":"Easy"}
    ])");
    const auto& orders = repository->ordersByLevel().at(1);
    EXPECT_NE(orders[0], orders[1]) << "same content, different lists";
    // A copy shares the item list of its source, so the two are equal and must hash alike.
    const StaticOrderV2 copy = orders[0];
    EXPECT_EQ(copy, orders[0]);
    EXPECT_EQ(copy.Hash(), orders[0].Hash());
    EXPECT_THAT(copy.ToString(), HasSubstr("items = [a_1]"));
}

TEST(ItemConfigsDataRepositoryTest, ReadsCellsWithTheirTypesAndBooleansInAnyCase) {
    // Row a_2 leaves out the number columns and still loads, so an absent number is accepted.
    // Boolean cells are matched without regard to case, as "TRUE" and "fAlSe" show.
    auto repository = testsupport::LoadTable<ItemConfigsDataRepository>(R"([
        {"id":"a_1","foamColor":"pink","valuability":"3","orderPrice":"12","amount":"0","bubbleCloneChance":"15",
         "bubblePopCost":"4","craftTime":"30","rewarded":"false","sellable":"TRUE"},
        {"id":"a_2","rewarded":"True","sellable":"fAlSe"}
    ])");
    const ItemConfigData& first = (*repository)["a_1"];
    EXPECT_EQ(first.foamColor, "pink");
    EXPECT_EQ(first.valuability, 3);
    EXPECT_EQ(first.orderPrice, 12);
    EXPECT_EQ(first.bubbleCloneChance, 15);
    EXPECT_EQ(first.bubblePopCost, 4);
    EXPECT_EQ(first.craftTime, 30);
    EXPECT_FALSE(first.isRewardAble);
    EXPECT_TRUE(first.isSellable);
    EXPECT_TRUE((*repository)["a_2"].isRewardAble);
    EXPECT_FALSE((*repository)["a_2"].isSellable);
    EXPECT_THROW((*repository)["zz"], std::out_of_range);
}

TEST(ItemConfigsDataRepositoryTest, RejectsRowsThatCannotBeRead) {
    struct Case {
        const char* name;
        const char* text;
        // Part of the expected exception text, enough to show that the load failed for the
        // intended reason.
        const char* message;
    };
    // An empty number cell is an error although a missing column is not. "1,5" must be refused as
    // a whole rather than read as 1 up to the comma.
    const Case cases[] = {
        {"repeated id", R"([{"id":"a_1"},{"id":"a_1"}])", "'a_1' is repeated"},
        {"missing id", R"([{"valuability":"1"}])", "no id"},
        {"empty number", R"([{"id":"a_1","valuability":""}])", "valuability"},
        {"locale decimal", R"([{"id":"a_1","craftTime":"1,5"}])", "'1,5' is not a whole number"},
        {"yes is no boolean", R"([{"id":"a_1","sellable":"yes"}])", "neither true nor false"},
        {"not an array", R"({"id":"a_1"})", "not a JSON array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            testsupport::LoadTable<ItemConfigsDataRepository>(c.text);
            // The failure is recorded without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "the load must fail";
        } catch (const std::exception& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.message));
        }
    }
}

TEST(ItemConfigsDataRepositoryTest, LoadIsOnceUntilReloadRereadsTheRememberedFile) {
    // The test and the provider share this map, so an edit made here is what the provider returns
    // on the next read.
    auto files = std::make_shared<RealtimeFileProvider::Files>(RealtimeFileProvider::Files{
        {"one", R"([{"id":"a_1","valuability":"1"}])"}, {"two", R"([{"id":"b_1"}])"}});
    ItemConfigsDataRepository repository(std::make_unique<RealtimeFileProvider>(files));
    repository.Load("one");
    // This call has no effect because a table is already loaded: b_1 never appears and "one" stays
    // the remembered name.
    repository.Load("two");
    EXPECT_EQ(repository.configs().count("b_1"), 0u) << "a loaded repository ignores another file";

    (*files)["one"] = R"([{"id":"a_1","valuability":"9"}])";
    // Reload takes no name and reads "one" again, so valuability goes from 1 to 9.
    repository.Reload();
    EXPECT_EQ(repository["a_1"].valuability, 9);
}

TEST(CategoryConfigsDataRepositoryTest, ReadsCategoriesAndRejectsRepeats) {
    auto repository = testsupport::LoadTable<CategoryConfigsDataRepository>(
        R"([{"id":"bakery","isAllowInRandomOrders":"TRUE"},{"id":"garden","isAllowInRandomOrders":"false"}])");
    EXPECT_TRUE((*repository)["bakery"].isAllowInRandomOrders);
    EXPECT_FALSE((*repository)["garden"].isAllowInRandomOrders);
    EXPECT_THROW((*repository)["tea"], std::out_of_range);
    // A repeated id fails the load here, unlike in CollectionRepository, which keeps the first
    // record and logs the repeat.
    EXPECT_THROW(testsupport::LoadTable<CategoryConfigsDataRepository>(R"([{"id":"a"},{"id":"a"}])"), std::runtime_error);
}

TEST(FakeNicknamesRepositoryTest, SkipsBlankNamesAndKeepsSpacesOfTheOthers) {
    // Of five rows two survive: the blank, missing and empty names are skipped. Blankness decides
    // only whether a row is kept, so " Moss " is stored with its spaces.
    auto repository = testsupport::LoadTable<FakeNicknamesRepository>(
        R"([{"nickname":"Bramble"},{"nickname":"   "},{},{"nickname":" Moss "},{"nickname":""}])");
    EXPECT_THAT(repository->nicknames(), ElementsAre("Bramble", " Moss "));
}

} // namespace
