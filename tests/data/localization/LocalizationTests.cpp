/*
 * Checks localized texts from the table reader up to the saved language choice. The repository
 * tests feed in-memory JSON through a reader callback and watch texts, log lines and the number of
 * reads. The service tests simulate whole runs of the game, with a new repository, save service
 * and localization service per launch over one preferences store, so what a later run knows of an
 * earlier one comes from that store. The last tests cover the static lookup without a service and
 * the table in the source tree.
 */
#include "support/LogLines.h"
#include "core/save/PersistentRegistry.h"
#include "core/save/Resolver.h"
#include "core/save/SaveService.h"
#include "core/time/TimeConverter.h"
#include "data/localization/LocalizationService.h"
#include "data/localization/LocalizationStringRepository.h"
#include "data/localization/LocalizationUtils.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/json/JsonText.h"
#include "platform/prefs/SqlitePreferences.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Orchardy::Scripts::Core;

namespace {

using testsupport::LogLinesWith;

// Data files by name, as the resources folder would hold them.
struct Files {
    std::map<std::string, std::string> texts;
    // The returned reader points back at this object and looks names up when called. Texts changed
    // after a repository is built are therefore seen by its next read, and this object must stay
    // in place while the reader is in use.
    LocalizationStringRepository::ReadFile Reader() {
        return [this](const std::string& name) {
            auto it = texts.find(name);
            // A missing file is reported by throwing; the overlay tests rely on the repository
            // turning that into a false result.
            if (it == texts.end()) throw std::runtime_error("no data file " + name);
            return it->second;
        };
    }
};

// The rows are chosen for their edge cases: "play" comes twice with different English texts, so a
// lookup shows which row won; "blank" exists but is empty; "seed" is absent, so its text can come
// from an overlay alone.
const char* kMain = R"([
  {"id": "play", "en": "Play", "ua": "Грати", "ru": "Играть"},
  {"id": "shop", "en": "Shop", "ua": "Крамниця", "ru": "Магазин"},
  {"id": "play", "en": "Play again", "ua": "", "ru": ""},
  {"id": "timer.m", "en": "m", "ua": "хв", "ru": "м"},
  {"id": "timer.s", "en": "s", "ua": "с", "ru": "с"},
  {"id": "blank", "en": "", "ua": "", "ru": ""}
])";

// The main table and one overlay, behind a reader that counts its reads.
struct CountedTables {
    CountedTables() {
        files.texts["localization"] = kMain;
        files.texts["shared_localization"] = R"([{"id": "seed", "en": "Shared seed", "ru": "Общее семя"}])";
    }
    Files files;
    int reads = 0;
    // The callback captures this, so a copy of the struct would go on counting into and reading
    // from the original. Tests use it in place, through references.
    LocalizationStringRepository repo{[this](const std::string& name) {
        // Counted before the lookup, so a read that fails counts too.
        ++reads;
        return files.Reader()(name);
    }};
};

class LocalizationRepositoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::ClearRecent();
        files.texts["localization"] = kMain;
        // "shop" is also in the main table and has no Russian here, while "seed" is also in the
        // shared overlay. Together they cover an overlay over the table, an overlay over an
        // overlay, and an empty cell.
        files.texts["garden_localization"] =
            R"([{"id": "shop", "en": "Garden shop", "ru": ""}, {"id": "seed", "en": "Seed", "ru": "Семя"}])";
        files.texts["shared_localization"] = R"([{"id": "seed", "en": "Shared seed", "ru": "Общее семя"}])";
    }
    Files files;
    // Declared after files, because its reader refers to that member: files is built first and
    // destroyed last.
    LocalizationStringRepository repo{files.Reader()};
};

