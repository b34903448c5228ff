/*
 * Checks the import that turns spreadsheet tabs into JSON tables, from CSV text through the batch
 * plan and the retries to the files on disk. The static helpers are called directly, while
 * DownloadAndParseList is run whole, with a scripted or local fetcher in place of the network. The
 * pause between tries is handed in as a callback, so the tests can list the waits in milliseconds.
 * Each test that writes files gets a temporary project folder of its own.
 */
#include "CsvReader.h"
#include "DownloadDataFromGoogle.h"
#include "IImportLog.h"
#include "ISheetFetcher.h"
#include "LocalCsvFetcher.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

using namespace Orchardy::Scripts::Editor;
using Orchardy::Scripts::Data::GoogleFileDescriptor;
using Import = DownloadDataFromGoogle;

namespace {

struct CollectingLog : IImportLog {
    std::vector<std::string> errors, warnings;
    void Error(const std::string& m) override { errors.push_back(m); }
    void Warn(const std::string& m) override { warnings.push_back(m); }
};

// Fails a set number of times per tab, then writes the tab's scripted CSV.
struct ScriptedFetcher : ISheetFetcher {
    std::map<std::string, std::string> csvByTab;
    std::map<std::string, int> failuresLeft;
    std::vector<std::string> addresses;

    std::optional<std::string> TryDownload(const GoogleFileDescriptor& d, const std::string& address,
                                           const std::filesystem::path& path) override {
        // Failed tries are recorded too, so the size of this list is the number of tries over all
        // tabs.
        addresses.push_back(address);
        // The count is tested before it drops: with 2 set, the first two tries see 2 and 1 and
        // fail, and the third sees 0 and goes on. A tab with no entry starts at 0 and succeeds at
        // once.
        if (failuresLeft[d.googleId]-- > 0) return std::string("connection reset");
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the importer reads the file. A tab with no scripted text gives an empty file.
        std::ofstream(path, std::ios::binary) << csvByTab[d.googleId];
        return std::nullopt;
    }
};

// Binary mode leaves line ends alone, so results compare byte for byte. A file that can't be
// opened reads as an empty string.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

SheetImportSettings Settings(const testsupport::TempDir& dir) {
    return {dir.path(), "https://sheets.example/pub-base", "PUBID", "https://sheets.example/d"};
}

} // namespace

TEST(SheetImportToJsonTest, EscapesTextAndWritesOnlyRealArraysRaw) {
    const CsvReader csv = CsvReader::FromText(
        "name,value\n"
        "list,\" [1, 2, 3] \"\n"
        "number,42\n"
        "empty,\n"
        "quote,\"say \"\"hi\"\"\"\n"
        "slash,C:\\dir\\file\n"
        "bracketText,Gift [big]\n"
        "brokenList,\"[1,\"\n"
        "object,\"{\"\"a\"\":1}\"\n"
        "short\n",
        "inline");
    const std::string text = Import::ToJson(csv);
    const auto json = nlohmann::json::parse(text);  // the fault: quotes and backslashes used to break this
    ASSERT_TRUE(json.is_array());
    // Nine data rows; the header line gives the keys and no object.
    ASSERT_EQ(json.size(), 9u);
    EXPECT_EQ(json[0]["value"], nlohmann::json::array({1, 2, 3}));
    // Numbers stay strings, as only arrays are written without quotes.
    EXPECT_EQ(json[1]["value"], "42");
    EXPECT_EQ(json[2]["value"], "");
    EXPECT_EQ(json[3]["value"], "say \"hi\"");
    EXPECT_EQ(json[4]["value"], "C:\\dir\\file");
    EXPECT_EQ(json[5]["value"], "Gift [big]");
    // An opening bracket is not enough: the cell has to parse as a whole array, or it is written
    // as text and the output stays valid.
    EXPECT_EQ(json[6]["value"], "[1,");
    EXPECT_EQ(json[7]["value"], "{\"a\":1}");  // only arrays go in raw
    // The last row has no second cell at all, so the key is left out, unlike the row "empty,"
    // whose cell is there and gives "".
    EXPECT_FALSE(json[8].contains("value"));
}

