/*
 * Checks the JSON tabs of a traveler event at two levels. The parser tests hand one tab's text to
 * MiniMergeTravelerConfigParser together with sinks that record its messages, then compare both
 * the returned optional and the exact wording. The repository tests start from a complete
 * in-memory set of files for the event "trip", alter it, load it through MiniMergeEventRepository
 * and look at the resulting config or the log. A refused tab gives an empty optional in the first
 * group and a skipped event with a logged reason in the second.
 */
#include "data/static_data/RealtimeFileProvider.h"
#include "events/mini_merge/tables/MiniMergeEventRepository.h"
#include "events/mini_merge/tables/MiniMergeTravelerConfigParser.h"
#include "support/LogLines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace Orchardy::Scripts::SpecialEvents::MiniMerge;
using Orchardy::Scripts::Data::RealtimeFileProvider;
using Parser = MiniMergeTravelerConfigParser;
using testing::ElementsAre;
using testing::IsEmpty;
using testsupport::LogLinesWith;

// Collects what a parser reports. The sinks capture this object by pointer, so it has to stay in
// place and outlive the parse call. Each parse gets its own Said, which keeps messages of one
// input out of the next comparison.
struct Said {
    std::vector<std::string> errors, warnings;
    Parser::Sink error() {
        return [this](const std::string& m) { errors.push_back(m); };
    }
    Parser::Sink warn() {
        return [this](const std::string& m) { warnings.push_back(m); };
    }
};

// Reduces the stages to their numbers so that one comparison covers both order and completeness.
std::vector<int> Numbers(const std::vector<MiniMergeTravelerStage>& stages) {
    std::vector<int> numbers;
    for (const auto& stage : stages) numbers.push_back(stage.stage);
    return numbers;
}

TEST(MiniMergeTravelerTabs, StagesComeOutSortedAndTheLastMayHaveNoDoor) {
    Said said;
    // Stage 2 is written before stage 1 to show that rows are ordered by number and not by
    // position. The padded " key_b " and " 7 " must come out trimmed, and the last stage may leave
    // out its key and door.
    const auto stages = Parser::ParseStages(R"([
        {"stage": "2", "keyItemId": " key_b ", "doorPositionX": " 7 ", "doorPositionY": "1"},
        {"stage": "1", "keyItemId": "key_a", "doorPositionX": "3", "doorPositionY": "0"},
        {"stage": "3"}])",
                                            said.error());
    ASSERT_TRUE(stages.has_value());
    EXPECT_THAT(said.errors, IsEmpty());
    EXPECT_EQ(Numbers(*stages), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ((*stages)[1], (MiniMergeTravelerStage{2, "key_b", {7, 1}}));
    // Blank columns of the last stage become an empty key and door position 0,0. That is also a
    // valid position, so the empty key is what tells the two apart here.
    EXPECT_EQ((*stages)[2], (MiniMergeTravelerStage{3, "", {0, 0}}));
}

// Each stages tab is refused with exactly these messages, every row checked first.
TEST(MiniMergeTravelerTabs, BrokenStagesTabsNameEveryProblem) {
    struct Case {
        const char* json;
        std::vector<std::string> errors;
    };
    // The third tab has stages 1, 2, 2: the third place expects 3 and finds 2. In the fourth,
    // "7.5" fails as a number while "0" parses and then fails the range check. In the fifth, row 2
    // is the last stage and may omit its door, but giving X without Y is refused; its blank key is
    // not reported.
    const Case cases[] = {
        {"  ", {"stages: empty file"}},
        {"null", {"stages: no rows — the stage progression is mandatory"}},
        {R"([{"stage": "1"}, {"stage": "2"}, {"stage": "2"}])",
         {"stages: stage numbers must be 1..3 contiguous — got 2 where 3 was expected"}},
        {R"([{"stage": "seven"}, {"stage": "7.5"}, {"stage": "0"}, {}])",
         {"stages row 1: column 'stage' is not a whole number ('seven')", "stages row 2: column 'stage' is not a whole number ('7.5')",
          "stages row 3: column 'stage' must be >= 1 (got 0)", "stages row 4: mandatory column 'stage' is missing or blank"}},
        {R"([{"stage": "1", "doorPositionX": "-1", "doorPositionY": "2"}, {"stage": "2", "doorPositionX": "4"}])",
         {"stages row 1: column 'doorPositionX' must be >= 0 (got -1)", "stages row 1: mandatory column 'keyItemId' is missing or blank",
          "stages row 2: mandatory column 'doorPositionY' is missing or blank"}},
    };
    for (const Case& c : cases) {
        Said said;
        EXPECT_FALSE(Parser::ParseStages(c.json, said.error()).has_value()) << c.json;
        EXPECT_EQ(said.errors, c.errors) << c.json;
    }
    // For malformed JSON just the prefix is compared, so the detail that follows it may change
    // freely. The size check comes first because errors[0] on an empty vector would be undefined.
    Said broken;
    EXPECT_FALSE(Parser::ParseStages("[{", broken.error()).has_value());
    ASSERT_EQ(broken.errors.size(), 1u);
    EXPECT_THAT(broken.errors[0], testing::StartsWith("stages: invalid json — "));
}

