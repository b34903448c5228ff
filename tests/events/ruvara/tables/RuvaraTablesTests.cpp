/*
 * Checks how the text of the two Ruvara tables becomes order records, and how order names are read
 * back. The table tests load small inline JSON and compare either the records or the message of
 * the error, which has to lead an editor to the faulty row or variant. The name tests go from a
 * string to a row number or a yes or no, including near misses that must be refused.
 */
#include "events/ruvara/RuvaraChoiceOrdersRepository.h"
#include "events/ruvara/RuvaraOrderNames.h"
#include "events/ruvara/RuvaraOrdersRepository.h"
#include "support/TableFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace Orchardy::Scripts::SpecialEvents::Ruvara;
using testing::ElementsAre;
using testing::HasSubstr;

// A first item of nothing but spaces counts as blank and drops the row even though Item2 is
// filled. In a kept row blank items are closed up, so A, blank, C gives {"A", "C"}, and absent
// columns read as 0 or an empty string.
TEST(RuvaraOrdersTable, RowsWithoutAFirstItemDropOutAndAThirdItemMovesUp) {
    const auto repository = testsupport::LoadTable<RuvaraOrdersRepository>(R"([
        {"CraftTime":"60","Item1":"A","Item2":"","Item3":"C","ClientName":"RuvaraQueen","OverrideName":"ruvara_order","ChestConfigId":"chest_1"},
        {"CraftTime":"10","Item1":"  ","Item2":"B"},
        {"Item1":"B","Item2":"C","Item3":"D","ClientName":"Maid"}
    ])");
    ASSERT_EQ(repository->orders().size(), 2u);
    EXPECT_EQ(repository->orders()[0], (StaticOrder{60, {"A", "C"}, "RuvaraQueen", "ruvara_order", "chest_1"}));
    EXPECT_EQ(repository->orders()[1], (StaticOrder{0, {"B", "C", "D"}, "Maid", "", ""})) << "the blank row does not take an index";
}

TEST(RuvaraOrdersTable, ACraftTimeThatIsNotANumberNamesTheTableAndTheRow) {
    // The message counts rows from 1, so the second row is "row 2", while orders() is indexed from
    // 0.
    EXPECT_EQ(testsupport::TableLoadError<RuvaraOrdersRepository>(R"([{"Item1":"A"},{"Item1":"B","CraftTime":"1m"}])"),
              "table: row 2: column 'CraftTime': '1m' is not a whole number");
}

TEST(RuvaraOrderNames, ReadTheRowBackFromTheLastTwoParts) {
    struct Case {
        const char* name;
        bool parses;
        int row;
    };
    // "ruvara_order_2_5" splits into the name, cycle 2 and row 5. Both numbers must be there, not
    // negative, and follow a name that isn't empty, which rules out "_1_2" and "1_2".
    for (const Case& c : {Case{"ruvara_order_2_5", true, 5}, Case{"a_b_1_2", true, 2}, Case{"x_0_0", true, 0},
                          Case{"first_ruvara_order", false, -1}, Case{"ruvara_order_2_", false, -1}, Case{"_1_2", false, -1},
                          Case{"ruvara_order_x_3", false, -1}, Case{"ruvara_order_1_-3", false, -1}, Case{"1_2", false, -1},
                          Case{"", false, -1}}) {
        // Starts at a value no case expects, so a refused name passes only if the parser itself
        // writes -1.
        int row = 99;
        EXPECT_EQ(RuvaraOrderNames::TryParseRepeatableRow(c.name, row), c.parses) << c.name;
        EXPECT_EQ(row, c.row) << c.name;
    }
}

TEST(RuvaraChoiceOrderNames, OnlyANameBeginningWithTheChoicePrefixIsAChoice) {
    // The prefix includes the last underscore and its case counts, but nothing has to follow it:
    // "ruvara_choice_" is a choice and "ruvara_choice" is not.
    for (const auto& [name, isChoice] : std::vector<std::pair<std::string, bool>>{
             {"ruvara_choice_1", true}, {"ruvara_choice_", true}, {"ruvara_choice", false}, {"Ruvara_choice_1", false},
             {"x_ruvara_choice_1", false}, {"ruvara_order_2_5", false}, {"", false}})
        EXPECT_EQ(RuvaraChoiceOrderNames::IsChoice(name), isChoice) << name;
}