TEST_F(LocalizationRepositoryTest, MainTableKeepsTheFirstOfRepeatedKeysAndShowsMissingKeysAsKeys) {
    repo.Load("localization");
    EXPECT_EQ(repo.GetString("play"), "Play");
    // The log is shared by the whole process; SetUp clears it, so the count covers this test
    // alone.
    EXPECT_EQ(LogLinesWith("String => play has repeated"), 1);
    EXPECT_EQ(repo.GetString("blank"), "") << "an empty text is still a text of the main table";
    EXPECT_EQ(repo.GetString("no.such.key"), "no.such.key");
    EXPECT_EQ(LogLinesWith("Not found string with key => no.such.key"), 1);
    std::string value = "untouched";
    EXPECT_FALSE(repo.TryGetString("no.such.key", value));
    EXPECT_EQ(value, "untouched");
    // Still 1, the line left by GetString above; a log from TryGetString would make it 2.
    EXPECT_EQ(LogLinesWith("no.such.key"), 1) << "TryGetString does not log";
}

TEST_F(LocalizationRepositoryTest, LaterOverlaysWinAndEmptyCellsNeverBlankAKey) {
    repo.Load("localization");
    EXPECT_TRUE(repo.LoadOverlay("garden_localization"));
    EXPECT_TRUE(repo.LoadOverlay("shared_localization"));
    EXPECT_FALSE(repo.LoadOverlay("pond_localization")) << "an event without its own tab";
    EXPECT_FALSE(repo.LoadOverlay(""));
    EXPECT_EQ(repo.GetString("shop"), "Garden shop");
    EXPECT_EQ(repo.GetString("seed"), "Shared seed");
    EXPECT_EQ(LogLinesWith("Localization overlay overrides key => shop"), 1);
    // One line, though two overlays carry "seed": the garden overlay adds it as a new key, and the
    // shared one then replaces it.
    EXPECT_EQ(LogLinesWith("Localization overlay overrides key => seed"), 1);

    // In Russian the garden row for "shop" is empty: the main text stays.
    ASSERT_TRUE(repo.Reload(SystemLanguage::Russian));
    EXPECT_EQ(repo.GetString("shop"), "Магазин");
    EXPECT_EQ(repo.GetString("seed"), "Общее семя");
    EXPECT_EQ(repo.GetString("play"), "Играть");
}

TEST_F(LocalizationRepositoryTest, OverlaysAreRememberedOnceAndReappliedOnReload) {
    repo.Load("localization");
    repo.LoadOverlay("shared_localization");
    repo.LoadOverlay("shared_localization");
    // The name is kept once even though the overlay was loaded twice; a second entry would make a
    // reload read and apply the same file twice.
    EXPECT_EQ(repo.overlayFiles(), (std::vector<std::string>{"shared_localization"}));
    ASSERT_TRUE(repo.Reload(SystemLanguage::Ukrainian));
    EXPECT_EQ(repo.GetString("play"), "Грати");
    std::string seed;
    EXPECT_FALSE(repo.TryGetString("seed", seed)) << "the overlay has no Ukrainian text, so the reload adds none";
}

// The game applies its language at each start, mostly the one the tables were just read in.
TEST(LocalizationRepository, AReloadInTheLanguageTheTablesWereReadInReadsNoFileAgain) {
    CountedTables tables;
    auto& repo = tables.repo;
    // A reference, not a copy, so the checks below see the count as it grows.
    const int& reads = tables.reads;
    repo.Load("localization");
    repo.LoadOverlay("shared_localization");
    ASSERT_EQ(reads, 2);
    ASSERT_TRUE(repo.Reload(SystemLanguage::English));
    EXPECT_EQ(reads, 2) << "English already";
    EXPECT_EQ(repo.GetString("seed"), "Shared seed");
    ASSERT_TRUE(repo.Reload(SystemLanguage::Russian));
    EXPECT_EQ(reads, 4) << "another language reads the table and its overlay again";
    EXPECT_EQ(repo.GetString("play"), "Играть");
    EXPECT_EQ(repo.GetString("seed"), "Общее семя");

    // An overlay read after the language was set but before a reload is in another language
    // than the table: the reload to that language must read everything again.
    repo.Setup(SystemLanguage::English);
    repo.LoadOverlay("shared_localization");
    ASSERT_TRUE(repo.Reload(SystemLanguage::Russian));
    // 4 reads before, 1 for the overlay read in English, 2 for the reload of table and overlay
    // make 7. Had the reload been skipped because the table was already Russian, the count would
    // be 5 and "seed" would still be "Shared seed".
    EXPECT_EQ(reads, 7);
    EXPECT_EQ(repo.GetString("seed"), "Общее семя");
    EXPECT_EQ(repo.GetString("play"), "Играть");
}

