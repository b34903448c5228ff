/*
 * Checks which registry rows survive parsing, what a blank type becomes and how broken text is
 * answered. Some tests go through the repository, which keeps the parsed rows, and others call
 * Parse or ParseDocument directly. A dropped row is visible only in the log, so the tests count
 * lines along with rows.
 */
#include "events/mini_merge/tables/MiniMergeEventRepository.h"
#include "support/LogLines.h"
#include "support/TableFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using Orchardy::Scripts::SpecialEvents::MiniMerge::MiniMergeEventRegistry;
using Orchardy::Scripts::SpecialEvents::MiniMerge::MiniMergeEventRepository;
using testsupport::LogLinesWith;

std::vector<std::string> Ids(const std::vector<MiniMergeEventRegistry::Row>& rows) {
    std::vector<std::string> ids;
    for (const auto& row : rows) ids.push_back(row.id);
    return ids;
}

class MiniMergeRegistry : public testing::Test {
protected:
    // The log is shared between tests, so a count is meaningful only after it has been emptied.
    void SetUp() override { platform::Log::ClearRecent(); }
};

// The null entry and the row with an empty id give one line each, hence two. The second bakery row
// is dropped as a whole: neither its traveler type nor its stages tab is merged into the first.
TEST_F(MiniMergeRegistry, KeepsTheFirstRowOfAnIdAndDropsRowsWithoutOne) {
    const auto repository = testsupport::LoadTable<MiniMergeEventRepository>(R"({
        "shared": {"spreadsheetId": "s", "tabs": {"localization": "3"}},
        "events": [
            {"id": "bakery", "eventType": "tokens", "tabs": {"eventConfig": "1"}},
            null,
            {"id": "", "tabs": {"eventConfig": "1"}},
            {"id": "bakery", "eventType": "traveler", "tabs": {"stages": "2"}},
            {"id": "voyage", "eventType": "traveler", "tabs": {"stages": "2"}}
        ]})");
    const auto& rows = repository->registryRows();
    EXPECT_THAT(Ids(rows), testing::ElementsAre("bakery", "voyage"));
    EXPECT_EQ(rows[0].eventType, "tokens") << "the first bakery row wins";
    EXPECT_EQ(LogLinesWith("registry row without an id — skipped"), 2);
    EXPECT_EQ(LogLinesWith("duplicate registry id 'bakery' — row skipped"), 1);
}

// Row a has no tabs key and row b has an empty map. Both are treated as having no tabs, so the
// line appears twice.
TEST_F(MiniMergeRegistry, ABlankEventTypeIsTokensAndARowWithoutTabsStaysButIsReported) {
    const auto rows = MiniMergeEventRegistry::Parse(R"({"events": [{"id": "a", "eventType": "  "}, {"id": "b", "eventType": "Tokens", "tabs": {}}]})");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].eventType, "tokens");
    EXPECT_EQ(rows[1].eventType, "Tokens") << "kinds are matched exactly later, not here";
    EXPECT_EQ(LogLinesWith("has no 'tabs' map — it fetches nothing"), 2);
}

TEST_F(MiniMergeRegistry, FileNamesJoinTheOwnerAndTheTab) {
    MiniMergeEventRegistry::Row row;
    row.id = "mm_bakery";
    EXPECT_EQ(row.FileName("localization"), "mm_bakery_localization");
    EXPECT_EQ(MiniMergeEventRegistry::SharedBlock::FileName("runtimeItems"), "shared_runtimeItems");
}

// The texts are a list that breaks off, events as an object, a list at the top level, and an id
// that is a number. A wrongly typed id costs the whole registry, while an empty id costs just its
// row.
TEST_F(MiniMergeRegistry, MalformedOrEmptyRegistriesHaveNoRowsAndNeverThrow) {
    for (const char* text : {"{\"events\": [", "{\"events\": {\"id\": \"a\"}}", "[1, 2]", "{\"events\": [{\"id\": 7}]}"}) {
        platform::Log::ClearRecent();
        EXPECT_TRUE(testsupport::LoadTable<MiniMergeEventRepository>(text)->registryRows().empty()) << text;
        EXPECT_EQ(LogLinesWith("[MiniMergeEventRegistry] malformed registry json — "), 1) << text;
    }
    // The text null gives no document at all. An object without events is a valid document with an
    // empty list, and its shared block can still be used.
    EXPECT_FALSE(MiniMergeEventRegistry::ParseDocument("null").has_value());
    const auto noEvents = MiniMergeEventRegistry::ParseDocument(R"({"shared": {"spreadsheetId": "s", "tabs": {"items": "1"}}})");
    ASSERT_TRUE(noEvents.has_value());
    EXPECT_TRUE(noEvents->events.empty());
    EXPECT_EQ(noEvents->shared.tabs.at("items"), "1");
}

} // namespace
