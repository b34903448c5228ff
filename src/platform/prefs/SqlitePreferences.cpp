#include "platform/prefs/SqlitePreferences.h"

#include "platform/prefs/NewDatabaseFile.h"

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/prefs/DamagedFile.h"

#include <sqlite3.h>

#include <system_error>
#include <utility>

namespace platform::prefs {
namespace {

bool IsCorruption(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

void Report(OpenResult& result, LogLevel level, std::string text) {
    Log::Write(level, fmt::format("[Prefs] {}", text));
    result.problems.push_back(std::move(text));
}

bool MoveAside(const std::filesystem::path& file, const platform::IUtcClock& clock, OpenResult& result) {
    std::string error;
    auto aside = MoveDamagedFileAside(file, clock, &error);
    if (!aside) {
        Report(result, LogLevel::Error, error);
        return false;
    }
    result.movedAsideTo = *aside;
    return true;
}

} // namespace

SqlitePreferences::SqlitePreferences(sqlite3* db, std::filesystem::path file)
    : db_(db), file_(std::move(file)) {}

SqlitePreferences::~SqlitePreferences() {
    // Statements first: a connection with live statements does not close.
    statements_ = Statements{};
    sqlite3_close(db_);
}

OpenResult SqlitePreferences::Open(const std::filesystem::path& file) {
    static const platform::SystemUtcClock clock;
    return Open(file, clock);
}

OpenResult SqlitePreferences::Open(const std::filesystem::path& file, const platform::IUtcClock& clock) {
    OpenResult result;
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
        Report(result, LogLevel::Error, fmt::format("cannot create the folder of {}: {}", file.string(), ec.message()));
        return result;
    }

    Attempt first = TryOpen(file, true);
    for (auto& warning : first.warnings) Report(result, LogLevel::Warning, std::move(warning));
    if (first.store) {
        result.store = std::move(first.store);
        result.status = OpenStatus::Opened;
        return result;
    }
    if (!first.corrupt) {
        Report(result, LogLevel::Error, fmt::format("cannot open {}: {}", file.string(), first.error));
        return result;
    }

    Report(result, LogLevel::Error,
           fmt::format("{} is unreadable ({}); moving it aside and starting a fresh store", file.string(), first.error));
    if (!MoveAside(file, clock, result)) return result;

