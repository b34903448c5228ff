/*
 * Tests what SaveService and SavePort do with saved records that are damaged, null or missing.
 * Each test writes raw text into an in-memory store, then either starts a SaveService or exports a
 * map, and checks the loaded data, the log and what the store holds afterwards. A readable record
 * loads; otherwise a rescue copy's text is used if it can be read, and defaults or omission come
 * last. The ledger's hand-written reader is lenient on purpose-built fields, so the tests can show
 * which changes of a value are reported.
 */
#include "TestPersistents.h"

#include "core/save/RescueCopy.h"
#include "core/save/SavedEnum.h"
#include "core/save/SavePort.h"
#include "core/save/SaveService.h"
#include "platform/core/FrameLoop.h"
#include "platform/json/WholeNumber.h"
#include "platform/prefs/SqlitePreferences.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <limits>

using namespace Orchardy::Scripts::Core;
using platform::LogLevel;
using platform::prefs::SqlitePreferences;
using savetest::LogCapture;

namespace {

// Saved as its number; its values do not run on from 0.
enum class ELedgerMood { Calm = 0, Busy = 2, Closed = 5 };

} // namespace

// A specialization has to stand in the template's own scope and before its first use in from_json
// below, which is why the unnamed namespace is closed above and opened again after it.
template <>
struct Orchardy::Scripts::Core::SavedEnumValues<ELedgerMood> {
    // The values are listed one by one because they have gaps: 3 lies between Busy and Closed but
    // must be refused.
    static constexpr std::array values{ELedgerMood::Calm, ELedgerMood::Busy, ELedgerMood::Closed};
    // Appears in the damage message, as in "mood: 3 is no ledger mood".
    static constexpr const char* name = "ledger mood";
};

namespace {

// The initial values stand for any key that a record leaves out, so {"mood":5} loads with day 1.
struct LedgerSave {
    int32_t day = 1;
    uint32_t streak = 0;
    bool unlocked = false;
    std::vector<int32_t> counts;
    int32_t held = 0;
    std::string name;
    int32_t mood = 0;
};

// Written by hand, as most of the game's records are: each member looked up,
// a bool only taken when it is one, a count held at its range's end.
void to_json(nlohmann::json& json, const LedgerSave& save) {
    json = {{"day", save.day},   {"streak", save.streak}, {"unlocked", save.unlocked},
            {"counts", save.counts}, {"held", save.held},     {"name", save.name}, {"mood", save.mood}};
}

// Leaves the member as it was when the key is absent or null. get_to throws on a wrong type, such
// as a number for a string, but converts between numbers without complaint: 1.5 read into an
// int32_t gives 1.
template <class T>
void Take(const nlohmann::json& json, const char* key, T& into) {
    if (auto it = json.find(key); it != json.end() && !it->is_null()) it->get_to(into);
}

// How many times a ledger record was read, by any reader.
int ledgerReads = 0;

void from_json(const nlohmann::json& json, LedgerSave& save) {
    ++ledgerReads;
    Take(json, "day", save.day);
    Take(json, "streak", save.streak);
    // Anything but a boolean leaves the member's default without an error, so the reader by itself
    // would hide a value such as "yes".
    if (auto it = json.find("unlocked"); it != json.end() && it->is_boolean()) save.unlocked = it->get<bool>();
    Take(json, "counts", save.counts);
    // Brings a number beyond the range to its nearest end, so 9223372036854775807 becomes
    // 2147483647. With no result, the member keeps its value.
    if (auto it = json.find("held"); it != json.end())
        if (auto held = platform::json::SaturatedWholeNumber<int32_t>(*it)) save.held = *held;
    Take(json, "name", save.name);
    // The record keeps the mood as a plain number. The call that follows is made for its check
    // against ELedgerMood, and its result is dropped.
    Take(json, "mood", save.mood);
    (void)SavedEnumFrom<ELedgerMood>(save.mood, "mood");
}

// Shows which way a start went: loaded holds the record it was given, while defaults counts how
// often it was told to start afresh.
class LedgerService : public ManualPersistent<LedgerSave> {
public:
    using SaveData = LedgerSave;
    // Gives nothing to save, so the ledger texts found in the store do not come from this service.
    std::optional<LedgerSave> GetSave() override { return std::nullopt; }
    void LoadSave(const LedgerSave& save, int) override { loaded = save; }
    void LoadDefaults() override {
        loaded.reset();
        ++defaults;
    }
    std::optional<LedgerSave> loaded;
    int defaults = 0;
};

class RecordDamageTest : public ::testing::Test {
protected:
    RecordDamageTest() {
        // The registry has to know the services before a start or an export, which use it to read
        // the records.
        savetest::RegisterAll(registry);
        registry.Manual<LedgerService>("LedgerService");
        store = std::shared_ptr<SqlitePreferences>(SqlitePreferences::OpenInMemory());
    }

