/*
 * Exercises what SqlitePreferences::Open does when the path holds no usable store. Damaged bytes
 * or a foreign schema must give Recovered: the old file moves to a name stamped from the clock,
 * and a fresh store opens at the original path. An empty file or a missing folder is an ordinary
 * first start, while a path that cannot hold a file gives Failed and no store. The fixture
 * supplies a temporary folder, a clock that stands still and a cleared log, so names and log lines
 * are predictable. The last tests cover which files count as new and whether a newly made store
 * keeps its commit.
 */
#include "PrefsTestSupport.h"

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/prefs/NewDatabaseFile.h"
#include "platform/prefs/SqlitePreferences.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>

using platform::prefs::OpenStatus;
using platform::prefs::SqlitePreferences;

namespace {

// 2024-03-01 10:15:00 UTC
const platform::UtcTime kNow{std::chrono::seconds(1709288100)};

std::string ReadBytes(const std::filesystem::path& file) {
    // Binary mode keeps the bytes exact for comparison. A file that cannot be opened reads as an
    // empty string, so a missing file shows up as a mismatch with the expected content.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the caller opens the same path.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

bool ErrorLogged(std::string_view text) {
    for (const auto& line : platform::Log::RecentLines()) {
        // Both parts must be in the same line: an error from another component, or a mere warning
        // from Prefs, does not count.
        if (line.find("[E] [Prefs]") != std::string::npos && line.find(text) != std::string::npos) return true;
    }
    return false;
}

class Recovery : public ::testing::Test {
protected:
    // Recent lines outlive a single test, so without this ErrorLogged could match an error left by
    // an earlier one.
    void SetUp() override { platform::Log::ClearRecent(); }

    // A real store with a few committed records, its bytes left on disk.
    std::string CommittedStore() {
        auto store = prefstest::OpenClean(file_);
        // Forty values of 300 bytes make 12,000 bytes, which pushes the file well past its first
        // 4096 bytes and gives ScrambledPages something to overwrite. The remainder keeps the fill
        // within 'a' to 'z': record 26 starts again at 'a'.
        for (int i = 0; i < 40; ++i) store->SetString("Record" + std::to_string(i), std::string(300, static_cast<char>('a' + i % 26)));
        EXPECT_TRUE(store->Commit());
        // The store is closed before its file is read, so the bytes returned are those of a store
        // at rest.
        store.reset();
        return ReadBytes(file_);
    }

    // Must stay declared before file_, whose initialiser uses it; members are initialised in
    // declaration order.
    testsupport::TempDir dir_;
    std::filesystem::path file_ = dir_ / "prefs.sqlite";
    platform::ManualClock clock_{kNow};
};

// One way to ruin a store: name becomes the test's suffix, and make turns healthy bytes into
// damaged ones. A plain function pointer is enough because the lambdas capture nothing.
struct Damage {
    const char* name;
    std::string (*make)(const std::string& healthy);
};

class CorruptFile : public Recovery, public ::testing::WithParamInterface<Damage> {};

TEST_P(CorruptFile, IsMovedAsideAndAFreshStoreStarts) {
    const std::string damaged = GetParam().make(CommittedStore());
    WriteBytes(file_, damaged);

    auto result = SqlitePreferences::Open(file_, clock_);

    ASSERT_EQ(result.status, OpenStatus::Recovered);
    ASSERT_TRUE(result.store);
    EXPECT_TRUE(result.store->Keys().empty());
    EXPECT_FALSE(result.problems.empty());
    EXPECT_TRUE(ErrorLogged("unreadable"));
    // The suffix is kNow written as date and time: 10:15:00 on 1 March 2024 becomes
    // 20240301-101500.
    EXPECT_EQ(result.movedAsideTo, dir_ / "prefs.sqlite.corrupt-20240301-101500");
    // The damaged bytes must survive unchanged, so recovery may rename the file but not repair or
    // rewrite it.
    EXPECT_EQ(ReadBytes(result.movedAsideTo), damaged);

    // The fresh store is a working one.
    result.store->SetInt("SaveVersion", 1);
    ASSERT_TRUE(result.store->Commit());
    result.store.reset();
    // OpenClean expects Opened, so this also shows that the second start does not go through
    // recovery again.
    auto reopened = prefstest::OpenClean(file_);
    EXPECT_EQ(reopened->GetInt("SaveVersion"), 1);
}

INSTANTIATE_TEST_SUITE_P(Damages, CorruptFile, ::testing::Values(
    Damage{"NotADatabase", [](const std::string&) { return std::string(5000, 'z'); }},
    Damage{"ScrambledPages", [](const std::string& healthy) {
        // Keep the header, so SQLite believes it is a database, and scramble
        // every page after the first.
        std::string bytes = healthy;
        // The product is cut to its low byte: offset 4096 gives 0, 4097 gives 131, and 4098 gives
        // 262 - 256 = 6.
        for (size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 131) & 0xff);
        return bytes;
    }},
    Damage{"Truncated", [](const std::string& healthy) { return healthy.substr(0, healthy.size() / 2); }},
    Damage{"HeaderOnly", [](const std::string& healthy) { return healthy.substr(0, 100); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The clock is not advanced between the two opens, so both recoveries get the same time stamp and
// the names must differ in some other way.
TEST_F(Recovery, TwoRecoveriesInOneSecondKeepBothFiles) {
    WriteBytes(file_, "first broken file, long enough to be read as a header....................................................");
    auto first = SqlitePreferences::Open(file_, clock_);
    ASSERT_EQ(first.status, OpenStatus::Recovered);
    first.store.reset();

    // This overwrites the fresh store that the first recovery left at the path, which is why that
    // store is released first.
    WriteBytes(file_, "second broken file, long enough to be read as a header...................................................");
    auto second = SqlitePreferences::Open(file_, clock_);
    ASSERT_EQ(second.status, OpenStatus::Recovered);

    EXPECT_NE(first.movedAsideTo, second.movedAsideTo);
    EXPECT_EQ(ReadBytes(first.movedAsideTo).substr(0, 5), "first");
    EXPECT_EQ(ReadBytes(second.movedAsideTo).substr(0, 6), "second");
}

TEST_F(Recovery, ADatabaseOfAnotherShapeIsMovedAside) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
    // A sound SQLite file whose prefs table has foreign columns: the file's being readable is not
    // enough, the schema has to match too.
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs (name TEXT, data BLOB)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    auto result = SqlitePreferences::Open(file_, clock_);

    EXPECT_EQ(result.status, OpenStatus::Recovered);
    ASSERT_TRUE(result.store);
    EXPECT_TRUE(std::filesystem::exists(result.movedAsideTo));
}

TEST_F(Recovery, AnEmptyFileIsANewStoreNotACorruptOne) {
    WriteBytes(file_, "");
    auto result = SqlitePreferences::Open(file_, clock_);
    EXPECT_EQ(result.status, OpenStatus::Opened);
    ASSERT_TRUE(result.store);
    EXPECT_TRUE(result.movedAsideTo.empty());
    EXPECT_TRUE(result.problems.empty());
}

TEST_F(Recovery, AMissingFolderIsCreated) {
    auto file = dir_ / "nested" / "data" / "prefs.sqlite";
    auto store = prefstest::OpenClean(file);
    // OpenClean only records a failure and may still return null, so the test has to stop here
    // before using the pointer.
    ASSERT_TRUE(store);
    store->SetString("k", "v");
    EXPECT_TRUE(store->Commit());
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(Recovery, AnUnusableFolderFailsWithoutTouchingAnything) {
    // A file where the folder should be: no permission trick, so it fails as root too.
    const auto blocker = dir_ / "not-a-folder";
    WriteBytes(blocker, "keep me");

    // The parent of this path is a regular file, so the folder can be neither created nor entered.
    auto result = SqlitePreferences::Open(blocker / "prefs.sqlite", clock_);

    EXPECT_EQ(result.status, OpenStatus::Failed);
    EXPECT_FALSE(result.store);
    ASSERT_FALSE(result.problems.empty());
    EXPECT_NE(result.problems.front().find("not-a-folder"), std::string::npos);
    EXPECT_TRUE(ErrorLogged("not-a-folder"));
    EXPECT_EQ(ReadBytes(blocker), "keep me");
}

TEST_F(Recovery, AFolderInPlaceOfTheFileFailsAndIsNotMoved) {
    // Puts a directory at the store's own path. Unlike a corrupt file, it must stay where it is.
    std::filesystem::create_directories(file_);

    auto result = SqlitePreferences::Open(file_, clock_);

    EXPECT_EQ(result.status, OpenStatus::Failed);
    EXPECT_FALSE(result.store);
    EXPECT_FALSE(result.problems.empty());
    EXPECT_TRUE(result.movedAsideTo.empty());
    EXPECT_TRUE(std::filesystem::is_directory(file_));
}

} // namespace

// A store file is written without a sync per step only while it is being
// made; a file that holds anything, or cannot be looked at, keeps every sync.
TEST(NewDatabaseFile, OnlyAnAbsentOrEmptyFileIsNew) {
    testsupport::TempDir dir;
    std::ofstream(dir / "empty");
    std::ofstream(dir / "held") << "SQLite format 3";
    std::filesystem::create_directories(dir / "folder");
    // The link points to the empty file, which counts as new by itself; expecting false shows that
    // a link is refused whatever its target.
    std::filesystem::create_symlink(dir / "empty", dir / "link");
    struct Case {
        const char* name;
        bool isNew;
    };
    for (const Case& c : {Case{"absent", true}, Case{"empty", true}, Case{"held", false}, Case{"folder", false},
                          Case{"link", false}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::prefs::NewDatabaseFile::IsNew(dir / c.name), c.isNew);
    }
}

// Made without a sync per step, the store still reads back what was committed.
TEST(NewDatabaseFile, AStoreMadeNowKeepsItsFirstCommit) {
    testsupport::TempDir dir;
    const auto file = dir / "prefs.sqlite";
    {
        // The enclosing block destroys the result, and the store with it, before the file is
        // opened again below.
        auto opened = platform::prefs::SqlitePreferences::Open(file);
        ASSERT_TRUE(opened.store);
        opened.store->SetInt("first", 7);
        ASSERT_TRUE(opened.store->Commit());
    }
    auto reopened = platform::prefs::SqlitePreferences::Open(file);
    ASSERT_TRUE(reopened.store);
    // The fallback of 0 differs from the stored 7, so a lost record cannot pass for a kept one.
    EXPECT_EQ(reopened.store->GetInt("first", 0), 7);
    EXPECT_EQ(reopened.status, platform::prefs::OpenStatus::Opened) << "the made file is a whole store";
}
