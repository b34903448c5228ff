/*
 * Checks where the popup's words come from: Localized asks the game's own texts first, then a
 * built-in table supplied by a reader function, then takes the caller's fallback. The repository
 * and the table source are static state, so the fixture clears both after each test. Further tests
 * cover the single hand-over of a parsed table from one reader to the next, the rows of the
 * shipped table, and the choice of a language from a device tag. Counters in the readers show when
 * a table was kept and when it was read anew.
 */
#include "ui/boot/BootFailureView.h"

#include "data/localization/ILocalizationRepository.h"
#include "data/localization/LocalizationRows.h"
#include "data/localization/LocalizationStringRepository.h"
#include "data/localization/LocalizationUtils.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>

#include <map>
#include <memory>
#include <stdexcept>

namespace {

using Orchardy::Scripts::Core::BootFailureView;
using Orchardy::Scripts::Core::ILocalizationRepository;
using Orchardy::Scripts::Core::LocalizationUtils;
using Orchardy::Scripts::Core::SystemLanguage;

// The game's own texts, as the language service would install them.
struct GameTexts : ILocalizationRepository {
    std::map<std::string, std::string> texts;
    bool isLoaded() const override { return true; }
    void Load(const std::string&) override {}
    void Setup(SystemLanguage) override {}
    // An unknown key comes back as its own text, so this result cannot tell a missing text from a
    // real one. TryGetString can.
    std::string GetString(const std::string& key) const override {
        const auto found = texts.find(key);
        return found == texts.end() ? key : found->second;
    }
    // An empty text counts as found and gives true. A caller that wants to pass over empty texts
    // has to test the value itself. On a miss the value is left as it was.
    bool TryGetString(const std::string& key, std::string& value) const override {
        const auto found = texts.find(key);
        if (found == texts.end()) return false;
        value = found->second;
        return true;
    }
    bool LoadOverlay(const std::string&) override { return false; }
    bool Reload(SystemLanguage) override { return true; }
};

// Each row serves a case: empty cells in one language, a repeated key, a row without an id, and a
// row with nothing in any column. The second boot_content_header replaces the first as a whole, so
// Ukrainian reads its English cell and not the older Ukrainian one.
constexpr const char* kBundled = R"([
  {"id": "boot_stalled_header", "en": "Bundled stalled", "ua": "", "ru": "Застряло"},
  {"id": "boot_content_header", "en": "Old content", "ua": "Старий", "ru": ""},
  {"id": "boot_content_header", "en": "Bundled content", "ua": "", "ru": "Загрузка"},
  {"id": "", "en": "no id"},
  {"id": "boot_no_connection_retry", "en": "", "ua": "", "ru": ""}
])";

class BootTextsTest : public ::testing::Test {
protected:
    void TearDown() override {
        LocalizationUtils::Init(nullptr);
        // The reader installed by Bundle captures this fixture, so it has to be removed before the
        // fixture is destroyed. Otherwise a later lookup could call into a dead object.
        BootFailureView::SetBundledSource(nullptr, SystemLanguage::Unknown);
    }
    void Bundle(std::string content, SystemLanguage language) {
        // The content is captured by value because the reader is stored and can run after Bundle
        // has returned. No folder name is passed, so each call makes the table be read afresh.
        BootFailureView::SetBundledSource(
            [this, content](const std::string& resource) {
                ++reads;
                // Pins the resource name the view asks for. Under another name the reader would
                // throw, the lookup would end in its fallback, and the expected bundled texts
                // would be missed.
                if (resource != "Data/localization") throw std::runtime_error("unknown resource " + resource);
                return content;
            },
            language);
    }
    int reads = 0;
};

