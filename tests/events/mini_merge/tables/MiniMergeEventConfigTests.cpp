/*
 * Checks how the mini-merge event tables become configs, first from texts held in memory and then
 * from the shipped files. The registry lists the events, and for a tokens event the repository
 * reads one file ending in _eventConfig and one ending in _fieldConfig, both named after the event
 * id. An event that cannot be read is skipped with a log line while the others still load, so the
 * tests count log lines as well as configs. The last test joins the shipped tables with the skins
 * and the asset catalogue.
 */
#include "data/static_data/RealtimeFileProvider.h"
#include "data/static_data/ResourcesFileProvider.h"
#include "events/mini_merge/tables/MiniMergeEventRepository.h"
#include "events/mini_merge/tables/MiniMergeSharedRepository.h"
#include "mini_merge/config/MiniMergeEventConfig.h"
#include "mini_merge/config/MiniMergeEventConfigReader.h"
#include "support/LogLines.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace {

using namespace Orchardy::Scripts::SpecialEvents::MiniMerge;
using Orchardy::Scripts::Data::RealtimeFileProvider;
using testsupport::LogLinesWith;

// One column with two cells, of which the first is playable. The removed cell still counts towards
// the size, so the grid is 1 wide and 2 high.
constexpr const char* kLayout = R"([
    {"cellX": "0", "cellY": "0", "cellState": "Open", "itemId": "oven_1"},
    {"cellX": "0", "cellY": "1", "cellState": "Removed", "itemId": ""}
])";

// The rows are pasted in as raw JSON, so several of them need commas in between.
std::string Registry(const std::string& rows) { return R"({"events": [)" + rows + "]}"; }

// Holds the table files in memory under the names the repository asks for. They have to be in
// place before Load, because the reading happens there.
struct EventFiles {
    std::shared_ptr<RealtimeFileProvider::Files> files = std::make_shared<RealtimeFileProvider::Files>();

    std::unique_ptr<MiniMergeEventRepository> Load(const std::string& registry) {
        (*files)["miniMergeEvent"] = registry;
        // Clearing the log here makes the later counts cover this load alone.
        platform::Log::ClearRecent();
        auto repository = std::make_unique<MiniMergeEventRepository>(std::make_unique<RealtimeFileProvider>(files));
        repository->Load("miniMergeEvent");
        return repository;
    }
    // The config text is put inside brackets and may hold several rows separated by commas, as the
    // one for bakery does. The layout is stored as it is and must bring its own brackets.
    void Tokens(const std::string& id, const std::string& configRow, const std::string& layout = kLayout) {
        (*files)[id + "_eventConfig"] = "[" + configRow + "]";
        (*files)[id + "_fieldConfig"] = layout;
    }
};

std::vector<std::string> Ids(const MiniMergeEventRepository& repository) {
    std::vector<std::string> ids;
    for (const auto& config : repository.configs()) ids.push_back(config->id);
    return ids;
}