// A complete variant with two deliberate gaps: Item2 is blank and the third card has no type. Two
// tests use it, so a change here affects both.
constexpr const char* kGoodVariant =
    R"({"ConfigId":"v1","CraftTime":"90","ExpireTime":"14400","Item1":"A","Item2":"","Item3":"C",
        "Reward1_id":"EnergyCurrency","Reward1_type":"EnergyCurrency","Reward1_amount":"50",
        "Reward2_id":"pack","Reward2_type":"StickerPack","Reward2_amount":"1",
        "Reward3_id":"B","Reward3_amount":"2","ClientName":"RuvaraQueen","OverrideName":"first"})";

TEST(RuvaraChoiceOrdersTable, ReadsAVariantWithItsThreeCards) {
    // The second row has no ConfigId either, yet it causes no error: a row without a first item is
    // dropped before the variant checks.
    const auto orders = RuvaraChoiceOrdersRepository::Parse(std::string("[") + kGoodVariant + R"(,{"Item1":""}])");
    ASSERT_EQ(orders.size(), 1u);
    const StaticChoiceOrder& order = orders[0];
    EXPECT_EQ(order.configId, "v1");
    EXPECT_EQ(order.timeSec, 90);
    EXPECT_EQ(order.expireSec, 14400);
    EXPECT_THAT(order.items, ElementsAre("A", "C"));
    // The values are id, amount and type. The third card's absent type comes through as an empty
    // string, not as an error.
    EXPECT_THAT(order.cards, ElementsAre(StaticChoiceCard{"EnergyCurrency", 50, "EnergyCurrency"},
                                         StaticChoiceCard{"pack", 1, "StickerPack"}, StaticChoiceCard{"B", 2, ""}));
    EXPECT_EQ(order.clientName, "RuvaraQueen");
    EXPECT_THAT(order.ToString(), HasSubstr("configId = v1"));
}

TEST(RuvaraChoiceOrdersTable, BadVariantsFailTheTableWithTheirReason) {
    struct Case {
        const char* rows;
        const char* message;
    };
    // Cards need no valid neighbours to be reached: the first case also lacks its cards, but the
    // missing ConfigId is reported first. The text in brackets is the row's OverrideName, given to
    // find the variant by.
    for (const Case& c : {
             Case{R"([{"Item1":"A","OverrideName":"nameless","ExpireTime":"5"}])", "ruvaraChoiceOrders: ConfigId is required (nameless)"},
             Case{R"([{"Item1":"A","ConfigId":"v1","OverrideName":"late","ExpireTime":"0","Reward1_id":"a","Reward2_id":"b","Reward3_id":"c"}])",
                  "ruvaraChoiceOrders: ExpireTime must be positive (late)"},
             Case{R"([{"Item1":"A","ConfigId":"v1","OverrideName":"short","ExpireTime":"5","Reward1_id":"a","Reward2_id":"","Reward3_id":"c"}])",
                  "ruvaraChoiceOrders: all three Reward* cards are required (short)"},
             Case{R"([{"Item1":"A","ConfigId":"v1","ExpireTime":"soon"}])",
                  "ruvaraChoiceOrders: row 1: column 'ExpireTime': 'soon' is not a whole number"},
             Case{"[{\"Item1\":\"A\"", "ruvaraChoiceOrders: not valid JSON"},
         }) {
        try {
            RuvaraChoiceOrdersRepository::Parse(c.rows);
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "loaded: " << c.rows;
        } catch (const std::exception& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.message)) << c.rows;
        }
    }
}

TEST(RuvaraChoiceOrdersTable, AConfigIdUsedTwiceIsNamed) {
    const std::string text = std::string("[") + kGoodVariant + "," + kGoodVariant + "]";
    // A repeated id fails the whole load, even when the two variants are identical, instead of
    // letting one replace the other.
    EXPECT_EQ(testsupport::TableLoadError<RuvaraChoiceOrdersRepository>(text), "ruvaraChoiceOrders: ConfigId 'v1' is used twice");
}

TEST(RuvaraChoiceOrdersTable, CardTypesMapToAnalyticsLabels) {
    EXPECT_EQ(RuvaraChoiceOrdersRepository::CardAnalyticsType("EnergyCurrency"), "energy");
    EXPECT_EQ(RuvaraChoiceOrdersRepository::CardAnalyticsType("StickerPack"), "sticker_pack");
    // An empty type, as on the third card of the good variant, and a type without a label of its
    // own both fall back to "item".
    EXPECT_EQ(RuvaraChoiceOrdersRepository::CardAnalyticsType(""), "item");
    EXPECT_EQ(RuvaraChoiceOrdersRepository::CardAnalyticsType("MergeFieldGeneral"), "item");
}

} // namespace