// At a start the tables are read before the saved language is applied; a language without a
// column of its own reads English's, so moving between such languages reads nothing again.
TEST(LocalizationRepository, AReloadToALanguageOfTheSameColumnReadsNoFileAgain) {
    struct Case {
        SystemLanguage readIn;
        SystemLanguage appliedAfter;
        int readsAfter; // the table and its overlay are two reads
        int readsBack;  // after going back to the first language
        const char* play;
    };
    // Unknown shares the English column, so the first two rows stay at 2 reads in both directions.
    // From Unknown to Russian the column changes: 2 reads at the start, 2 more for Russian make 4,
    // and 2 more on the way back make 6.
    const Case cases[] = {
        {SystemLanguage::Unknown, SystemLanguage::English, 2, 2, "Play"},
        {SystemLanguage::English, SystemLanguage::Unknown, 2, 2, "Play"},
        {SystemLanguage::Russian, SystemLanguage::Russian, 2, 2, "Играть"},
        {SystemLanguage::Unknown, SystemLanguage::Russian, 4, 6, "Играть"},
        {SystemLanguage::Ukrainian, SystemLanguage::English, 4, 6, "Play"},
    };
    for (const Case& c : cases) {
        // Packs both languages into one number, so a failure tells which row it came from.
        SCOPED_TRACE(static_cast<int>(c.readIn) * 100 + static_cast<int>(c.appliedAfter));
        CountedTables tables;
        auto& repo = tables.repo;
        const int& reads = tables.reads;
        // Has to come before Load, since it sets the language in which the table and overlay are
        // read.
        repo.Setup(c.readIn);
        repo.Load("localization");
        repo.LoadOverlay("shared_localization");
        ASSERT_TRUE(repo.Reload(c.appliedAfter));
        EXPECT_EQ(reads, c.readsAfter);
        EXPECT_EQ(repo.GetString("play"), c.play);
        // The language now held is the applied one: going back to the first reads again only across columns.
        ASSERT_TRUE(repo.Reload(c.readIn));
        EXPECT_EQ(reads, c.readsBack);
    }
}

TEST_F(LocalizationRepositoryTest, ReloadBeforeAnyTableChangesNothing) {
    // With no table loaded the request is refused as a whole: the language stays English and does
    // not become Russian ahead of its texts.
    EXPECT_FALSE(repo.Reload(SystemLanguage::Russian));
    EXPECT_EQ(repo.language(), SystemLanguage::English);
    EXPECT_FALSE(repo.isLoaded());
}

TEST_F(LocalizationRepositoryTest, ABrokenTableRaisesAndStaysUnloaded) {
    // Valid JSON, but an object where the table must be an array of rows. It replaces the text set
    // in SetUp, which works because the reader looks the text up at load time.
    files.texts["localization"] = R"({"id": "play"})";
    EXPECT_ANY_THROW(repo.Load("localization"));
    EXPECT_FALSE(repo.isLoaded());
}

class LocalizationServiceTest : public ::testing::Test {
protected:
    LocalizationServiceTest() {
        // Done once per test; the registry is then shared by all launches of that test, as is the
        // store.
        LocalizationService::RegisterPersistence(registry);
        store = std::shared_ptr<platform::prefs::SqlitePreferences>(platform::prefs::SqlitePreferences::OpenInMemory());
        files.texts["localization"] = kMain;
        files.texts["shared_localization"] = R"([{"id": "seed", "en": "Seed", "ru": "Семя", "ua": "Насіння"}])";
    }
    // Ends the last run while the loop, registry and store it uses are still alive.
    ~LocalizationServiceTest() override { Quit(); }

