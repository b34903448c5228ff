/*
 * Checks how a whole save moves between preference stores, as a map of key to text and as JSON.
 * Each test gets a new in-memory store and a registry; Play fills the store with records and with
 * keys outside the save, then SavePort reads or rewrites it and the test looks at the store
 * itself. Which keys make up the save comes from the registry, so the classes must be registered
 * first. ImportMap leaves its changes pending for the caller, while a successful ImportJson has
 * checked the records and leaves nothing uncommitted.
 */
#include "TestPersistents.h"

#include "core/save/SavePort.h"
#include "core/save/SaveService.h"
#include "platform/core/FrameLoop.h"
#include "platform/prefs/SqlitePreferences.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace Orchardy::Scripts::Core;
using platform::prefs::SqlitePreferences;

namespace {

class SavePortTest : public ::testing::Test {
protected:
    SavePortTest() {
        savetest::RegisterAll(registry);
        store = std::shared_ptr<SqlitePreferences>(SqlitePreferences::OpenInMemory());
    }

    // A played save: every class wrote its records, plus keys outside the save.
    void Play() {
        store->SetInt("SaveVersion", 1);
        // WalletService and ProgressService have one key per field, holding the field's JSON text,
        // while BagService has a single record under its bare name. Fields not written here, such
        // as _lastGrant, have no key at all.
        store->SetString("WalletService/_coins", "250");
        store->SetString("WalletService/_history", "[1,2]");
        store->SetString("BagService", R"({"items":["acorn"]})");
        store->SetString("ProgressService/_xp", "40");
        store->SetString("identity_resolved_for", "player-1");
        store->SetInt("boot_launch_num", 3);
    }