TEST(SheetImportToJsonTest, TheAwkwardFixtureConvertsToValidJson) {
    const CsvReader csv(testsupport::SourceDir() / "tests/tools/sheet_import/fixtures/awkward.csv");
    const auto json = nlohmann::json::parse(Import::ToJson(csv));
    ASSERT_EQ(json.size(), 5u);
    // The header cell itself holds quotes, so keys need the same escaping as values.
    EXPECT_EQ(json[0]["\"quoted\""], "say \"hi\"");
    EXPECT_EQ(json[0]["rewards"], nlohmann::json::array({1, 2, 3}));
    EXPECT_EQ(json[4]["name"], "tab\tin");
    EXPECT_EQ(json[4]["rewards"], "[1");
}

TEST(SheetImportTest, RetryRulesAndMessages) {
    // The number is the tries already made: after the third there is no other, and zero tries is
    // no reason for a retry.
    const std::pair<int, bool> retries[] = {{0, false}, {1, true}, {2, true}, {3, false}};
    for (auto [attempts, retry] : retries) EXPECT_EQ(Import::ShouldRetry(attempts), retry) << attempts;
    // The wait is 400 ms times the tries made, so 2 gives 800 and 3 gives 1200; counts below one
    // are taken as one.
    const std::pair<int, int> delays[] = {{-1, 400}, {0, 400}, {1, 400}, {2, 800}, {3, 1200}};
    for (auto [attempts, delay] : delays) EXPECT_EQ(Import::RetryDelayMs(attempts), delay) << attempts;
    EXPECT_EQ(Import::DownloadFailureMessage("levelConfig", 3, "timeout"),
              "fetch: tab 'levelConfig' failed after 3 attempt(s) — timeout");
}

TEST(SheetImportTest, BuildsBothAddressForms) {
    testsupport::TempDir dir;
    ScriptedFetcher fetcher;
    const Import import(Settings(dir), fetcher);
    // An empty third field selects the published document from the settings; a filled one, as in
    // the second check, names its own document and uses the export form.
    EXPECT_EQ(import.BuildUrl({"levelConfig", "1092306908", ""}),
              "https://sheets.example/pub-base/PUBID/pub?gid=1092306908&single=true&output=csv");
    EXPECT_EQ(import.BuildUrl({"shared", "17", "SHEET"}), "https://sheets.example/d/SHEET/export?format=csv&gid=17");
}

TEST(SheetImportTest, PlanKeepsTheFirstPlaceAndTheLastDescriptorOfARepeatedName) {
    CollectingLog log;
    const GoogleFileDescriptor a{"levelConfig", "1", ""}, b{"weeklyGoals", "2", ""}, c{"levelConfig", "3", ""};
    // The null entry is skipped. Descriptors a and c share a name, so the first slot comes from
    // a's place in the batch but carries c's id, "3".
    const std::vector<const GoogleFileDescriptor*> batch = {&a, nullptr, &b, &c};
    const auto plan = Import::PlanBatch(&batch, log);
    ASSERT_EQ(plan.size(), 2u);
    EXPECT_EQ(plan[0].fileName, "levelConfig");
    EXPECT_EQ(plan[0].googleId, "3");
    EXPECT_EQ(plan[1].fileName, "weeklyGoals");
    EXPECT_EQ(log.warnings, (std::vector<std::string>{
                                "fetch: tab 'levelConfig' appears twice in one batch — the last one wins"}));
    EXPECT_TRUE(Import::PlanBatch(nullptr, log).empty());
}