// Six registry rows give two configs. The event missing has no files, noLayout lacks its field
// file, holes has a single cell that is removed, and capital writes its type with a capital
// letter, which matches no kind. Since orchard comes last, its loading shows that the failures
// before it do not end the loop. The bakery row names no type and is read as a tokens event.
TEST(MiniMergeEventConfigs, TokensEventsLoadInRegistryOrderAndBrokenOnesAreSkippedAlone) {
    EventFiles events;
    events.Tokens("bakery", R"({"id": "bakery", "skinConfigAddress": " MiniMerge/skin ", "sceneName": " MiniMergeScene_A ",
        "orderTokensMinPrice": " +6 ", "orderTokensCount": "2", "orderTokensChance": "0,25", "orderTokensMaxMarked": "-1",
        "tokenInitAmount": "12"}, {"id": "second", "tokenInitAmount": "99"})");
    events.Tokens("holes", R"({"id": "holes"})", R"([{"cellX": "0", "cellY": "0", "cellState": "Removed"}])");
    events.Tokens("orchard", R"({"id": "orchard"})");
    (*events.files)["noLayout_eventConfig"] = R"([{"id": "noLayout"}])";
    const auto repository = events.Load(Registry(R"(
        {"id": "bakery", "tabs": {"eventConfig": "0"}},
        {"id": "missing", "eventType": "tokens", "tabs": {"eventConfig": "0"}},
        {"id": "noLayout", "tabs": {"eventConfig": "0"}},
        {"id": "holes", "tabs": {"eventConfig": "0"}},
        {"id": "capital", "eventType": "Tokens", "tabs": {"eventConfig": "0"}},
        {"id": "orchard", "eventType": "tokens", "tabs": {"eventConfig": "0"}})"));

    EXPECT_THAT(Ids(*repository), testing::ElementsAre("bakery", "orchard"));
    EXPECT_EQ(repository->registryRows().size(), 6u) << "every valid row stays for its localization";
    // Find returns the common config type. The cast gives null for another kind or an unknown id,
    // so it is checked before the token fields are read.
    const auto bakery = std::dynamic_pointer_cast<const MiniMergeTokensEventConfig>(repository->Find("bakery"));
    ASSERT_NE(bakery, nullptr);
    EXPECT_EQ(bakery->eventType, EMiniMergeEventType::Tokens);
    EXPECT_EQ(bakery->skinConfigAddress, " MiniMerge/skin ") << "the address is taken as written";
    // The scene name loses its outer blanks, unlike the skin address above.
    EXPECT_EQ(bakery->sceneName, "MiniMergeScene_A");
    EXPECT_EQ(bakery->orderTokens.minOrderPrice, 6);
    EXPECT_EQ(bakery->orderTokens.tokensPerOrder, 2);
    EXPECT_FLOAT_EQ(bakery->orderTokens.chance, 0.25f) << "a decimal comma reads as a point";
    EXPECT_EQ(bakery->orderTokens.maxMarked, -1) << "no range check";
    EXPECT_EQ(bakery->tokenInitAmount, 12) << "only the first row is read";
    EXPECT_EQ(bakery->fieldData.gridWidth, 1);
    EXPECT_EQ(bakery->fieldData.gridHeight, 2);
    EXPECT_EQ(repository->Find("nothing"), nullptr);

    // A skipped event leaves exactly one line, which names the file or the id at fault. The same
    // holds for the three checks that follow.
    EXPECT_EQ(LogLinesWith("[MiniMergeEventRepository] file 'missing_eventConfig.json' is missing — run Orchardy/Import From Google "
                           "(Fetch). Event skipped."),
              1);
    EXPECT_EQ(LogLinesWith("[MiniMergeEventRepository] file 'noLayout_fieldConfig.json' is missing — run Orchardy/Import From "
                           "Google (Fetch). Event skipped."),
              1);
    EXPECT_EQ(LogLinesWith("[MiniMergeEventRepository] field file 'holes_fieldConfig.json' has no playable cells — fix the field "
                           "tab and re-run Fetch. Event skipped."),
              1);
    EXPECT_EQ(LogLinesWith("[MiniMergeEventRepository] 'capital': unknown eventType 'Tokens' — no parser for this kind. Event "
                           "skipped."),
              1);
}

// One config tab row per case, read on its own: what each column becomes and what is said about it.
TEST(MiniMergeEventConfigs, ConfigTabCellsFallBackToTheirDefaultsOneByOne) {
    struct Case {
        const char* row;
        int minPrice, perOrder;
        float chance;
        int maxMarked, init;
        const char* message; // nullptr: nothing is logged
    };
    // The first row shows the defaults 4, 1, 0.5, 3 and 10. An unreadable cell silently falls back
    // to its own default: 4.5 is not a whole number, so the price stays 4, and +-2 has two signs,
    // so the cap stays 3. An amount of -5 is readable but negative and becomes 0 with a message.
    // The price 7 is a JSON number instead of text and is accepted, and the chance -0,5 passes
    // through as -0.5.
    const Case cases[] = {
        {R"({"id": "e"})", 4, 1, 0.5f, 3, 10, nullptr},
        {R"({"id": "e", "orderTokensMinPrice": "4.5", "orderTokensCount": "x", "orderTokensChance": "half",
             "orderTokensMaxMarked": "", "tokenInitAmount": "ten"})",
         4, 1, 0.5f, 3, 10, nullptr},
        {R"({"id": "e", "orderTokensChance": " 1e-1 ", "tokenInitAmount": " -5 "})", 4, 1, 0.1f, 3, 0,
         "[MiniMergeEventRepository] 'e': negative tokenInitAmount -5 in the config tab — clamped to 0."},
        {R"({"id": "other", "orderTokensMaxMarked": "+-2"})", 4, 1, 0.5f, 3, 10,
         "[MiniMergeEventRepository] config tab id 'other' differs from registry id 'e' — the registry id wins."},
        {R"({"id": "e", "orderTokensMinPrice": 7, "orderTokensChance": "-0,5"})", 7, 1, -0.5f, 3, 10, nullptr},
    };
    for (const Case& c : cases) {
        // Without this, messages from earlier rows would be counted again.
        platform::Log::ClearRecent();
        const auto config = MiniMergeEventRepository::ParseEventConfig(std::string("[") + c.row + "]", "e", "e_eventConfig");
        ASSERT_NE(config, nullptr) << c.row;
        EXPECT_EQ(config->id, "e") << c.row;
        EXPECT_EQ(config->orderTokens.minOrderPrice, c.minPrice) << c.row;
        EXPECT_EQ(config->orderTokens.tokensPerOrder, c.perOrder) << c.row;
        EXPECT_FLOAT_EQ(config->orderTokens.chance, c.chance) << c.row;
        EXPECT_EQ(config->orderTokens.maxMarked, c.maxMarked) << c.row;
        EXPECT_EQ(config->tokenInitAmount, c.init) << c.row;
        // If no message is expected, the bare tag is searched and must not occur at all. Otherwise
        // the full text must occur once.
        EXPECT_EQ(LogLinesWith(c.message ? c.message : "[MiniMergeEventRepository]"), c.message ? 1 : 0) << c.row;
    }
    // None of these texts has a usable first row: an empty list, an object instead of a list,
    // broken JSON, and a list whose entry is not an object. They share one message and a null
    // result, and nothing is thrown.
    for (const char* text : {"[]", "{}", "not json", "[1]"}) {
        platform::Log::ClearRecent();
        EXPECT_EQ(MiniMergeEventRepository::ParseEventConfig(text, "e", "e_eventConfig"), nullptr) << text;
        EXPECT_EQ(LogLinesWith("[MiniMergeEventRepository] config file 'e_eventConfig.json' has no rows (header-only tab?) — fill the "
                               "sheet and re-run Fetch. Event skipped."),
                  1)
            << text;
    }
}