    PersistentRegistry registry;
    std::shared_ptr<SqlitePreferences> store;
};

TEST_F(SavePortTest, KeysFollowTheRegistryAndATypeSetNarrowsThem) {
    const std::vector<std::string> all = {
        "WalletService/_coins",    "WalletService/_lastGrant", "WalletService/_cooldownTicks",
        "WalletService/_nickname", "WalletService/_history",   "WalletService/_streak",
        "BagService",              "ProgressService/_xp",      "ProgressService/_level",
    };
    EXPECT_EQ(SavePort::AllKeys(registry), all);
    // With a type set, the expected keys stand in the order the set names the classes,
    // ProgressService before BagService, the reverse of the full list. NoSuchClass adds no key and
    // raises no error.
    const SavePort::TypeSet only = {"ProgressService", "NoSuchClass", "BagService"};
    EXPECT_EQ(SavePort::AllKeys(registry, &only),
              (std::vector<std::string>{"ProgressService/_xp", "ProgressService/_level", "BagService"}));
}

TEST_F(SavePortTest, FreshInstallHasNoSave) {
    store->SetString("identity_resolved_for", "player-1");
    EXPECT_FALSE(SavePort::HasAnySave(*store, registry));
    EXPECT_TRUE(SavePort::ExportMap(*store, registry).empty());
    EXPECT_EQ(SavePort::storedFormat(*store), 0);
}

TEST_F(SavePortTest, ExportHoldsOnlySaveKeysAsStored) {
    Play();
    EXPECT_TRUE(SavePort::HasAnySave(*store, registry));
    const SavePort::SaveMap expected = {
        {"WalletService/_coins", "250"},
        {"WalletService/_history", "[1,2]"},
        {"BagService", R"({"items":["acorn"]})"},
        {"ProgressService/_xp", "40"},
    };
    EXPECT_EQ(SavePort::ExportMap(*store, registry), expected);
    EXPECT_EQ(SavePort::storedFormat(*store), 1);
}

TEST_F(SavePortTest, ImportMapReplacesTheWholeSaveKeepsUnknownKeysAndDoesNotCommit) {
    Play();
    // Committed first, so that pending changes seen after the import can only come from the
    // import.
    store->Commit();
    const SavePort::SaveMap incoming = {
        {"WalletService/_coins", "9"},
        {"RetiredService/_old", "1"}, // no class produces it
        {"SaveVersion", "77"},        // the format travels separately
    };
    // The 1 passed here is the format that counts; the 77 inside the map is ignored.
    SavePort::ImportMap(*store, incoming, 1, registry);

    EXPECT_EQ(store->GetString("WalletService/_coins"), "9");
    // Save keys absent from the map are deleted, so the old bag can't be mixed with the new
    // wallet.
    EXPECT_FALSE(store->HasKey("BagService"));
    EXPECT_FALSE(store->HasKey("WalletService/_history"));
    EXPECT_EQ(store->GetString("RetiredService/_old"), "1");
    EXPECT_EQ(store->GetInt("SaveVersion"), 1);
    EXPECT_EQ(store->GetString("identity_resolved_for"), "player-1");
    EXPECT_TRUE(store->HasPendingChanges());
    // Kept, yet never part of an export.
    EXPECT_EQ(SavePort::ExportMap(*store, registry).count("RetiredService/_old"), 0u);
}

TEST_F(SavePortTest, EmptyImportMeansEveryObjectStartsFromDefaults) {
    Play();
    // The format is still 1 after an empty import, so the wallet below is loaded with version 1
    // and keeps its constructor's 100 coins; on a fresh install the version would be 0.
    SavePort::ImportMap(*store, {}, 1, registry);
    EXPECT_FALSE(SavePort::HasAnySave(*store, registry));

    platform::FrameLoop loop;
    auto wallet = std::make_shared<savetest::WalletService>();
    auto bag = std::make_shared<savetest::BagService>();
    SaveService service(Resolver("BootstrapInstaller", [&] { return std::vector<std::shared_ptr<IPersistent>>{wallet, bag}; }),
                        store, loop, registry);
    service.Initialize();
    EXPECT_EQ(wallet->_coins, 100);
    EXPECT_EQ(bag->defaultsCount, 1);
    EXPECT_EQ(wallet->loadedVersions, std::vector<int>{1});
}

TEST_F(SavePortTest, JsonRoundTripThroughAnotherDevice) {
    Play();
    const std::string json = SavePort::ExportJson(*store, registry);
    // The version is a string like the records, because the import takes string values only.
    ASSERT_NE(json.find("\n  \"SaveVersion\": \"1\"\n}"), std::string::npos) << json; // indented, version last

    testsupport::TempDir dir;
    {
        // This store is destroyed at the end of the block, so the second Open has to get its data
        // from the file.
        auto opened = SqlitePreferences::Open(dir.path() / "other.sqlite");
        ASSERT_TRUE(opened.store);
        std::string error;
        ASSERT_TRUE(SavePort::ImportJson(*opened.store, json, true, registry, nullptr, &error)) << error;
        EXPECT_FALSE(opened.store->HasPendingChanges());
    }
    auto reopened = SqlitePreferences::Open(dir.path() / "other.sqlite");
    ASSERT_TRUE(reopened.store);
    EXPECT_EQ(SavePort::ExportMap(*reopened.store, registry), SavePort::ExportMap(*store, registry));
    EXPECT_EQ(SavePort::storedFormat(*reopened.store), 1);
    EXPECT_FALSE(reopened.store->HasKey("identity_resolved_for"));
}

TEST_F(SavePortTest, ImportJsonWithoutWipeOverwritesOnlyItsKeys) {
    Play();
    // The false turns the wipe off, so BagService survives although the JSON does not mention it.
    ASSERT_TRUE(SavePort::ImportJson(*store, R"({"WalletService/_coins":"5"})", false, registry));
    EXPECT_EQ(store->GetString("WalletService/_coins"), "5");
    EXPECT_EQ(store->GetString("BagService"), R"({"items":["acorn"]})");
}

TEST_F(SavePortTest, RejectedImportLeavesTheStoreUntouched) {
    Play();
    store->Commit();
    // The cases fail at different depths: the text, the root, a value's type, the version. The
    // last also holds a good coins record, which must not be written before the version has been
    // checked.
    const std::pair<const char*, const char*> cases[] = {
        {"not json", "parse error"},
        {R"(["WalletService/_coins"])", "expected an object"},
        {R"({"WalletService/_coins":5})", "WalletService/_coins: expected string"},
        {R"({"WalletService/_coins":"1","SaveVersion":"one"})", "SaveVersion: 'one' is not a decimal integer"},
    };
    for (const auto& [json, reason] : cases) {
        SCOPED_TRACE(json);
        std::string error;
        EXPECT_FALSE(SavePort::ImportJson(*store, json, true, registry, nullptr, &error));
        EXPECT_NE(error.find(reason), std::string::npos) << error;
        // The wipe is on, so an import that cleared the store before checking would show here and
        // lose the 250.
        EXPECT_FALSE(store->HasPendingChanges());
        EXPECT_EQ(store->GetString("WalletService/_coins"), "250");
    }
}

TEST_F(SavePortTest, VersionTextMayCarryBlanksAndASign) {
    ASSERT_TRUE(SavePort::ImportJson(*store, R"({"SaveVersion":" +2 "})", false, registry));
    EXPECT_EQ(SavePort::storedFormat(*store), 2);
}

TEST_F(SavePortTest, EveryRecordIsReadBeforeACopyIsTaken) {
    // Well-formed JSON of 400 nested arrays, so only its depth can be the reason for refusing it.
    const std::string deep = std::string(400, '[') + std::string(400, ']');
    struct Case {
        const char* name;
        SavePort::SaveMap map;
        const char* unreadable; // null: the copy reads
    };
    // A 32-bit reader would wrap 4294967301, which is 2^32 + 5, to 5. The broken text of
    // RetiredService/_old passes because no class reads that key.
    const Case cases[] = {
        {"readable records and a key no class knows",
         {{"WalletService/_coins", "9"}, {"BagService", R"({"items":["a"]})"}, {"RetiredService/_old", "{"}}, nullptr},
        {"a record holding null", {{"BagService", "null"}}, "BagService"},
        {"a field holding null", {{"WalletService/_coins", "null"}}, "WalletService/_coins"},
        {"a field number the reader would wrap", {{"WalletService/_history", "[1,4294967301]"}}, "WalletService/_history"},
        {"a field of the wrong type", {{"WalletService/_coins", R"("nine")"}}, "WalletService/_coins"},
        {"a manual record that does not parse", {{"BagService", R"({"items":[1]})"}}, "BagService"},
        {"a record nested past the parser's depth", {{"WalletService/_history", deep}}, "WalletService/_history"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_EQ(SavePort::CheckMap(c.map, registry, &error), c.unreadable == nullptr) << error;
        if (c.unreadable) {
            // Searching back from position 0 matches only at the start, so the message has to
            // begin with the key.
            EXPECT_EQ(error.rfind(c.unreadable, 0), 0u) << error;
        }
    }
    // The export's import refuses such a copy whole.
    Play();
    store->Commit();
    std::string error;
    EXPECT_FALSE(SavePort::ImportJson(*store, R"({"BagService":"{\"items\":[1]}","WalletService/_coins":"1"})", true,
                                      registry, nullptr, &error));
    EXPECT_NE(error.find("unreadable record BagService"), std::string::npos) << error;
    EXPECT_EQ(store->GetString("WalletService/_coins"), "250");
}

TEST_F(SavePortTest, KeysAnEarlierImportBroughtGoWhenTheNextNoLongerHoldsThem) {
    Play();
    const std::string huge(5'000'000, 'k');
    // The two keys no class knows are remembered as brought by this import. That is how the next
    // one can delete the huge key, which it lacks, and still leave identity_resolved_for alone.
    SavePort::ImportMap(*store, {{"WalletService/_coins", "1"}, {huge, "x"}, {"RetiredService/_old", "1"}}, 1, registry);
    EXPECT_TRUE(store->HasKey(huge));
    SavePort::ImportMap(*store, {{"WalletService/_coins", "2"}, {"RetiredService/_old", "2"}}, 1, registry);
    EXPECT_FALSE(store->HasKey(huge)) << "the clean copy does not hold it";
    EXPECT_EQ(store->GetString("RetiredService/_old"), "2");
    ASSERT_TRUE(SavePort::ImportJson(*store, R"({"WalletService/_coins":"3"})", true, registry));
    EXPECT_FALSE(store->HasKey("RetiredService/_old"));
    // The last import brought no unknown key, so the entry under _IMPORT_EXTRA_KEY is gone too.
    EXPECT_FALSE(store->HasKey(SavePort::_IMPORT_EXTRA_KEY));
    EXPECT_EQ(store->GetString("identity_resolved_for"), "player-1") << "keys no import brought stay";
}

TEST_F(SavePortTest, TheExportsImportWritesNoKeyOfThisDevice) {
    Play();
    // Device keys in the JSON are dropped and the rest is imported; they do not make the call
    // fail.
    ASSERT_TRUE(SavePort::ImportJson(*store, R"({"cloud_owner":"someone","identity_resolved_for":"x","WalletService/_coins":"4"})",
                                     false, registry));
    EXPECT_FALSE(store->HasKey("cloud_owner"));
    EXPECT_EQ(store->GetString("identity_resolved_for"), "player-1");
    EXPECT_EQ(store->GetString("WalletService/_coins"), "4");
}

} // namespace
