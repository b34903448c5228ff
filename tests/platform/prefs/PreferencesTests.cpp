/*
 * Checks the SQLite-backed preference store: typed reads and writes, what a commit keeps, what a
 * reopen brings back, and how the file behaves on disk. Writes are visible at once in the open
 * store but reach the file only through Commit, so many tests change something, reopen and
 * compare. Others edit the file over a second SQLite connection, to see which rows a commit
 * touches or to make it fail. Tests that need no file use an in-memory store, and a last one
 * watches the size of the write-ahead log.
 */
#include "PrefsTestSupport.h"

#include "platform/prefs/SqlitePreferences.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>

using platform::prefs::SqlitePreferences;
using platform::prefs::ValueType;

namespace {

// Gives each test a store file of its own in a temporary directory. GoogleTest builds a new
// fixture per test, so no values pass from one to the next.
class PreferencesFile : public ::testing::Test {
protected:
    std::unique_ptr<SqlitePreferences> Open() { return prefstest::OpenClean(file_); }

    // Reopening without a commit stands in for a crash: the store never
    // commits on its own, so only committed state may come back.
    std::unique_ptr<SqlitePreferences> Reopen(std::unique_ptr<SqlitePreferences>& store) {
        // The old store must be closed before the new one opens; its uncommitted changes go with
        // it. Callers write store = Reopen(store), so the emptied pointer is filled again by the
        // result.
        store.reset();
        return Open();
    }

    // Runs SQL on the file behind the store's back, as another program would.
    void ExecRaw(const char* sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
        // Copied before sqlite3_free releases the text; error stays null when the statement
        // succeeds.
        std::string message = error ? error : "";
        sqlite3_free(error);
        // Closed before the check below, because a failing ASSERT returns at once and would leave
        // the connection open.
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK) << message;
    }

    // Must stay declared before file_, whose initialiser uses it: members are initialised in the
    // order of declaration.
    testsupport::TempDir dir_;
    std::filesystem::path file_ = dir_ / "prefs.sqlite";
};