// The cell (0,0) is given twice. The repetition is reported, but the board still has a playable
// cell, so the event loads, unlike one whose field has no playable cell.
TEST(MiniMergeEventConfigs, LayoutRowProblemsAreLoggedButAPlayableBoardStillLoads) {
    EventFiles events;
    events.Tokens("bakery", R"({"id": "bakery"})",
                  R"([{"cellX": "0", "cellY": "0", "cellState": "Open"}, {"cellX": "0", "cellY": "0", "cellState": "Open"}])");
    const auto repository = events.Load(Registry(R"({"id": "bakery", "tabs": {"eventConfig": "0"}})"));
    EXPECT_THAT(Ids(*repository), testing::ElementsAre("bakery"));
    EXPECT_EQ(LogLinesWith("[MiniMergeEventRepository] 'bakery': field: duplicate cell (0,0)"), 1);
}

// The registry text breaks off in the middle while the files of bakery are complete, so the empty
// result comes from the registry alone.
TEST(MiniMergeEventConfigs, AMalformedRegistryLeavesNoRowsAndNoConfigs) {
    EventFiles events;
    events.Tokens("bakery", R"({"id": "bakery"})");
    const auto repository = events.Load(R"({"events": [{"id": "bakery", "tabs": )");
    EXPECT_TRUE(repository->registryRows().empty());
    EXPECT_TRUE(repository->configs().empty());
}

// The whole cell has to be a number once the outer blanks are gone. That rules out 1 2, 0x10 and
// 2.0 as whole numbers, and 99999999999 is refused because it does not fit an int.
TEST(MiniMergeEventConfigs, NumberCellsAcceptBlanksAndOneSignOnly) {
    const std::pair<const char*, std::optional<int>> ints[] = {
        {" 12 ", 12}, {"+3", 3}, {"-3", -3}, {"", std::nullopt}, {"+", std::nullopt}, {"+-1", std::nullopt}, {"1 2", std::nullopt},
        {"0x10", std::nullopt}, {"2.0", std::nullopt}, {"99999999999", std::nullopt}};
    for (const auto& [cell, value] : ints) EXPECT_EQ(MiniMergeEventRepository::ParseInt(cell), value) << "'" << cell << "'";
    // One comma may serve as the decimal point, so 0,75 is read but 1,2,3 is not. The words nan
    // and inf are refused although common number parsers accept them. The expected values are
    // exact in binary, so plain equality works here.
    const std::pair<const char*, std::optional<float>> floats[] = {
        {"0,75", 0.75f}, {" .5 ", 0.5f}, {"+1", 1.0f}, {"2e0", 2.0f}, {"1,2,3", std::nullopt}, {"nan", std::nullopt},
        {"inf", std::nullopt}, {"", std::nullopt}};
    for (const auto& [cell, value] : floats) EXPECT_EQ(MiniMergeEventRepository::ParseFloat(cell), value) << "'" << cell << "'";
}