TEST(MiniMergeTravelerTabs, MergeProductsSkipEmptyRowsWithAWarningAndRefuseRepeats) {
    Said said;
    // Row 1 keeps side1 and side10: "#n/a" counts as blank in either case, as does an empty
    // string. Row 2 holds nothing but blanks and is dropped with a warning. Row 3 starts at side2,
    // so gaps between the side columns are allowed here.
    const auto products = Parser::ParseMergeProducts(R"([
        {"mergedItemId": "bun_2", "side1": " crumb_1 ", "side2": "#n/a", "side3": "", "side10": "crumb_2"},
        {"mergedItemId": "bun_7", "side1": "#N/A", "side4": "  "},
        {"mergedItemId": "bun_3", "side2": "crumb_1"}])",
                                                     said.error(), said.warn());
    ASSERT_TRUE(products.has_value());
    EXPECT_THAT(*products, ElementsAre(MiniMergeMergeProductRow{"bun_2", {"crumb_1", "crumb_2"}}, MiniMergeMergeProductRow{"bun_3", {"crumb_1"}}));
    EXPECT_THAT(said.warnings, ElementsAre("mergeProducts row 2: 'bun_7' has no side products — row skipped (top-of-chain level, or "
                                           "forgot to fill side1..side10?)"));

    // An empty tab is accepted with a warning, unlike the stages and collections tabs, for which
    // it is an error. value() throws if the parser refuses it, which fails the test.
    Said empty;
    EXPECT_THAT(Parser::ParseMergeProducts("[]", empty.error(), empty.warn()).value(), IsEmpty());
    EXPECT_THAT(empty.warnings, ElementsAre("mergeProducts: no rows — no side products will spawn (tab not authored yet?)"));

    // Row 2 repeats 'a' without side products and raises no duplicate error; row 4 repeats it with
    // one and does. A repeat therefore counts only when the row carries side products.
    Said repeated;
    EXPECT_FALSE(Parser::ParseMergeProducts(R"([{"mergedItemId": "a", "side1": "x"}, {"mergedItemId": "a"}, {"side1": "y"},
        {"mergedItemId": "a", "side1": "z"}])",
                                            repeated.error(), repeated.warn())
                     .has_value());
    EXPECT_THAT(repeated.errors, ElementsAre("mergeProducts row 3: mandatory column 'mergedItemId' is missing or blank",
                                             "mergeProducts row 4: duplicate mergedItemId 'a'"));
}

TEST(MiniMergeTravelerTabs, CollectionsReadRewardsInOrderTheGrandRewardFromRowOneAndTheFirstRewardOfAGroup) {
    Said said;
    // Rows 1 and 2 share the group "bakery" and both carry rewards and a grand reward, so row 2
    // triggers both "ignored" warnings. Row 3 has neither a group nor rewards and is still valid.
    const auto book = Parser::ParseCollections(R"([
        {"groupId": " bakery ", "category": "bun", "slotRewardType": "Coins", "completeRewardId1": "chest", "completeRewardType1": "Chest",
         "completeRewardAmount1": "1", "completeRewardId2": "gems", "completeRewardType2": "Currency", "completeRewardAmount2": " 5 ",
         "grandRewardId": " crown ", "grandRewardIdType": "Item"},
        {"groupId": "bakery", "category": "pie", "slotRewardType": "Coins", "completeRewardId1": "coins", "completeRewardType1": "Currency",
         "completeRewardAmount1": "20", "grandRewardId": "other"},
        {"category": "jam", "slotRewardType": "Energy"}])",
                                               said.error(), said.warn());
    ASSERT_TRUE(book.has_value());
    EXPECT_THAT(said.errors, IsEmpty());
    ASSERT_EQ(book->rows.size(), 3u);
    EXPECT_EQ(book->rows[0].groupId, std::optional<std::string>("bakery"));
    ASSERT_EQ(book->rows[0].completeRewards.size(), 2u);
    // Deconstruct yields id, amount, type, whereas the tab names them id, type, amount. The padded
    // " 5 " is read as 5.
    EXPECT_EQ(book->rows[0].completeRewards[1].Deconstruct(), std::make_tuple(std::string("gems"), 5, std::string("Currency")));
    EXPECT_EQ(book->rows[1].completeRewards.size(), 1u) << "the record keeps them; the book section takes the first row's";
    // A missing group is nullopt, not an empty string.
    EXPECT_EQ(book->rows[2].groupId, std::nullopt);
    ASSERT_TRUE(book->grandReward.has_value());
    // The rows give no amount for the grand reward; it comes out as 1.
    EXPECT_EQ(book->grandReward->Deconstruct(), std::make_tuple(std::string("crown"), 1, std::string("Item")));
    // Both warnings concern row 2, the grand reward first. They do not stop the tab from being
    // accepted.
    EXPECT_THAT(said.warnings,
                ElementsAre("collections row 2: grandReward columns are only read from the first row — ignored here",
                            "collections row 2: group 'bakery' already takes its completion reward from row 1 — these completeReward "
                            "columns are IGNORED (the first row of a group wins)"));
}