TEST_F(BootTextsTest, LooksInTheGameThenTheBuiltInTableThenTheFallback) {
    struct Case {
        const char* what;
        bool gameReady;
        const char* gameText;  // null: the game has no such key
        SystemLanguage language;
        const char* key;
        const char* expected;
    };
    // The cases go down the chain one step at a time. For example, Ukrainian with
    // boot_stalled_header finds no game text, then an empty ua cell, and ends at the en cell of
    // the same row.
    const Case cases[] = {
        {"game text wins", true, "Game stalled", SystemLanguage::Russian, "boot_stalled_header", "Game stalled"},
        {"empty game text falls through", true, "", SystemLanguage::Russian, "boot_stalled_header", "Застряло"},
        {"missing game key falls through", true, nullptr, SystemLanguage::English, "boot_stalled_header",
         "Bundled stalled"},
        {"no game texts yet", false, nullptr, SystemLanguage::Russian, "boot_stalled_header", "Застряло"},
        {"empty ua reads en", false, nullptr, SystemLanguage::Ukrainian, "boot_stalled_header", "Bundled stalled"},
        {"later row wins", false, nullptr, SystemLanguage::Ukrainian, "boot_content_header", "Bundled content"},
        {"unknown language reads en", false, nullptr, SystemLanguage::Unknown, "boot_content_header",
         "Bundled content"},
        {"not bundled: fallback", false, nullptr, SystemLanguage::Russian, "boot_content_description", "fallback"},
        {"bundled but empty everywhere", false, nullptr, SystemLanguage::English, "boot_no_connection_retry",
         "fallback"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto game = std::make_shared<GameTexts>();
        // A null leaves the key out of the map, while an empty string is stored under it. These
        // are two different ways for the game to have no text, and both must fall through.
        if (c.gameText) game->texts[c.key] = c.gameText;
        // A null repository is the state before the game has installed its texts.
        LocalizationUtils::Init(c.gameReady ? game : nullptr);
        Bundle(kBundled, c.language);
        EXPECT_EQ(BootFailureView::Localized(c.key, "fallback"), c.expected);
    }
}

TEST_F(BootTextsTest, BuiltInTableIsReadOnceAndABrokenOneLeavesTheFallbacks) {
    Bundle(kBundled, SystemLanguage::English);
    BootFailureView::Localized("boot_stalled_header", "x");
    BootFailureView::Localized("boot_content_header", "x");
    // A key that is in no row is looked up in the kept table too, and a miss causes no second
    // read.
    BootFailureView::Localized("nothing", "x");
    EXPECT_EQ(reads, 1);

    // Three kinds of damage: text that is not JSON, an object where an array belongs, and a number
    // where a text belongs. None may throw out of Localized, since the popup is shown when
    // something has already failed.
    for (const char* broken : {"not json", R"({"id": "boot_stalled_header"})", R"([{"id": "boot_stalled_header", "en": 5}])"}) {
        SCOPED_TRACE(broken);
        Bundle(broken, SystemLanguage::English);
        EXPECT_EQ(BootFailureView::Localized("boot_stalled_header", "Something Went Wrong"), "Something Went Wrong");
    }

    // A reader that throws, as for a missing file, ends in the same way as a broken table.
    BootFailureView::SetBundledSource([](const std::string&) -> std::string { throw std::runtime_error("missing"); },
                                      SystemLanguage::English);
    EXPECT_EQ(BootFailureView::Localized("boot_stalled_header", "Something Went Wrong"), "Something Went Wrong");
}

// The app names the table's folder before the boot gate and the install names
// it again: the same folder keeps the table read and takes the new column; a
// different folder, or an unnamed reader, reads anew.
TEST_F(BootTextsTest, NamingTheSameSourceAgainKeepsTheTableAndChangesTheColumn) {
    // The reader returns the same table for either folder, so the texts alone could not show a
    // reread. This counter does.
    int folderReads = 0;
    const auto reader = [&folderReads](const std::string&) {
        ++folderReads;
        return std::string(kBundled);
    };
    BootFailureView::SetBundledSource(reader, SystemLanguage::English, "/game/Resources");
    EXPECT_EQ(BootFailureView::Localized("boot_stalled_header", "x"), "Bundled stalled");
    // Russian is found without another read, so the kept table holds the other languages as well
    // and not just the column used first.
    BootFailureView::SetBundledSource(reader, SystemLanguage::Russian, "/game/Resources");
    EXPECT_EQ(BootFailureView::Localized("boot_stalled_header", "x"), "Застряло");
    EXPECT_EQ(folderReads, 1);

    BootFailureView::SetBundledSource(reader, SystemLanguage::Russian, "/other/Resources");
    EXPECT_EQ(BootFailureView::Localized("boot_stalled_header", "x"), "Застряло");
    EXPECT_EQ(folderReads, 2) << "another folder kept the first folder's table";

    // An unnamed reader forgets the name: naming the folder again after it reads anew.
    Bundle(R"([{"id": "boot_stalled_header", "en": "Unnamed"}])", SystemLanguage::English);
    EXPECT_EQ(BootFailureView::Localized("boot_stalled_header", "x"), "Unnamed");
    // The folder has the same name as before the unnamed reader. Had that name been remembered,
    // the lookup would still give Unnamed, or an older table without a third read.
    BootFailureView::SetBundledSource(reader, SystemLanguage::English, "/other/Resources");
    EXPECT_EQ(BootFailureView::Localized("boot_stalled_header", "x"), "Bundled stalled");
    EXPECT_EQ(folderReads, 3);
}

// At a start the built-in texts read the table first and the game's own table
// reads the same file next: the second gets the first one's parse, once, and
// nothing else keeps a parse.
TEST_F(BootTextsTest, TheGamesTableTakesTheParseOfTheBuiltInTextsOnce) {
    using Orchardy::Scripts::Core::ParseAndOfferLocalizationRows;
    using Orchardy::Scripts::Core::ParseLocalizationRows;
    const std::string table = R"([{"id": "a", "en": "A"}, {"id": "b", "en": "B", "ru": "Б"}])";
    const std::string other = R"([{"id": "a", "en": "Other"}])";

    const auto offered = ParseAndOfferLocalizationRows(table);
    // The results are shared pointers, so equality here means the very same parse and not merely
    // equal rows. The later inequalities likewise mean a separate parse.
    EXPECT_EQ(ParseLocalizationRows(table), offered) << "the next reader of the same text takes the parse";
    const auto later = ParseLocalizationRows(table);
    EXPECT_NE(later, offered) << "handed over once: a later reader parses for itself";
    ASSERT_EQ(later->size(), 2u);
    EXPECT_EQ((*later)[1].ru, "Б");

    const auto offeredAgain = ParseAndOfferLocalizationRows(table);
    // Reading a different text uses up the offer without taking it, so a parse cannot stay in
    // memory waiting for a reader that may not come.
    const auto otherRows = ParseLocalizationRows(other);
    ASSERT_EQ(otherRows->size(), 1u);
    EXPECT_EQ((*otherRows)[0].en, "Other") << "another text never gets a parse of the first";
    EXPECT_NE(ParseLocalizationRows(table), offeredAgain) << "the offer went with the reader of another text";

    // A reader that offers nothing leaves nothing held for the next: an
    // overlay or a table read again after a language change is not kept.
    const auto plain = ParseLocalizationRows(table);
    EXPECT_NE(ParseLocalizationRows(table), plain);
    // Unlike Localized, the parse functions pass errors on to their caller, which decides what to
    // fall back to.
    EXPECT_THROW(ParseLocalizationRows(R"({"id": "a"})"), std::exception);
    EXPECT_THROW(ParseAndOfferLocalizationRows("not json"), std::exception);

    // Through both readers: the game's table, read after the popup's, holds its own texts.
    Bundle(kBundled, SystemLanguage::Russian);
    EXPECT_EQ(BootFailureView::Localized("boot_stalled_header", "x"), "Застряло");
    // The popup and the game treat a repeated key differently: the popup takes the last row and
    // the game the first. Shared rows must therefore keep both, and each reader builds its own
    // lookup from them.
    Orchardy::Scripts::Core::LocalizationStringRepository game([](const std::string&) { return std::string(kBundled); });
    game.Setup(SystemLanguage::English);
    game.Load("localization");
    EXPECT_EQ(game.GetString("boot_stalled_header"), "Bundled stalled");
    EXPECT_EQ(game.GetString("boot_content_header"), "Old content") << "the game's table keeps the first of a repeated key";
}

// The popup keeps a table of its own for when the game's never loaded.
TEST_F(BootTextsTest, ThePopupShowsItsLocalizedTextsWhenTheGamesTableFailedToLoad) {
    auto game = std::make_shared<Orchardy::Scripts::Core::LocalizationStringRepository>(
        [](const std::string&) -> std::string { return "not a table"; });
    // The failure reaches whoever called Load, and the repository stays unloaded.
    EXPECT_THROW(game->Load("localization"), std::exception);
    ASSERT_FALSE(game->isLoaded());
    // The unloaded repository is installed all the same. Lookups have to pass it by and go on to
    // the built-in table, or the player would not see the translated text.
    LocalizationUtils::Init(game);
    Bundle(kBundled, SystemLanguage::Russian);
    EXPECT_EQ(BootFailureView::Localized("boot_stalled_header", "Something Went Wrong"), "Застряло");
    EXPECT_EQ(BootFailureView::Localized("boot_content_header", "Download Failed"), "Загрузка");
    EXPECT_EQ(BootFailureView::Localized("boot_content_description", "fallback"), "fallback");
    // Three lookups, one of them a miss, share a single read.
    EXPECT_EQ(reads, 1);
}

} // namespace