    // One run in start-up order: the tables are read (in English, nothing has
    // set a language yet), the save restores the language, then the hook runs.
    void Launch() {
        // Saves and tears down the previous run first, so calling Launch twice acts as a restart.
        // On the first call there is nothing to quit.
        Quit();
        repo = std::make_shared<LocalizationStringRepository>(files.Reader());
        repo->Load("localization");
        repo->LoadOverlay("shared_localization");
        // The service needs the save service in its constructor, so the save service is built
        // first and gets a callback that looks the service up later. The callback must not run
        // before the service is assigned below, or it would return a null pointer.
        save = std::make_shared<SaveService>(Resolver("BootstrapInstaller", [this] {
                                                 return std::vector<std::shared_ptr<IPersistent>>{service};
                                             }),
                                             store, loop, registry);
        service = std::make_shared<LocalizationService>(repo, save);
        // The order matters: the saved language has to be restored before the service's own
        // start-up step uses it.
        save->Initialize();
        service->Initialize();
    }
    void Quit() {
        if (!save) return;
        // Saving comes first, while the service that holds the language still exists; after that
        // the save service is disposed and the objects are dropped.
        save->SaveAll(ESaveLoadReason::AppQuit);
        save->Dispose();
        save.reset();
        service.reset();
        repo.reset();
    }

    platform::FrameLoop loop;
    PersistentRegistry registry;
    Files files;
    // Kept across Quit and Launch, unlike the three pointers below; this is what plays the part of
    // the disk.
    std::shared_ptr<platform::prefs::SqlitePreferences> store;
    std::shared_ptr<LocalizationStringRepository> repo;
    std::shared_ptr<SaveService> save;
    std::shared_ptr<LocalizationService> service;
};

TEST_F(LocalizationServiceTest, ChosenLanguageShowsAtOnceAndAfterARestart) {
    // Both passes use one store, so the second starts in the Russian saved by the first. The
    // choice thus differs from the current language in both passes: Unknown to Russian, then
    // Russian to Ukrainian.
    for (SystemLanguage chosen : {SystemLanguage::Russian, SystemLanguage::Ukrainian}) {
        SCOPED_TRACE(static_cast<int>(chosen));
        Launch();
        std::vector<SystemLanguage> seen;
        rx::CompositeDisposable subs;
        service->CurrentLanguage().AsObservable().Subscribe([&](SystemLanguage l) { seen.push_back(l); }).AddTo(subs);
        service->ChangeLanguage(chosen);
        // Choosing the current language again must not notify: a notification here would make
        // three values instead of two.
        service->ChangeLanguage(chosen);
        const std::string play = LocalizationUtils::GetLocalizedString("play");
        const std::string seed = LocalizationUtils::GetLocalizedString("seed");
        EXPECT_NE(play, "Play");
        ASSERT_EQ(seen.size(), 2u) << "the value on subscribing, then one change";
        EXPECT_EQ(seen.back(), chosen);
        // Unsubscribes before Launch drops the service the subscription belongs to.
        subs.Clear();

        Launch();
        EXPECT_EQ(service->CurrentLanguage().Value(), chosen);
        EXPECT_EQ(LocalizationUtils::GetLocalizedString("play"), play);
        EXPECT_EQ(LocalizationUtils::GetLocalizedString("seed"), seed) << "overlays follow the language";
    }
}

// The choice is on disk when it is made: a crash before the next pause or quit keeps it.
TEST_F(LocalizationServiceTest, ALanguageChoiceIsCommittedAtOnce) {
    Launch();
    // Start-up must leave nothing pending, otherwise the check after the change could not be
    // pinned on the change.
    ASSERT_FALSE(store->HasPendingChanges());
    service->ChangeLanguage(SystemLanguage::Ukrainian);
    EXPECT_FALSE(store->HasPendingChanges());
    // Ukrainian is stored as the text 38 under this key. A change to the key or the number would
    // lose or misread choices already saved.
    EXPECT_EQ(store->GetString("LocalizationService/_currentLanguage"), "38");
}