TEST(MiniMergeTravelerTabs, BrokenCollectionsTabsNameEveryProblem) {
    struct Case {
        const char* json;
        std::vector<std::string> errors;
    };
    // One bad cell can give two messages: in the third tab amount 0 invalidates the first reward,
    // which then counts as blank, so the filled second one is out of order too. In the fourth, row
    // 3 introduces category 'b' and row 4 is reported as its repeat. In the last, group 'b' in row
    // 1 clashes with a category that first appears in row 2, so the check spans the whole tab.
    const Case cases[] = {
        {"[]", {"collections: no rows — the collection book is mandatory"}},
        {R"([{"category": "a", "slotRewardType": "C", "completeRewardId2": "x", "completeRewardType2": "T", "completeRewardAmount2": "1"}])",
         {"collections row 1: 'completeRewardId2' is filled while an earlier complete reward is blank — fill the reward columns in order"}},
        {R"([{"category": "a", "slotRewardType": "C", "completeRewardId1": "x", "completeRewardType1": "T", "completeRewardAmount1": "0",
              "completeRewardId2": "y", "completeRewardType2": "T", "completeRewardAmount2": "1"}])",
         {"collections row 1: column 'completeRewardAmount1' must be >= 1 (got 0)",
          "collections row 1: 'completeRewardId2' is filled while an earlier complete reward is blank — fill the reward columns in order"}},
        {R"([{"category": "a", "slotRewardType": "C", "completeRewardType1": "T", "grandRewardId": "crown"}, {"slotRewardType": "C"},
             {"category": "b", "slotRewardType": "C"}, {"category": "b", "slotRewardType": "C"}])",
         {"collections row 1: 'completeRewardId1' is blank but the rest of the triple is filled",
          "collections row 1: the grand reward needs both 'grandRewardId' and 'grandRewardIdType' (or neither)",
          "collections row 2: mandatory column 'category' is missing or blank", "collections row 4: duplicate category 'b'"}},
        {R"([{"groupId": "b", "category": "a", "slotRewardType": "C"}, {"category": "b", "slotRewardType": "C"}])",
         {"collections row 1: groupId 'b' is also a category in this tab — the two would share one bundle-claim key; rename the group"}},
    };
    for (const Case& c : cases) {
        Said said;
        EXPECT_FALSE(Parser::ParseCollections(c.json, said.error(), said.warn()).has_value()) << c.json;
        EXPECT_EQ(said.errors, c.errors) << c.json;
    }
}

// The smallest valid progression with a door: stage 1 has its key and position, and stage 2, being
// last, needs neither.
constexpr const char* kStages2 = R"([{"stage": "1", "keyItemId": "key", "doorPositionX": "1", "doorPositionY": "1"}, {"stage": "2"}])";
// A board of a single open cell, which is why the loaded grid is expected to be 1 wide.
constexpr const char* kBoard = R"([{"cellX": "0", "cellY": "0", "cellState": "Open"}])";

// A complete, valid set of files for one event. Since it loads without complaint as it stands, a
// test that changes one entry knows that the reported reason comes from that change. Changes to
// the map belong before Load.
struct TravelerFiles {
    // Apart from the event list, each file name is the event id "trip" followed by the tab name;
    // boards also carry their stage number, counted from 1.
    std::shared_ptr<RealtimeFileProvider::Files> files = std::make_shared<RealtimeFileProvider::Files>(RealtimeFileProvider::Files{
        {"miniMergeEvent", R"({"events": [{"id": "trip", "eventType": "traveler", "tabs": {"stages": "0"}}]})"},
        {"trip_stages", kStages2},
        {"trip_mergeProducts", R"([{"mergedItemId": "a_2", "side1": "b_1"}])"},
        {"trip_progressCollections", R"([{"category": "a", "slotRewardType": "Coins"}])"},
        {"trip_fieldConfig_1", kBoard},
        {"trip_fieldConfig_2", kBoard}});