TEST_F(PreferencesFile, ValuesSurviveReopenWithTheirKind) {
    const std::string large(200 * 1024, 'x');
    // The explicit length keeps the bytes after the first nul. 13 also takes in the literal's
    // terminator, so the value has a nul in the middle and another at the end, plus two bytes that
    // are not valid UTF-8.
    const std::string binary("nul\0inside\xff\xfe", 13);
    const std::string utf8 = "\xc3\xa9t\xc3\xa9 \xf0\x9f\x8d\x8e";
    {
        auto store = Open();
        store->SetString("empty", "");
        store->SetString("large", large);
        store->SetString("binary", binary);
        store->SetString("utf8", utf8);
        // The extremes show that integers keep all 64 bits; the largest one would not survive a
        // trip through a double.
        store->SetInt("min", std::numeric_limits<int64_t>::min());
        store->SetInt("max", std::numeric_limits<int64_t>::max());
        store->SetFloat("pi", 3.141592653589793);
        store->SetFloat("tiny", -1e-300);
        ASSERT_TRUE(store->Commit());
    }
    auto store = Open();
    EXPECT_TRUE(store->HasKey("empty"));
    EXPECT_EQ(store->TypeOf("empty"), ValueType::String);
    // The default differs from the held value, so a lost empty string could not pass for a kept
    // one.
    EXPECT_EQ(store->GetString("empty", "default"), "");
    EXPECT_EQ(store->GetString("large"), large);
    EXPECT_EQ(store->GetString("binary"), binary);
    EXPECT_EQ(store->GetString("utf8"), utf8);
    EXPECT_EQ(store->GetInt("min"), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(store->GetInt("max"), std::numeric_limits<int64_t>::max());
    // Compared exactly, without a tolerance: a double must come back as the same value.
    EXPECT_EQ(store->GetFloat("pi"), 3.141592653589793);
    EXPECT_EQ(store->GetFloat("tiny"), -1e-300);
    EXPECT_EQ(store->TypeOf("max"), ValueType::Int);
    EXPECT_EQ(store->TypeOf("pi"), ValueType::Float);
}

TEST(Preferences, ReadsOfAnotherKindReturnTheDefault) {
    auto store = SqlitePreferences::OpenInMemory();
    ASSERT_TRUE(store);
    store->SetString("text", "12");
    store->SetInt("number", 12);
    store->SetFloat("real", 12.0);

    // No read converts. Text "12" is not parsed and 12 is not widened to 12.0. Each default
    // differs from the converted value, so a silent conversion would show.
    EXPECT_EQ(store->GetInt("text", -1), -1);
    EXPECT_EQ(store->GetFloat("text", -1.5), -1.5);
    EXPECT_EQ(store->GetString("number", "d"), "d");
    EXPECT_EQ(store->GetFloat("number", -1.5), -1.5);
    EXPECT_EQ(store->GetString("real", "d"), "d");
    EXPECT_EQ(store->GetInt("real", -1), -1);

    EXPECT_EQ(store->GetString("missing", "d"), "d");
    EXPECT_EQ(store->GetInt("missing", 7), 7);
    EXPECT_EQ(store->GetFloat("missing", 0.25), 0.25);
    EXPECT_FALSE(store->HasKey("missing"));
    // A missing key has no kind at all, which sets it apart from a key read as the wrong kind.
    EXPECT_EQ(store->TypeOf("missing"), std::nullopt);
}

TEST_F(PreferencesFile, ASetReplacesTheKindToo) {
    auto store = Open();
    store->SetString("SaveVersion", "1");
    ASSERT_TRUE(store->Commit());
    // The same key now holds a number. The commit has to replace the type along with the value, or
    // the reopened store would still see text.
    store->SetInt("SaveVersion", 1);
    ASSERT_TRUE(store->Commit());

    store = Reopen(store);
    EXPECT_EQ(store->TypeOf("SaveVersion"), ValueType::Int);
    EXPECT_EQ(store->GetInt("SaveVersion"), 1);
    // The old text must not show through: a string read now gets the default.
    EXPECT_EQ(store->GetString("SaveVersion", "none"), "none");
}

TEST_F(PreferencesFile, WritesAreSeenAtOnceButKeptOnlyWhenCommitted) {
    auto store = Open();
    store->SetString("LoginService/_lastLogin", "\"monday\"");
    store->SetInt("SaveVersion", 1);
    ASSERT_TRUE(store->Commit());

    store->SetString("LoginService/_lastLogin", "\"tuesday\"");
    store->SetString("TowerService", "{}");
    EXPECT_EQ(store->GetString("LoginService/_lastLogin"), "\"tuesday\"");
    EXPECT_TRUE(store->HasKey("TowerService"));
    EXPECT_TRUE(store->HasPendingChanges());

    store = Reopen(store);
    // The uncommitted "tuesday" is gone, and the key that was never committed is gone with it.
    EXPECT_EQ(store->GetString("LoginService/_lastLogin"), "\"monday\"");
    EXPECT_FALSE(store->HasKey("TowerService"));
    EXPECT_EQ(store->GetInt("SaveVersion"), 1);
    EXPECT_FALSE(store->HasPendingChanges());
}

TEST_F(PreferencesFile, DeletedKeysStayUntilCommitted) {
    auto store = Open();
    store->SetString("keep", "k");
    store->SetString("gone", "g");
    ASSERT_TRUE(store->Commit());

    store->DeleteKey("gone");
    // Deleting a key that does not exist is allowed and leaves the others alone.
    store->DeleteKey("never-existed");
    EXPECT_FALSE(store->HasKey("gone"));
    EXPECT_EQ(store->Keys(), std::vector<std::string>{"keep"});

    store = Reopen(store);
    // The deletion was not committed, so the reopened store still finds the key in the file.
    EXPECT_EQ(store->GetString("gone"), "g");

    store->DeleteKey("gone");
    ASSERT_TRUE(store->Commit());
    store = Reopen(store);
    EXPECT_FALSE(store->HasKey("gone"));
    EXPECT_EQ(store->GetString("keep"), "k");
}

TEST_F(PreferencesFile, DeleteAllTakesEffectOnlyWithTheCommit) {
    auto store = Open();
    store->SetString("a", "1");
    store->SetInt("b", 2);
    ASSERT_TRUE(store->Commit());

    store->DeleteAll();
    // The wipe shows at once in this store although the file still holds both rows, as the reopen
    // proves.
    EXPECT_TRUE(store->Keys().empty());
    EXPECT_FALSE(store->HasKey("a"));
    store = Reopen(store);
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"a", "b"}));

    // A hard reset wipes and writes the fresh state in the same commit.
    store->SetString("pending", "lost in the wipe");
    // Order decides what survives: "pending", set before the wipe, is dropped, while
    // "SaveVersion", set after it, is kept. One commit then writes both the wipe and the new
    // value.
    store->DeleteAll();
    store->SetInt("SaveVersion", 1);
    ASSERT_TRUE(store->Commit());
    store = Reopen(store);
    EXPECT_EQ(store->Keys(), std::vector<std::string>{"SaveVersion"});
}