TEST_F(LocalizationServiceTest, FreshInstallReadsEnglish) {
    Launch();
    // No choice is saved, so the value stays Unknown, and the texts come from the English column
    // it falls back to.
    EXPECT_EQ(service->CurrentLanguage().Value(), SystemLanguage::Unknown);
    EXPECT_EQ(LocalizationUtils::GetLocalizedString("play"), "Play");
}

TEST_F(LocalizationServiceTest, StaticLookupAndTimerUnitsFollowTheLanguage) {
    platform::Log::ClearRecent();
    Launch();
    EXPECT_EQ(LocalizationUtils::GetLocalizedString(""), "string is null");
    EXPECT_EQ(LogLinesWith("GetLocalizedString: string is null"), 1);
    EXPECT_EQ(LocalizationUtils::GetLocalizedString("no.such.key"), "no.such.key");
    // "blank" is in the table with an empty text. GetString returns that empty text, but here
    // empty counts as missing, so the fallback is used.
    EXPECT_EQ(LocalizationUtils::GetLocalizedStringOr("blank", "fallback"), "fallback");
    EXPECT_EQ(LocalizationUtils::GetLocalizedStringOr("no.such.key", "fallback"), "fallback");
    EXPECT_EQ(LocalizationUtils::GetLocalizedStringOr("", "fallback"), "fallback");
    EXPECT_EQ(LocalizationUtils::GetLocalizedStringOr("shop", "fallback"), "Shop");

    // 5 hours and 7 minutes. The small table has "timer.m" as "m" in English and "хв" in
    // Ukrainian, so the minutes part must change with the language.
    const std::string english = TimeConverter::ToCountdown(5 * 3600 + 7 * 60);
    service->ChangeLanguage(SystemLanguage::Ukrainian);
    const std::string ukrainian = TimeConverter::ToCountdown(5 * 3600 + 7 * 60);
    EXPECT_NE(english, ukrainian);
    EXPECT_NE(ukrainian.find("хв"), std::string::npos) << ukrainian;
}

TEST(LocalizationUtilsTest, LookupBeforeTheServiceRaisesButTheFallbackAnswers) {
    // The lookup is static and may still hold a service from an earlier test in the same process;
    // this clears it, so the result doesn't depend on test order.
    LocalizationUtils::Init(nullptr);
    EXPECT_THROW(LocalizationUtils::GetLocalizedString("play"), LocalizationUtils::NotReady);
    EXPECT_EQ(LocalizationUtils::GetLocalizedStringOr("play", "Play"), "Play");
}

// The shipped table: every row read, no key twice, every key with an English text.
TEST(ShippedLocalizationTest, TableIsWellFormed) {
    const auto path = testsupport::SourceDir() / "Orchardy/Resources/Data/localization.json";
    std::ifstream in(path);
    ASSERT_TRUE(in) << path;
    std::stringstream text;
    text << in.rdbuf();
    Files files;
    // Stored under the name that Load asks for below, so the real text passes through the same
    // reader as the small tables.
    files.texts["localization"] = text.str();
    platform::Log::ClearRecent();
    LocalizationStringRepository repo(files.Reader());
    ASSERT_NO_THROW(repo.Load("localization"));
    EXPECT_EQ(LogLinesWith("has repeated"), 0);
    // Parsed a second time because the repository can't show all rows: it falls back to the key
    // for a missing text and drops repeated rows.
    auto rows = platform::json::ParseJson(text.str());
    ASSERT_TRUE(rows && rows->is_array());
    for (const auto& row : *rows) {
        SCOPED_TRACE(row.dump());
        // A missing field reads as an empty string, so a row without an id or English text fails
        // just like one with an empty cell.
        EXPECT_FALSE(row.value("id", std::string()).empty());
        EXPECT_FALSE(row.value("en", std::string()).empty());
    }
}

} // namespace
