#include "platform/cloud_backend/CloudStore.h"

#include "platform/core/Log.h"
#include "platform/prefs/SqliteStatement.h"

#include <sqlite3.h>

namespace platform::cloud {

using prefs::SqliteStatement;

struct CloudStore::Statements {
    SqliteStatement insertPlayer, playerExists, deletePlayer, deletePlayerSessions, deletePlayerDevices;
    SqliteStatement insertSession, sessionByHash, sessionById;
    SqliteStatement devicePlayer, bindDevice;
    SqliteStatement findItem, writeItem, deleteItems;
};

namespace {

constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS players(
  id TEXT PRIMARY KEY, environment TEXT NOT NULL, created_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS sessions(
  id TEXT PRIMARY KEY, player_id TEXT NOT NULL, token_hash TEXT NOT NULL UNIQUE,
  created_at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS sessions_by_player ON sessions(player_id);
CREATE TABLE IF NOT EXISTS devices(
  environment TEXT NOT NULL, device_hash TEXT NOT NULL, player_id TEXT NOT NULL,
  bound_at INTEGER NOT NULL, PRIMARY KEY(environment, device_hash));
CREATE TABLE IF NOT EXISTS items(
  player_id TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL, write_lock TEXT NOT NULL,
  modified_at INTEGER NOT NULL, PRIMARY KEY(player_id, key));
)sql";

bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

} // namespace

std::unique_ptr<CloudStore> CloudStore::Open(const std::filesystem::path& file, std::string* error, bool* damaged) {
    if (damaged) *damaged = false;
    std::error_code ec;
    if (!file.empty() && file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    const std::string target = file.empty() ? std::string(":memory:") : file.string();
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(target.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        if (error) *error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        return nullptr;
    }
    std::unique_ptr<CloudStore> store(new CloudStore(db));
    sqlite3_busy_timeout(db, 2000);
    if ((!file.empty() && (!store->Exec("PRAGMA journal_mode=WAL") || !store->CheckIntegrity())) ||
        !store->Exec("PRAGMA foreign_keys=ON") || !store->Exec(kSchema) || !store->Prepare()) {
        if (error) *error = store->lastError();
        if (damaged) *damaged = store->damaged_ || IsDamage(sqlite3_extended_errcode(db));
        return nullptr;
    }
    if (!file.empty() && !prefs::KeepWalSmall(db))
        platform::Log::Warning("[Cloud] {} keeps its write-ahead log at SQLite's own size", file.string());
    return store;
}

bool CloudStore::CheckIntegrity() {
    SqliteStatement check;
    int rc = check.Prepare(db_, "PRAGMA quick_check");
    if (rc == SQLITE_OK) rc = check.Step();
    if (rc != SQLITE_ROW) return Fail("checking the file");
    const std::string verdict = check.ColumnText(0);
    if (verdict == "ok") return true;
    lastError_ = "integrity check: " + verdict;
    damaged_ = true;
    return false;
}

CloudStore::CloudStore(sqlite3* db) : db_(db), st_(std::make_unique<Statements>()) {}

CloudStore::~CloudStore() {
    st_.reset(); // statements go before the connection
    sqlite3_close(db_);
}

bool CloudStore::Exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    lastError_ = message ? message : "unknown SQLite error";
    sqlite3_free(message);
    return false;
}

bool CloudStore::Fail(const char* step) {
    lastError_ = std::string(step) + ": " + sqlite3_errmsg(db_);
    return false;
}

bool CloudStore::Prepare() {
    struct Entry {
        SqliteStatement& statement;
        const char* sql;
    };
    Entry entries[] = {
        {st_->insertPlayer, "INSERT INTO players(id, environment, created_at) VALUES(?1, ?2, ?3)"},
        {st_->playerExists, "SELECT 1 FROM players WHERE id = ?1"},
        {st_->deletePlayer, "DELETE FROM players WHERE id = ?1"},
        {st_->deletePlayerSessions, "DELETE FROM sessions WHERE player_id = ?1"},
        {st_->deletePlayerDevices, "DELETE FROM devices WHERE player_id = ?1"},
        {st_->insertSession, "INSERT INTO sessions(id, player_id, token_hash, created_at) VALUES(?1, ?2, ?3, ?4)"},
        {st_->sessionByHash, "SELECT s.id, s.player_id, p.environment FROM sessions s JOIN players p ON p.id = s.player_id "
                             "WHERE s.token_hash = ?1"},
        {st_->sessionById, "SELECT s.id, s.player_id, p.environment FROM sessions s JOIN players p ON p.id = s.player_id "
                           "WHERE s.id = ?1"},
        {st_->devicePlayer, "SELECT player_id FROM devices WHERE environment = ?1 AND device_hash = ?2"},
        {st_->bindDevice, "INSERT INTO devices(environment, device_hash, player_id, bound_at) VALUES(?1, ?2, ?3, ?4) "
                          "ON CONFLICT(environment, device_hash) DO UPDATE SET player_id = ?3, bound_at = ?4"},
        {st_->findItem, "SELECT value, write_lock FROM items WHERE player_id = ?1 AND key = ?2"},
        {st_->writeItem, "INSERT INTO items(player_id, key, value, write_lock, modified_at) VALUES(?1, ?2, ?3, ?4, ?5) "
                         "ON CONFLICT(player_id, key) DO UPDATE SET value = ?3, write_lock = ?4, modified_at = ?5"},
        {st_->deleteItems, "DELETE FROM items WHERE player_id = ?1"},
    };
    for (auto& e : entries)
        if (e.statement.Prepare(db_, e.sql) != SQLITE_OK) return Fail(e.sql);
    return true;
}

bool CloudStore::CreatePlayer(const std::string& playerId, const std::string& environment, int64_t now) {
    auto& s = st_->insertPlayer;
    s.Reset();
    s.BindText(1, playerId);
    s.BindText(2, environment);
    s.BindInt(3, now);
    return s.Run() == SQLITE_DONE || Fail("create player");
}

bool CloudStore::PlayerExists(const std::string& playerId) {
    auto& s = st_->playerExists;
    s.Reset();
    s.BindText(1, playerId);
    bool found = s.Step() == SQLITE_ROW;
    s.Reset();
    return found;
}

bool CloudStore::DeletePlayer(const std::string& playerId) {
    if (!Exec("BEGIN IMMEDIATE")) return false;
    for (SqliteStatement* s : {&st_->deleteItems, &st_->deletePlayerSessions, &st_->deletePlayerDevices, &st_->deletePlayer}) {
        s->Reset();
        s->BindText(1, playerId);
        if (s->Run() != SQLITE_DONE) {
            Fail("delete player");
            Exec("ROLLBACK");
            return false;
        }
    }
    return Exec("COMMIT");
}

bool CloudStore::CreateSession(const StoredSession& session, const std::string& tokenHash, int64_t now) {
    auto& s = st_->insertSession;
    s.Reset();
    s.BindText(1, session.id);
    s.BindText(2, session.playerId);
    s.BindText(3, tokenHash);
    s.BindInt(4, now);
    return s.Run() == SQLITE_DONE || Fail("create session");
}

namespace {
std::optional<StoredSession> ReadSession(SqliteStatement& s) {
    std::optional<StoredSession> found;
    if (s.Step() == SQLITE_ROW) found = StoredSession{s.ColumnText(0), s.ColumnText(1), s.ColumnText(2)};
    s.Reset();
    return found;
}
} // namespace

std::optional<StoredSession> CloudStore::FindSessionByTokenHash(const std::string& tokenHash) {
    auto& s = st_->sessionByHash;
    s.Reset();
    s.BindText(1, tokenHash);
    return ReadSession(s);
}

std::optional<StoredSession> CloudStore::FindSession(const std::string& sessionId) {
    auto& s = st_->sessionById;
    s.Reset();
    s.BindText(1, sessionId);
    return ReadSession(s);
}

std::optional<std::string> CloudStore::FindDevicePlayer(const std::string& environment, const std::string& deviceHash) {
    auto& s = st_->devicePlayer;
    s.Reset();
    s.BindText(1, environment);
    s.BindText(2, deviceHash);
    std::optional<std::string> player;
    if (s.Step() == SQLITE_ROW) player = s.ColumnText(0);
    s.Reset();
    return player;
}

bool CloudStore::BindDevice(const std::string& environment, const std::string& deviceHash, const std::string& playerId,
                            int64_t now) {
    auto& s = st_->bindDevice;
    s.Reset();
    s.BindText(1, environment);
    s.BindText(2, deviceHash);
    s.BindText(3, playerId);
    s.BindInt(4, now);
    return s.Run() == SQLITE_DONE || Fail("bind device");
}

std::optional<CloudItem> CloudStore::FindItem(const std::string& playerId, const std::string& key) {
    auto& s = st_->findItem;
    s.Reset();
    s.BindText(1, playerId);
    s.BindText(2, key);
    std::optional<CloudItem> item;
    if (s.Step() == SQLITE_ROW) item = CloudItem{key, s.ColumnText(0), s.ColumnText(1)};
    s.Reset();
    return item;
}

bool CloudStore::WriteItems(const std::string& playerId, const std::vector<CloudItem>& items, int64_t now) {
    if (!Exec("BEGIN IMMEDIATE")) return false;
    auto& s = st_->writeItem;
    for (const auto& item : items) {
        s.Reset();
        s.BindText(1, playerId);
        s.BindText(2, item.key);
        s.BindText(3, item.valueJson);
        s.BindText(4, item.writeLock);
        s.BindInt(5, now);
        if (s.Run() != SQLITE_DONE) {
            Fail("write item");
            Exec("ROLLBACK");
            return false;
        }
    }
    return Exec("COMMIT");
}

bool CloudStore::DeleteItems(const std::string& playerId) {
    auto& s = st_->deleteItems;
    s.Reset();
    s.BindText(1, playerId);
    return s.Run() == SQLITE_DONE || Fail("delete items");
}

} // namespace platform::cloud