TEST(SheetImportTest, RetriesAFlakyTabAndWritesCsvAndJson) {
    testsupport::TempDir dir;
    ScriptedFetcher fetcher;
    fetcher.csvByTab["7"] = "id,rewards\n1,[5]\n";
    fetcher.failuresLeft["7"] = 2;
    std::vector<int> waits;
    Import import(Settings(dir), fetcher, [&](int ms) { waits.push_back(ms); });
    CollectingLog log;
    const std::vector<GoogleFileDescriptor> tabs = {{"levelConfig", "7", ""}};
    const auto tables = import.DownloadAndParseList(&tabs, {}, &log);

    // Two failures give two waits, and a batch of one tab adds no pause after it.
    EXPECT_EQ(waits, (std::vector<int>{400, 800}));
    ASSERT_EQ(tables.count("levelConfig"), 1u);
    EXPECT_EQ(tables.at("levelConfig"), R"([{"id":"1","rewards":[5]}])");
    EXPECT_EQ(ReadFile(dir.path() / "Orchardy/Resources/Data/levelConfig.json"), tables.at("levelConfig"));
    EXPECT_EQ(ReadFile(dir.path() / "Orchardy/Resources/Data/Raw/levelConfig.csv"), fetcher.csvByTab["7"]);
    EXPECT_TRUE(log.errors.empty());
}

TEST(SheetImportTest, ATabThatKeepsFailingIsLeftOutAndKeepsItsOldTable) {
    testsupport::TempDir dir;
    ScriptedFetcher fetcher;
    // Five is more than the three tries allowed, so this tab can't succeed within the batch.
    fetcher.failuresLeft["1"] = 5;
    fetcher.csvByTab["2"] = "id\n9\n";
    std::vector<int> waits;
    Import import(Settings(dir), fetcher, [&](int ms) { waits.push_back(ms); });
    // The folder has to exist first, because opening an output stream does not create directories.
    Import::CreateFolder(import.finalPath());
    std::ofstream(import.finalPath() / "levelConfig.json") << "[\"old\"]";

    CollectingLog log;
    std::vector<std::string> announced;
    const std::vector<GoogleFileDescriptor> tabs = {{"levelConfig", "1", ""}, {"weeklyGoals", "2", ""}};
    const auto tables = import.DownloadAndParseList(&tabs, [&](const auto& d) { announced.push_back(d.fileName); }, &log);

    EXPECT_EQ(fetcher.addresses.size(), 4u);  // three tries, then the next tab
    // 400 and 800 follow the first two failures. The third failure adds no retry wait, and 250 is
    // the pause before the next tab.
    EXPECT_EQ(waits, (std::vector<int>{400, 800, 250}));
    // The callback is called for the failed tab as well, in batch order.
    EXPECT_EQ(announced, (std::vector<std::string>{"levelConfig", "weeklyGoals"}));
    EXPECT_EQ(tables.count("levelConfig"), 0u);
    EXPECT_EQ(tables.count("weeklyGoals"), 1u);
    EXPECT_EQ(log.errors, (std::vector<std::string>{
                              "fetch: tab 'levelConfig' failed after 3 attempt(s) — connection reset"}));
    EXPECT_EQ(ReadFile(import.finalPath() / "levelConfig.json"), "[\"old\"]");
}

TEST(SheetImportTest, ReadsLocalCsvFilesAndRefusesNamesOutsideTheFolder) {
    testsupport::TempDir source, project;
    // The row has Windows line ends and a comma inside quotes, so a plain split at commas would
    // cut the item name in two.
    std::ofstream(source.path() / "giftWhitelist.csv") << "item,weight\r\n\"Coin, big\",3\r\n";
    LocalCsvFetcher fetcher(source.path());
    // The empty wait callback lets the missing file go through all its tries without delay.
    Import import(Settings(project), fetcher, [](int) {});
    CollectingLog log;
    const std::vector<GoogleFileDescriptor> tabs = {{"giftWhitelist", "1", ""}, {"../escape", "2", ""},
                                                    {"missing", "3", ""}};
    const auto tables = import.DownloadAndParseList(&tabs, {}, &log);

    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(tables.at("giftWhitelist"))[0]["item"], "Coin, big");
    // Errors come in batch order: the refused name first, then the missing file. Neither stops the
    // tab before it from being returned.
    ASSERT_EQ(log.errors.size(), 2u);
    EXPECT_NE(log.errors[0].find("'../escape' is not a plain table name"), std::string::npos);
    EXPECT_NE(log.errors[1].find("fetch: tab 'missing' failed after 3 attempt(s)"), std::string::npos);
}