    Attempt fresh = TryOpen(file, true);
    for (auto& warning : fresh.warnings) Report(result, LogLevel::Warning, std::move(warning));
    if (!fresh.store) {
        Report(result, LogLevel::Error, fmt::format("cannot start a fresh store in {}: {}", file.string(), fresh.error));
        return result;
    }
    result.store = std::move(fresh.store);
    result.status = OpenStatus::Recovered;
    return result;
}

std::unique_ptr<SqlitePreferences> SqlitePreferences::OpenInMemory() {
    Attempt attempt = TryOpen({}, false);
    if (!attempt.store) Log::Error("[Prefs] cannot open an in-memory store: {}", attempt.error);
    return std::move(attempt.store);
}

SqlitePreferences::Attempt SqlitePreferences::TryOpen(const std::filesystem::path& file, bool onDisk) {
    Attempt attempt;
    sqlite3* db = nullptr;
    std::string target = onDisk ? file.string() : std::string(":memory:");
    const bool made = onDisk && NewDatabaseFile::IsNew(file);
    int rc = sqlite3_open_v2(target.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        attempt.error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        attempt.corrupt = IsCorruption(rc);
        sqlite3_close(db);
        return attempt;
    }
    std::unique_ptr<SqlitePreferences> store(new SqlitePreferences(db, onDisk ? file : std::filesystem::path{}));
    if (!store->Configure(onDisk, attempt)) return attempt;
    // A file made now gets its first pages (its journal mode, its table)
    // without a sync each, and is synced once when its table is there; every
    // commit after that syncs as Configure asked.
    const bool unsynced = made && sqlite3_exec(db, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!store->CheckIntegrity(attempt)) return attempt;
    if (!store->LoadAll(attempt)) return attempt;
    if (unsynced) {
        if (!NewDatabaseFile::Sync(file))
            attempt.warnings.push_back(fmt::format("{} could not be synced once made", file.string()));
        SqliteStatement full;
        int rc = full.Prepare(db, "PRAGMA synchronous=FULL");
        if (rc == SQLITE_OK) rc = full.Run();
        if (rc != SQLITE_DONE) {
            store->Fail(attempt, "setting synchronous mode", rc);
            return attempt;
        }
    }
    if (!store->PrepareStatements(attempt)) return attempt;
    attempt.store = std::move(store);
    return attempt;
}

bool SqlitePreferences::Fail(Attempt& attempt, std::string_view step, int rc) {
    attempt.error = fmt::format("{}: {}", step, LastError());
    attempt.corrupt = IsCorruption(rc);
    return false;
}

// Write-ahead log with synchronous=FULL. A commit appends the changed pages
// to the log and syncs it once; a transaction only counts once its commit
// frame, checksummed, is in the log, so a kill or power cut at any point
// leaves the previous commit or the new one. A rollback journal would be
// just as safe but syncs about three times per commit. FULL rather than
// NORMAL because NORMAL skips that sync, and a power cut could then take
// back a save the game already reported as done.
bool SqlitePreferences::Configure(bool onDisk, Attempt& attempt) {
    sqlite3_busy_timeout(db_, 2000);
    if (!onDisk) return true;
    if (sqlite3_db_readonly(db_, "main") == 1) {
        attempt.error = "the file is read-only";
        return false;
    }

    SqliteStatement mode;
    int rc = mode.Prepare(db_, "PRAGMA journal_mode=WAL");
    if (rc != SQLITE_OK) return Fail(attempt, "setting the journal mode", rc);
    rc = mode.Step();
    if (rc != SQLITE_ROW) return Fail(attempt, "setting the journal mode", rc);
    std::string granted = mode.ColumnText(0);
    if (granted != "wal") {
        // Still atomic with SQLite's rollback journal, only slower.
        attempt.warnings.push_back(fmt::format("{} runs in journal mode '{}' instead of 'wal'", file_.string(), granted));
    }

    if (granted == "wal" && !KeepWalSmall(db_))
        attempt.warnings.push_back(fmt::format("{} keeps its write-ahead log at SQLite's own size", file_.string()));

    SqliteStatement sync;
    rc = sync.Prepare(db_, "PRAGMA synchronous=FULL");
    if (rc == SQLITE_OK) rc = sync.Run();
    if (rc != SQLITE_DONE) return Fail(attempt, "setting synchronous mode", rc);
    return true;
}

bool SqlitePreferences::CheckIntegrity(Attempt& attempt) {
    SqliteStatement check;
    int rc = check.Prepare(db_, "PRAGMA quick_check");
    if (rc == SQLITE_OK) rc = check.Step();
    if (rc != SQLITE_ROW) return Fail(attempt, "checking the file", rc);
    std::string verdict = check.ColumnText(0);
    if (verdict != "ok") {
        attempt.error = fmt::format("integrity check: {}", verdict);
        attempt.corrupt = true;
        return false;
    }
    return true;
}

bool SqlitePreferences::LoadAll(Attempt& attempt) {
    SqliteStatement create;
    int rc = create.Prepare(db_,
        "CREATE TABLE IF NOT EXISTS prefs ("
        " key TEXT PRIMARY KEY NOT NULL,"
        " type INTEGER NOT NULL,"
        " value ANY NOT NULL) STRICT");
    if (rc == SQLITE_OK) rc = create.Run();
    if (rc != SQLITE_DONE) return Fail(attempt, "creating the table", rc);

    SqliteStatement select;
    rc = select.Prepare(db_, "SELECT key, type, value FROM prefs");
    if (rc != SQLITE_OK) {
        // A table of another shape: the file is not a store this code can read.
        Fail(attempt, "reading the table", rc);
        attempt.corrupt = attempt.corrupt || (rc & 0xff) == SQLITE_ERROR;
        return false;
    }
    while ((rc = select.Step()) == SQLITE_ROW) {
        std::string key = select.ColumnText(0);
        Value value;
        switch (select.ColumnInt(1)) {
            case static_cast<int64_t>(ValueType::String): value.type = ValueType::String; value.text = select.ColumnText(2); break;
            case static_cast<int64_t>(ValueType::Int): value.type = ValueType::Int; value.integer = select.ColumnInt(2); break;
            case static_cast<int64_t>(ValueType::Float): value.type = ValueType::Float; value.real = select.ColumnDouble(2); break;
            default:
                attempt.warnings.push_back(fmt::format("skipping key '{}' of unknown type {}", key, select.ColumnInt(1)));
                continue;
        }
        values_.emplace(std::move(key), std::move(value));
    }
    if (rc != SQLITE_DONE) return Fail(attempt, "reading the table", rc);
    return true;
}

bool SqlitePreferences::PrepareStatements(Attempt& attempt) {
    struct Entry { SqliteStatement& statement; std::string_view sql; };
    Entry entries[] = {
        {statements_.upsert,
         "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3)"
         " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {statements_.erase, "DELETE FROM prefs WHERE key = ?1"},
        {statements_.eraseAll, "DELETE FROM prefs"},
        // IMMEDIATE takes the write lock up front, so a busy file fails at
        // the start of the commit rather than halfway through it.
        {statements_.begin, "BEGIN IMMEDIATE"},
        {statements_.commit, "COMMIT"},
        {statements_.rollback, "ROLLBACK"},
    };
    for (auto& entry : entries) {
        int rc = entry.statement.Prepare(db_, entry.sql);
        if (rc != SQLITE_OK) return Fail(attempt, "preparing statements", rc);
    }
    return true;
}

const SqlitePreferences::Value* SqlitePreferences::Find(std::string_view key, ValueType type) const {
    auto it = values_.find(key);
    if (it == values_.end() || it->second.type != type) return nullptr;
    return &it->second;
}

std::string SqlitePreferences::GetString(std::string_view key, std::string_view defaultValue) const {
    const Value* value = Find(key, ValueType::String);
    return value ? value->text : std::string(defaultValue);
}

int64_t SqlitePreferences::GetInt(std::string_view key, int64_t defaultValue) const {
    const Value* value = Find(key, ValueType::Int);
    return value ? value->integer : defaultValue;
}

double SqlitePreferences::GetFloat(std::string_view key, double defaultValue) const {
    const Value* value = Find(key, ValueType::Float);
    return value ? value->real : defaultValue;
}

void SqlitePreferences::SetString(std::string_view key, std::string_view value) {
    // Every save sets every record, most of them to the text already held:
    // that is answered before a copy of the text is made.
    if (auto it = values_.find(key); it != values_.end()) {
        const Value& held = it->second;
        // What Put's comparison with a fresh text value would answer.
        if (held.type == ValueType::String && held.text == value && held.integer == 0 && held.real == 0.0) return;
    }
    Value stored;
    stored.type = ValueType::String;
    stored.text = std::string(value);
    Put(key, std::move(stored));
}

void SqlitePreferences::SetInt(std::string_view key, int64_t value) {
    Value stored;
    stored.type = ValueType::Int;
    stored.integer = value;
    Put(key, std::move(stored));
}

void SqlitePreferences::SetFloat(std::string_view key, double value) {
    Value stored;
    stored.type = ValueType::Float;
    stored.real = value;
    Put(key, std::move(stored));
}

// The save service rewrites every record on every save; a value equal to
// the one held is not marked, so the commit only writes what really changed.
void SqlitePreferences::Put(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it != values_.end() && it->second == value) return;
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
    if (!dirty_.contains(key)) dirty_.emplace(key);
}

bool SqlitePreferences::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

std::optional<ValueType> SqlitePreferences::TypeOf(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second.type;
}

std::vector<std::string> SqlitePreferences::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& [key, value] : values_) keys.push_back(key);
    return keys;
}