    std::unique_ptr<MiniMergeEventRepository> Load() {
        // Clears earlier log lines first, so that later counts cover this load alone.
        platform::Log::ClearRecent();
        auto repository = std::make_unique<MiniMergeEventRepository>(std::make_unique<RealtimeFileProvider>(files));
        repository->Load("miniMergeEvent");
        return repository;
    }
};

TEST(MiniMergeTravelerTabs, ATravelerEventLoadsOneBoardPerStage) {
    TravelerFiles trip;
    const auto repository = trip.Load();
    // The cast gives null both when "trip" was not found and when it is another kind of event. The
    // ASSERT then ends the test before the pointer is used.
    const auto config = std::dynamic_pointer_cast<const MiniMergeTravelerEventConfig>(repository->Find("trip"));
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->eventType, EMiniMergeEventType::Traveler);
    EXPECT_EQ(config->stages.size(), 2u);
    EXPECT_EQ(config->stageFields.size(), 2u);
    EXPECT_EQ(config->fieldData.gridWidth, 1);
    EXPECT_EQ(config->mergeProducts.size(), 1u);
    EXPECT_EQ(config->collections.rows.size(), 1u);
    EXPECT_TRUE(config->skinConfigAddress.empty()) << "the remote balance fills it at activation";
    // A valid event must load with no line from the repository, not even a warning.
    EXPECT_EQ(LogLinesWith("[MiniMergeEventRepository]"), 0);
}

TEST(MiniMergeTravelerTabs, ATravelerWhoseTabsOrBoardsDisagreeIsSkippedWithItsReason) {
    // The message may be just the beginning of the expected line, so some cases leave out its
    // tail.
    struct Case {
        const char* name;
        std::function<void(RealtimeFileProvider::Files&)> change;
        const char* message;
    };
    // Each change breaks one rule. A missing first board has its own message instead of a count
    // mismatch. A cell marked "Removed" is a valid row, unlike cellX "x", but leaves nothing to
    // play on. A book that is absent and a book that is present but empty are reported
    // differently, the latter with the parser's own text.
    const Case cases[] = {
        {"three stages, two boards", [](auto& f) { f["trip_stages"] = R"([{"stage": "1", "keyItemId": "k", "doorPositionX": "0",
             "doorPositionY": "0"}, {"stage": "2", "keyItemId": "k", "doorPositionX": "0", "doorPositionY": "0"}, {"stage": "3"}])"; },
         "[MiniMergeEventRepository] traveler 'trip': the stages tab has 3 row(s) but 2 'trip_fieldConfig_1…' field file(s) loaded — "
         "stages and per-stage boards must match one to one. Event skipped."},
        {"boards 1 and 3 only", [](auto& f) {
             // Boards 1 and 3 are present, yet the message counts 1: boards are taken in unbroken
             // sequence, so the gap at 2 hides board 3.
             f.erase("trip_fieldConfig_2");
             f["trip_fieldConfig_3"] = kBoard;
         },
         "[MiniMergeEventRepository] traveler 'trip': the stages tab has 2 row(s) but 1 'trip_fieldConfig_1…' field file(s) loaded"},
        {"no first board", [](auto& f) { f.erase("trip_fieldConfig_1"); },
         "[MiniMergeEventRepository] traveler 'trip': no stage field file found — 'trip_fieldConfig_1.json' is mandatory. Event skipped."},
        {"a bad board row", [](auto& f) { f["trip_fieldConfig_2"] = R"([{"cellX": "x", "cellY": "0", "cellState": "Open"}])"; },
         "[MiniMergeEventRepository] traveler 'trip': field file 'trip_fieldConfig_2.json' has invalid rows. Event skipped."},
        {"a board of holes", [](auto& f) { f["trip_fieldConfig_1"] = R"([{"cellX": "0", "cellY": "0", "cellState": "Removed"}])"; },
         "[MiniMergeEventRepository] traveler 'trip': field file 'trip_fieldConfig_1.json' has no playable cells. Event skipped."},
        {"no book file", [](auto& f) { f.erase("trip_progressCollections"); },
         "[MiniMergeEventRepository] traveler 'trip': file 'trip_progressCollections.json' is missing — add the hand-written mock (or "
         "fetch the tab once the sheet has it). Event skipped."},
        {"a refused book", [](auto& f) { f["trip_progressCollections"] = "[]"; },
         "[MiniMergeEventRepository] traveler 'trip': collections: no rows — the collection book is mandatory"},
    };
    for (const Case& c : cases) {
        // The files are rebuilt for each case, so an erased or replaced entry does not carry over.
        TravelerFiles trip;
        c.change(*trip.files);
        const auto repository = trip.Load();
        EXPECT_TRUE(repository->configs().empty()) << c.name;
        // Exactly one matching line: the reason is given, and not repeated.
        EXPECT_EQ(LogLinesWith(c.message), 1) << c.name;
    }
}

} // namespace