namespace {

using Orchardy::Scripts::Core::BootFailureView;
using Orchardy::Scripts::Core::SystemLanguage;

// Every text of the popup is in the shipped table, in each language the game
// ships, and differs from English where the language is not English: a player
// whose boot fails reads it in the device's language.
TEST(ShippedBootTexts, EveryPopupTextHasItsRowInEveryShippedLanguage) {
    // Reads the table from the source tree. If the file cannot be opened, the parse throws and the
    // test fails, so it cannot pass on an empty table.
    std::ifstream file(testsupport::SourceDir() / "Orchardy" / "Resources" / "Data" / "localization.json");
    const auto rows = nlohmann::json::parse(file);
    // The list is kept by hand, so a text newly added to the popup is checked only once it is
    // added here.
    const BootFailureView::TextRow texts[] = {
        BootFailureView::kNoConnectionHeader, BootFailureView::kNoConnectionDescription, BootFailureView::kRetryLabel,
        BootFailureView::kExitLabel,          BootFailureView::kStalledHeader,           BootFailureView::kStalledDescription,
        BootFailureView::kStalledRestartDescription, BootFailureView::kContentHeader,    BootFailureView::kContentDescription};
    for (const auto& text : texts) {
        SCOPED_TRACE(text.key);
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.value("id", "") == text.key; });
        // Ends the test when the row is missing, because the lines below dereference the iterator.
        ASSERT_NE(row, rows.end());
        EXPECT_EQ(row->value("en", ""), text.fallback) << "the table and the built-in fallback say the same";
        for (const char* column : {"ua", "ru"}) {
            // A column that does not exist reads as an empty text, so a missing translation and an
            // empty one fail alike.
            EXPECT_FALSE(row->value(column, "").empty()) << column;
            // Catches English text that was merely copied into another column.
            EXPECT_NE(row->value(column, ""), row->value("en", "")) << column;
        }
    }
}

TEST(ShippedBootTexts, TheDeviceLanguageTagPicksTheColumn) {
    using Orchardy::Scripts::Core::SystemLanguageFromTag;
    struct Case {
        const char* tag;
        SystemLanguage expected;
    };
    // The language part has to match as a whole: ru-RU and ru give Russian, but rus does not. The
    // tag for Ukrainian is uk, although its column in the table is called ua. An empty tag and a
    // language without a column, such as de-DE, give English.
    const Case cases[] = {{"ru-RU", SystemLanguage::Russian}, {"ru", SystemLanguage::Russian},
                          {"uk-UA", SystemLanguage::Ukrainian}, {"uk", SystemLanguage::Ukrainian},
                          {"en-US", SystemLanguage::English},  {"de-DE", SystemLanguage::English},
                          {"", SystemLanguage::English},       {"rus", SystemLanguage::English}};
    for (const Case& c : cases) EXPECT_EQ(SystemLanguageFromTag(c.tag), c.expected) << c.tag;
}

} // namespace