TEST(Preferences, KeysListsEveryHeldKeyInByteOrder) {
    auto store = SqlitePreferences::OpenInMemory();
    ASSERT_TRUE(store);
    store->SetString("b", "");
    store->SetInt("a/z", 1);
    store->SetFloat("B", 1.0);
    store->SetString("a", "x");
    store->DeleteKey("b");
    // Upper case sorts before lower case by byte, so "B" comes first, and "a" comes before the
    // longer "a/z". A locale's order would differ.
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"B", "a", "a/z"}));
}

TEST_F(PreferencesFile, KeysWithSqlMetacharactersAreStoredVerbatim) {
    // Keys are plain data. Quotes, comment marks, wildcards and parameter names mean nothing
    // special, a nul does not end a key, and the empty string is a key like the others.
    const std::vector<std::string> keys = {
        "'; DROP TABLE prefs; --",
        "Robert'); DELETE FROM prefs WHERE ('1'='1",
        "\"quoted\" and 'single'",
        "percent % and under_score",
        "?1 ?2 :name @name $name",
        std::string("nul\0key", 7),
        "",
    };
    {
        auto store = Open();
        store->SetString("canary", "alive");
        // The value repeats its key and adds the index, so a value stored under the wrong key
        // would be noticed.
        for (size_t i = 0; i < keys.size(); ++i) store->SetString(keys[i], keys[i] + "#" + std::to_string(i));
        ASSERT_TRUE(store->Commit());
        // Deleting the key that reads like SQL must remove that one row and leave the table and
        // the canary in place.
        store->DeleteKey(keys[0]);
        ASSERT_TRUE(store->Commit());
    }
    auto store = Open();
    EXPECT_EQ(store->GetString("canary"), "alive");
    EXPECT_FALSE(store->HasKey(keys[0]));
    for (size_t i = 1; i < keys.size(); ++i) {
        EXPECT_EQ(store->GetString(keys[i], "<missing>"), keys[i] + "#" + std::to_string(i)) << "key #" << i;
    }
    // Seven keys and the canary make 8, less the deleted one gives 7, the size of the list again.
    EXPECT_EQ(store->Keys().size(), keys.size());
}

TEST_F(PreferencesFile, CommitWritesOnlyTheKeysThatChanged) {
    auto store = Open();
    store->SetString("untouched", "original");
    store->SetString("rewritten", "same");
    store->SetString("changed", "old");
    ASSERT_TRUE(store->Commit());

    // Another writer changes the rows; a commit that rewrote every key
    // would put the store's copies back over them.
    ExecRaw("UPDATE prefs SET value = 'edited behind the store' WHERE key IN ('untouched', 'rewritten')");
    // The store compares with the value it holds in memory, not with the edited row, so this set
    // counts as no change and nothing is pending.
    store->SetString("rewritten", "same");
    EXPECT_FALSE(store->HasPendingChanges());
    store->SetString("changed", "new");
    // Only the row of "changed" may be written; the edits to the other two have to survive.
    ASSERT_TRUE(store->Commit());

    store = Reopen(store);
    EXPECT_EQ(store->GetString("untouched"), "edited behind the store");
    EXPECT_EQ(store->GetString("rewritten"), "edited behind the store");
    EXPECT_EQ(store->GetString("changed"), "new");
}

// Setting a key to what it holds marks nothing; the same text over a number
// of another kind is a change.
TEST_F(PreferencesFile, OnlyAValueOfAnotherKindOrTextIsAChange) {
    // hold puts the first value under "k", text is then set over it, and changes tells whether
    // that must leave something to commit.
    struct Case {
        const char* held;
        std::function<void(SqlitePreferences&)> hold;
        const char* text;
        bool changes;
    };
    // The last two rows guard a subtle case: a string read of a number or a missing key gives back
    // the default, which may be empty. Comparing through such a read would take "" for already
    // held and lose the write.
    const std::vector<Case> cases{
        {"the same text", [](SqlitePreferences& s) { s.SetString("k", "5"); }, "5", false},
        {"other text", [](SqlitePreferences& s) { s.SetString("k", "5"); }, "6", true},
        {"an empty text", [](SqlitePreferences& s) { s.SetString("k", ""); }, "", false},
        {"the whole number 5", [](SqlitePreferences& s) { s.SetInt("k", 5); }, "5", true},
        {"the decimal 5", [](SqlitePreferences& s) { s.SetFloat("k", 5); }, "5", true},
        {"the whole number 0", [](SqlitePreferences& s) { s.SetInt("k", 0); }, "", true},
        {"nothing", [](SqlitePreferences&) {}, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held);
        // Each case starts without a file; the store of the previous round was closed at the end
        // of its loop body.
        std::filesystem::remove(file_);
        auto store = Open();
        c.hold(*store);
        // In the "nothing" case there is nothing to write, and the commit must still succeed.
        ASSERT_TRUE(store->Commit());
        store->SetString("k", c.text);
        EXPECT_EQ(store->HasPendingChanges(), c.changes);
        EXPECT_EQ(store->TypeOf("k"), platform::prefs::ValueType::String);
        EXPECT_EQ(store->GetString("k"), c.text);
        ASSERT_TRUE(store->Commit());
        store = Reopen(store);
        EXPECT_EQ(store->TypeOf("k"), platform::prefs::ValueType::String) << "and so it is on disk";
        EXPECT_EQ(store->GetString("k"), c.text);
    }
}