// A file that cannot be opened gives an empty string rather than an error, so a wrong path shows
// up later, when the text is parsed.
std::string ReadAsset(const std::string& path) {
    std::ifstream in(testsupport::SourceDir() / "assets" / path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The shipped event, its skins and the shared sheet agree with each other.
TEST(MiniMergeShippedContent, TheBakeryLoadsWithoutAMessageAndItsBoardNamesOnlyKnownItems) {
    // From here on the real tables are read, so an edit to the shipped content can fail this test
    // without any change to the code.
    const auto data = testsupport::SourceDir() / "Orchardy" / "Resources";
    platform::Log::ClearRecent();
    MiniMergeEventRepository repository(std::make_unique<Orchardy::Scripts::Data::ResourcesFileProvider>(data));
    repository.Load("miniMergeEvent");
    MiniMergeSharedRepository shared(std::make_unique<Orchardy::Scripts::Data::ResourcesFileProvider>(data));
    shared.LoadShared();
    // The tag is left open at the end, so it covers the messages of the event repository and of
    // the registry alike.
    EXPECT_EQ(LogLinesWith("[MiniMergeEvent"), 0);
    EXPECT_EQ(LogLinesWith("[MiniMergeSharedRepository]"), 0);
    const auto bakery = std::dynamic_pointer_cast<const MiniMergeTokensEventConfig>(repository.Find("mm_bakery"));
    ASSERT_NE(bakery, nullptr);
    EXPECT_EQ(bakery->fieldData.gridWidth, 7);
    EXPECT_EQ(bakery->fieldData.gridHeight, 9);

    // Maps an asset's address to its file. Entries without a path are left out, so looking one of
    // them up counts as unknown.
    const nlohmann::json catalogue = nlohmann::json::parse(ReadAsset("content/catalog_1.126.json"));
    std::map<std::string, std::string> paths;
    for (const auto& asset : catalogue.at("assets"))
        if (asset.contains("path")) paths[asset.at("address").get<std::string>()] = asset.at("path").get<std::string>();
    using Orchardy::Scripts::MiniMerge::MiniMergeEventConfigReader;
    std::vector<std::string> problems;
    // The address must be known before paths.at is called below, which would throw for a missing
    // key and hide the name of the asset.
    ASSERT_TRUE(paths.count(bakery->skinConfigAddress)) << bakery->skinConfigAddress;
    const auto skin = MiniMergeEventConfigReader::Parse(ReadAsset(paths.at(bakery->skinConfigAddress)), "skin", &problems);
    ASSERT_TRUE(paths.count("MiniMergeSharedConfig"));
    const auto sharedSkin = MiniMergeEventConfigReader::Parse(ReadAsset(paths.at("MiniMergeSharedConfig")), "shared", &problems);
    ASSERT_NE(skin, nullptr);
    ASSERT_NE(sharedSkin, nullptr);
    EXPECT_THAT(problems, testing::IsEmpty());

    // A cell may start without an item. A named item has to be known to the event's own skin or to
    // the shared one, since a board can use both.
    for (const auto& cell : bakery->fieldData.cells) {
        if (cell.initialItemId.empty()) continue;
        EXPECT_TRUE(skin->TryGetItemConfig(cell.initialItemId) || sharedSkin->TryGetItemConfig(cell.initialItemId)) << cell.initialItemId;
    }
    // Comparing the two sets finds a gap on either side: an item with a look but no row in the
    // sheet, and a row in the sheet without a look.
    std::set<std::string> sheetIds, sharedSkinIds;
    for (const auto& item : shared.data().items()) sheetIds.insert(item.id);
    for (const auto& [id, config] : sharedSkin->itemConfigs()) sharedSkinIds.insert(id);
    EXPECT_EQ(sharedSkinIds, sheetIds) << "every shared consumable has its look and its economy";
    for (const auto* each : {skin.get(), sharedSkin.get()})
        for (const auto& [id, config] : each->itemConfigs()) {
            // Checks two links for each item: the sprite's address is in the catalogue, and the
            // file named there exists on disk.
            ASSERT_TRUE(paths.count(config->sprite)) << id << " draws " << config->sprite;
            EXPECT_TRUE(std::filesystem::exists(testsupport::SourceDir() / "assets" / paths.at(config->sprite))) << config->sprite;
        }
    // The log has not been cleared since the start of the test, so this count also covers reading
    // the skins and looking up their items.
    EXPECT_EQ(LogLinesWith("[MiniMerge"), 0) << "the chains build their look-ups without a fault";
}

} // namespace
