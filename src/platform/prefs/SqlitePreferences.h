#pragma once
#include "platform/prefs/IPreferences.h"
#include "platform/prefs/SqliteStatement.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace platform {
class IUtcClock;
}

namespace platform::prefs {

struct OpenResult;

// The preferences store kept in one SQLite database, or in memory for tests.
//
// Every value lives in memory and is read from there; the database is only
// written by Commit, which writes just the keys changed since the previous
// successful commit, in one transaction. Destroying the store does not
// commit: the owner commits when it wants the changes kept.
class SqlitePreferences final : public IPreferences {
public:
    static constexpr std::string_view kDefaultFileName = "prefs.sqlite";

    // Opens (or creates) the store in `file`, creating its folder when
    // needed. A file SQLite cannot read as our store is moved aside as
    // "<file>.corrupt-<yyyyMMdd-HHmmss>" (UTC, from `clock`) and a fresh
    // store is started. Never throws; see OpenResult for what went wrong.
    static OpenResult Open(const std::filesystem::path& file, const platform::IUtcClock& clock);
    static OpenResult Open(const std::filesystem::path& file);
    // Same behaviour, nothing on disk. Null only when SQLite cannot even
    // allocate a connection.
    static std::unique_ptr<SqlitePreferences> OpenInMemory();

    ~SqlitePreferences() override;
    SqlitePreferences(const SqlitePreferences&) = delete;
    SqlitePreferences& operator=(const SqlitePreferences&) = delete;

    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    int64_t GetInt(std::string_view key, int64_t defaultValue = 0) const override;
    double GetFloat(std::string_view key, double defaultValue = 0.0) const override;

    void SetString(std::string_view key, std::string_view value) override;
    void SetInt(std::string_view key, int64_t value) override;
    void SetFloat(std::string_view key, double value) override;

    bool HasKey(std::string_view key) const override;
    std::optional<ValueType> TypeOf(std::string_view key) const override;
    std::vector<std::string> Keys() const override;

    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

    bool Commit() override;

    // True while some change has not been committed yet.
    bool HasPendingChanges() const { return clearPending_ || !dirty_.empty(); }
    // The database file; empty for the in-memory store.
    const std::filesystem::path& File() const { return file_; }

private:
    struct Value {
        ValueType type = ValueType::String;
        std::string text;
        int64_t integer = 0;
        double real = 0.0;
        bool operator==(const Value&) const = default;
    };

    struct Statements {
        SqliteStatement upsert;
        SqliteStatement erase;
        SqliteStatement eraseAll;
        SqliteStatement begin;
        SqliteStatement commit;
        SqliteStatement rollback;
    };

    // One try at opening a database. `error` is empty on success; `corrupt`
    // tells a file that is not a readable store of ours from one that cannot
    // be reached at all (locked, no permission, disk full).
    struct Attempt {
        std::unique_ptr<SqlitePreferences> store;
        std::string error;
        bool corrupt = false;
        std::vector<std::string> warnings;
    };

    SqlitePreferences(sqlite3* db, std::filesystem::path file);

    static Attempt TryOpen(const std::filesystem::path& file, bool onDisk);
    bool Configure(bool onDisk, Attempt& attempt);
    bool CheckIntegrity(Attempt& attempt);
    bool LoadAll(Attempt& attempt);
    bool PrepareStatements(Attempt& attempt);
    bool Fail(Attempt& attempt, std::string_view step, int rc);

    const Value* Find(std::string_view key, ValueType type) const;
    void Put(std::string_view key, Value value);
    bool WriteChanges();
    bool WriteKey(const std::string& key);
    void Rollback();
    std::string LastError() const;

    sqlite3* db_ = nullptr;
    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
    // Keys set or deleted since the last commit; a deleted key is dirty and absent from values_.
    std::set<std::string, std::less<>> dirty_;
    // DeleteAll since the last commit: the commit empties the table first.
    bool clearPending_ = false;
    Statements statements_;
};

enum class OpenStatus {
    Opened,     // the existing store, or a new empty one, is in use
    Recovered,  // the old file was unreadable; it was moved aside and a fresh store started
    Failed,     // no store: the folder or file cannot be used (problems say why)
};

struct OpenResult {
    std::unique_ptr<SqlitePreferences> store; // null when status is Failed
    OpenStatus status = OpenStatus::Failed;
    // Everything that went wrong or was repaired, in order; each is also logged.
    std::vector<std::string> problems;
    // Where an unreadable file was moved; empty when nothing was moved.
    std::filesystem::path movedAsideTo;
};

} // namespace platform::prefs