TEST_F(PreferencesFile, AFailedCommitKeepsItsChangesForTheNextOne) {
    auto store = Open();
    store->SetString("a", "1");
    ASSERT_TRUE(store->Commit());

    // Without the table the next commit cannot write, while the store's own values remain in
    // memory.
    ExecRaw("DROP TABLE prefs");
    store->SetString("a", "2");
    store->SetString("b", "3");
    EXPECT_FALSE(store->Commit());
    // A failed commit must not mark its changes as written, or the retry below would have nothing
    // to do.
    EXPECT_TRUE(store->HasPendingChanges());
    EXPECT_EQ(store->GetString("a"), "2");

    // The new table is empty. The row for "a" went with the old one, so the retry has to insert it
    // and cannot rely on updating an existing row. In a STRICT table an ANY column keeps each
    // value's own type.
    ExecRaw("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value ANY NOT NULL) STRICT");
    // Nothing is set again before this call; both changes come from the commit that failed.
    EXPECT_TRUE(store->Commit());
    EXPECT_FALSE(store->HasPendingChanges());
    store = Reopen(store);
    EXPECT_EQ(store->GetString("a"), "2");
    EXPECT_EQ(store->GetString("b"), "3");
}

TEST_F(PreferencesFile, AtRestTheStoreIsOneFile) {
    {
        auto store = Open();
        store->SetString("k", "v");
        ASSERT_TRUE(store->Commit());
        EXPECT_EQ(store->File(), file_);
    }
    // The block above has closed the store. SQLite removes its log and shared-memory files when
    // the last connection closes, so only the database itself should be listed.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"prefs.sqlite"});
}

TEST(Preferences, InMemoryStoreCommitsAndKeepsValues) {
    auto store = SqlitePreferences::OpenInMemory();
    ASSERT_TRUE(store);
    // A store without a file reports an empty path.
    EXPECT_TRUE(store->File().empty());
    store->SetInt("n", 5);
    EXPECT_TRUE(store->Commit());
    store->DeleteAll();
    store->SetInt("m", 6);
    EXPECT_TRUE(store->Commit());
    EXPECT_FALSE(store->HasPendingChanges());
    // "n" was already committed, so the wipe has to remove stored values as well as pending ones.
    EXPECT_EQ(store->Keys(), std::vector<std::string>{"m"});
}

} // namespace

namespace {

// Returns 0 for a file that cannot be measured, such as a log that does not exist yet. On an error
// file_size gives the largest possible number, which would win the maximum taken below.
uintmax_t SizeOr0(const std::filesystem::path& file) {
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(file, ec);
    return ec ? 0 : size;
}

} // namespace

TEST(PreferencesWal, AStoreChangedAllGameKeepsItsWriteAheadLogSmall) {
    testsupport::TempDir dir;
    const auto file = dir / "prefs.sqlite";
    auto store = prefstest::OpenClean(file);
    ASSERT_TRUE(store);
    // About 6 MB of changes, past the 4 MB SQLite's own checkpoints let the log reach.
    uintmax_t largest = 0;
    for (int commit = 0; commit < 150; ++commit) {
        // The letter changes with each round, so neighbouring commits always differ; setting an
        // equal value would leave nothing to write and the log would not grow.
        store->SetString("board", std::string(40 * 1024, static_cast<char>('a' + commit % 26)));
        ASSERT_TRUE(store->Commit());
        // Measured after every commit, because the log may shrink again and only its peak counts.
        largest = std::max(largest, SizeOr0(dir / "prefs.sqlite-wal"));
    }
    // Without this check the limit below would also hold for a store that had no log at all.
    EXPECT_GT(largest, 0u) << "the store runs with a write-ahead log";
    EXPECT_LE(largest, uintmax_t{1024 * 1024});
    // The last round is 149, and 149 % 26 = 19 gives the letter t. Keeping the log small must not
    // cost the newest value.
    EXPECT_EQ(store->GetString("board", ""), std::string(40 * 1024, static_cast<char>('a' + 149 % 26)));
}