    std::unique_ptr<SaveService> Start(std::shared_ptr<const RescueCopy> rescue = nullptr) {
        // The lambda reads wallet and ledger when it is called, so a test may replace either of
        // them before Start.
        Resolver global("BootstrapInstaller",
                        [this] { return std::vector<std::shared_ptr<IPersistent>>{wallet, ledger}; });
        auto service = std::make_unique<SaveService>(global, store, loop, registry);
        // Must come before Initialize, which loads the records and may need the copy while doing
        // so.
        service->SetRescueCopy(std::move(rescue));
        service->Initialize();
        return service;
    }
    // The map is captured by value, so the copy can be asked for it after the caller's argument is
    // gone. The name is the one quoted in the warnings.
    static std::shared_ptr<RescueCopy> CloudCopy(SavePort::SaveMap records) {
        return std::make_shared<RescueCopy>("the cloud copy (rev 3)",
                                            [records]() -> std::optional<SavePort::SaveMap> { return records; });
    }

    platform::FrameLoop loop;
    PersistentRegistry registry;
    std::shared_ptr<SqlitePreferences> store;
    std::shared_ptr<savetest::WalletService> wallet = std::make_shared<savetest::WalletService>();
    std::shared_ptr<LedgerService> ledger = std::make_shared<LedgerService>();
};

TEST_F(RecordDamageTest, AHandWrittenReaderLoadsSoundNumbersAndReportsEveryOneItWouldChange) {
    struct Case {
        const char* text;
        const char* damage; // null: the record loads
    };
    // The refused numbers are ones a plain conversion would change unnoticed: 1.5 would become 1,
    // and 4294967301, which is 2^32 + 5, would become 5 in 32 bits. 2147483648 is one above the
    // largest int32_t. 12.0 loads, since it is whole and nothing is lost.
    const Case cases[] = {
        {R"({"day":12,"streak":3,"unlocked":true,"counts":[1,2],"held":5,"name":"x"})", nullptr},
        {R"({"day":12.0})", nullptr},
        {R"({"mood":5})", nullptr},
        {R"({"held":9223372036854775807})", nullptr}, // the reader holds it at its end itself
        {R"({"counts":[1],"name":7.5})", "[json.exception.type_error.302]"},
        {R"({"day":1.5})", "day: 1.5 is not a whole number"},
        {R"({"day":2147483648})", "day: 2147483648 is out of the member's range"},
        {R"({"streak":-1})", "streak: -1 is out of the member's range"},
        {R"({"counts":[1,4294967301]})", "counts[1]: 4294967301 is out of the member's range"},
        {R"({"unlocked":"yes"})", R"(unlocked: expected a boolean, got "yes")"},
        {R"({"day":true})", "day: expected number, got true"},
        {"null", "the record holds null"},
        {R"({"mood":3})", "mood: 3 is no ledger mood"},
        {R"({"mood":-1})", "mood: -1 is no ledger mood"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case needs its own store and ledger; a corrupt_ key or a defaults count from the
        // case before would falsify the checks.
        store = std::shared_ptr<SqlitePreferences>(SqlitePreferences::OpenInMemory());
        ledger = std::make_shared<LedgerService>();
        store->SetString("LedgerService", c.text);
        LogCapture log;
        auto service = Start();
        if (!c.damage) {
            ASSERT_TRUE(ledger->loaded.has_value());
            EXPECT_TRUE(log.Lines(LogLevel::Error).empty());
            // A record that loads leaves no corrupt_ key behind.
            EXPECT_FALSE(store->HasKey("corrupt_LedgerService"));
            continue;
        }
        EXPECT_FALSE(ledger->loaded.has_value());
        EXPECT_EQ(ledger->defaults, 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "SaveService: corrupt save for 'LedgerService' — falling back to defaults."));
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.damage));
        // The damaged text is kept exactly as it was found, under a key of its own.
        EXPECT_EQ(store->GetString("corrupt_LedgerService"), c.text);
        std::string error;
        // Asks the separate check for copies about the same text: both ways must refuse the same
        // records.
        EXPECT_FALSE(SavePort::CheckRecord("LedgerService", c.text, registry, &error)) << "a copy would not take it either";
    }
}