void SqlitePreferences::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    if (!dirty_.contains(key)) dirty_.emplace(key);
}

void SqlitePreferences::DeleteAll() {
    values_.clear();
    // Keys written since the last commit need no row of their own any more:
    // emptying the table covers them.
    dirty_.clear();
    clearPending_ = true;
}

bool SqlitePreferences::Commit() {
    if (!HasPendingChanges()) return true;
    if (statements_.begin.Run() != SQLITE_DONE) {
        Log::Error("[Prefs] commit could not start: {}; {} change(s) stay pending", LastError(), dirty_.size());
        return false;
    }
    if (!WriteChanges() || statements_.commit.Run() != SQLITE_DONE) {
        Log::Error("[Prefs] commit failed: {}; {} change(s) stay pending", LastError(), dirty_.size());
        Rollback();
        return false;
    }
    dirty_.clear();
    clearPending_ = false;
    return true;
}

bool SqlitePreferences::WriteChanges() {
    if (clearPending_ && statements_.eraseAll.Run() != SQLITE_DONE) return false;
    for (const std::string& key : dirty_) {
        if (!WriteKey(key)) return false;
    }
    return true;
}

bool SqlitePreferences::WriteKey(const std::string& key) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        SqliteStatement& erase = statements_.erase;
        erase.BindText(1, key);
        return erase.Run() == SQLITE_DONE;
    }
    const Value& value = it->second;
    SqliteStatement& upsert = statements_.upsert;
    upsert.BindText(1, key);
    upsert.BindInt(2, static_cast<int64_t>(value.type));
    switch (value.type) {
        case ValueType::String: upsert.BindText(3, value.text); break;
        case ValueType::Int: upsert.BindInt(3, value.integer); break;
        case ValueType::Float: upsert.BindDouble(3, value.real); break;
    }
    return upsert.Run() == SQLITE_DONE;
}

void SqlitePreferences::Rollback() {
    // SQLite may already have rolled back on its own (for example after an I/O error).
    if (sqlite3_get_autocommit(db_)) return;
    if (statements_.rollback.Run() != SQLITE_DONE) {
        Log::Error("[Prefs] rollback failed: {}", LastError());
    }
}

std::string SqlitePreferences::LastError() const {
    return sqlite3_errmsg(db_);
}

} // namespace platform::prefs