TEST_F(RecordDamageTest, ASavedCountHeldAtTheRangesEndByItsReaderStillLoads) {
    store->SetString("LedgerService", R"({"held":-9223372036854775807})");
    auto service = Start();
    ASSERT_TRUE(ledger->loaded.has_value());
    // The lower end works like the upper one: the number is brought to -2147483648 and not
    // reported as damage.
    EXPECT_EQ(ledger->loaded->held, std::numeric_limits<int32_t>::min());
}

// Defaults would replace progress the copy still holds: the record and the
// field come from it, and the store holds the copy's text from then on.
TEST_F(RecordDamageTest, DamagedNullOrMissingRecordsOfAPlayedGameAreTakenFromTheRescueCopy) {
    const std::string cloudLedger = R"({"day":8,"streak":2,"unlocked":true,"counts":[],"held":0,"name":"pip"})";
    for (const char* local : {R"({"day":2147483648})", "null", ""}) {
        SCOPED_TRACE(local);
        store = std::shared_ptr<SqlitePreferences>(SqlitePreferences::OpenInMemory());
        ledger = std::make_shared<LedgerService>();
        wallet = std::make_shared<savetest::WalletService>();
        // Gives the store a launch count, which makes this the played game of the test's name.
        store->SetInt("boot_launch_num", 5);
        // Damages a single field too: the wallet stores its coins under a key of their own, and
        // 1.5 is no whole number.
        store->SetString("WalletService/_coins", "1.5");
        // Stored only when the text has a first character; otherwise the key stays absent, which
        // is the missing record.
        if (*local) store->SetString("LedgerService", local);
        LogCapture log;
        auto service = Start(CloudCopy({{"LedgerService", cloudLedger}, {"WalletService/_coins", "250"}}));
        ASSERT_TRUE(ledger->loaded.has_value());
        EXPECT_EQ(ledger->loaded->day, 8);
        EXPECT_EQ(ledger->defaults, 0);
        EXPECT_EQ(wallet->_coins, 250);
        // The store must hold the copy's text character for character, not the record written out
        // again, which would add a mood.
        EXPECT_EQ(store->GetString("LedgerService"), cloudLedger);
        EXPECT_EQ(store->GetString("WalletService/_coins"), "250");
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "SaveService: 'LedgerService' is taken from the cloud copy (rev 3) "
                                                    "instead of starting from its defaults"));
        // A missing record has no text to keep, so this applies to the damaged and the null one
        // only.
        if (*local) {
            EXPECT_EQ(store->GetString("corrupt_LedgerService"), local);
        }
    }
}

TEST_F(RecordDamageTest, ACopyThatCannotReadTheRecordEitherLeavesItsDefaults) {
    store->SetString("LedgerService", "null");
    LogCapture log;
    // The copy has a ledger record, but its day of 1.5 is refused like a local one. Taking it
    // unchecked would only swap one damaged text for another.
    auto service = Start(CloudCopy({{"LedgerService", R"({"day":1.5})"}}));
    EXPECT_FALSE(ledger->loaded.has_value());
    EXPECT_EQ(ledger->defaults, 1);
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "is taken from"));
    EXPECT_EQ(store->GetString("LedgerService"), "null") << "the damage stays for support, never replaced by defaults";
}

// What goes to the cloud never carries damaged text: it would make the whole
// copy unreadable for every device that fetches it.
TEST_F(RecordDamageTest, TheExportForTheCloudReplacesOrLeavesOutRecordsThatCannotBeRead) {
    // Cut off in the middle, so this text fails at parsing, before any reader sees it.
    store->SetString("LedgerService", R"({"day":2147)");
    store->SetString("BagService", "null");
    store->SetString("WalletService/_coins", "9");
    store->SetString("WalletService/_history", "[1,4294967301]");
    // The copy can replace the ledger. Its bag record is expected to be unusable as well, and it
    // has nothing for the wallet's history, so both are left out.
    const auto cloud = CloudCopy({{"LedgerService", R"({"day":8})"}, {"BagService", R"({"items":1})"}});
    LogCapture log;
    const SavePort::SaveMap sent = SavePort::ExportReadableMap(*store, registry, cloud.get());
    EXPECT_EQ(sent, (SavePort::SaveMap{{"LedgerService", R"({"day":8})"}, {"WalletService/_coins", "9"}}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'LedgerService' cannot be read"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "the copy carries its text from the cloud copy (rev 3)"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'BagService' cannot be read (BagService: the record holds null); the copy "
                                                "leaves it out"));
    // Without a copy there is no replacement for the ledger either, and only the readable coins
    // remain.
    EXPECT_EQ(SavePort::ExportReadableMap(*store, registry, nullptr),
              (SavePort::SaveMap{{"WalletService/_coins", "9"}}));
}

// A copy made again and again keeps the readers' verdicts on the texts it
// saw: each export must still give what a fresh one gives, with the same
// warnings, while an unchanged readable record is not read again.
TEST_F(RecordDamageTest, TheCloudExportReadsOnlyTheRecordsWhoseTextChanged) {
    const auto cloud = CloudCopy({{"LedgerService", R"({"day":8})"}});
    struct Step {
        const char* ledger;
        const char* coins;
        int ledgerReadsWithKnown; // by the export that keeps the verdicts
    };
    // Counts come from the ledger's own text plus the copy's. Text that does not parse, or null,
    // never reaches the reader, so the 1 is the copy's text. In the last row the reader runs on
    // 1.5, then on the copy's text, making 2.
    const Step steps[] = {
        {R"({"day":2})", "9", 1},
        {R"({"day":2})", "9", 0},  // nothing changed
        {R"({"day":2})", "10", 0}, // another record changed
        {R"({"day":3})", "10", 1},
        {R"({"day":2147)", "10", 1}, // damaged: it does not parse, the rescue's text is read
        {R"({"day":2147)", "10", 1}, // damage is checked and reported at each export
        {"null", "10", 1},
        {R"({"day":3})", "10", 0}, // a text found readable before
        {R"({"day":1.5})", "x", 2}, // read and refused, then the rescue's text read
    };
    // Lives across all steps: {"day":3} is found readable in the fourth and needs no read in the
    // eighth, although damaged texts came in between.
    SavePort::ReadableTexts known;
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.ledger) + " / " + step.coins);
        store->SetString("LedgerService", step.ledger);
        store->SetString("WalletService/_coins", step.coins);
        // The export without kept verdicts is the reference for the map and for both warnings.
        SavePort::SaveMap fresh;
        bool freshWarnsLedger = false;
        bool freshWarnsCoins = false;
        {
            LogCapture freshLog;
            fresh = SavePort::ExportReadableMap(*store, registry, cloud.get());
            freshWarnsLedger = freshLog.Contains(LogLevel::Warning, "'LedgerService' cannot be read");
            freshWarnsCoins = freshLog.Contains(LogLevel::Warning, "'WalletService/_coins' cannot be read");
        }
        // Created after the block above has ended, so the two captures do not overlap and each
        // holds the warnings of one export.
        LogCapture keptLog;
        // The reference export has just read the ledger too; without this its reads would be
        // counted in.
        ledgerReads = 0;
        const SavePort::SaveMap kept = SavePort::ExportReadableMap(*store, registry, cloud.get(), &known);
        EXPECT_EQ(ledgerReads, step.ledgerReadsWithKnown);
        EXPECT_EQ(kept, fresh);
        // Compares both ways: a kept verdict may neither swallow a warning nor bring up one that
        // the reference did not give.
        EXPECT_EQ(keptLog.Contains(LogLevel::Warning, "'LedgerService' cannot be read"), freshWarnsLedger);
        EXPECT_EQ(keptLog.Contains(LogLevel::Warning, "'WalletService/_coins' cannot be read"), freshWarnsCoins);
    }
}

} // namespace
