#include "platform/prefs/SqliteStatement.h"

#include <sqlite3.h>

#include <utility>

namespace platform::prefs {

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(stmt_);
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : stmt_(std::exchange(other.stmt_, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(stmt_);
        stmt_ = std::exchange(other.stmt_, nullptr);
    }
    return *this;
}

int SqliteStatement::Prepare(sqlite3* db, std::string_view sql) {
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    return sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr);
}

void SqliteStatement::Reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

int SqliteStatement::BindText(int index, std::string_view value) {
    // A null pointer would bind SQL NULL; an empty text must stay an empty text.
    const char* bytes = value.data() ? value.data() : "";
    // SQLITE_TRANSIENT: SQLite copies the bytes, so the caller's buffer may go away.
    return sqlite3_bind_text64(stmt_, index, bytes, value.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

int SqliteStatement::BindInt(int index, int64_t value) {
    return sqlite3_bind_int64(stmt_, index, value);
}

int SqliteStatement::BindDouble(int index, double value) {
    return sqlite3_bind_double(stmt_, index, value);
}

int SqliteStatement::Step() {
    return sqlite3_step(stmt_);
}

int SqliteStatement::Run() {
    int rc = sqlite3_step(stmt_);
    sqlite3_reset(stmt_);
    return rc;
}

std::string SqliteStatement::ColumnText(int column) const {
    const auto* text = sqlite3_column_text(stmt_, column);
    int size = sqlite3_column_bytes(stmt_, column);
    if (text == nullptr) return {};
    return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size));
}

int64_t SqliteStatement::ColumnInt(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

double SqliteStatement::ColumnDouble(int column) const {
    return sqlite3_column_double(stmt_, column);
}

bool KeepWalSmall(sqlite3* db) {
    if (sqlite3_wal_autocheckpoint(db, kWalCheckpointPages) != SQLITE_OK) return false;
    SqliteStatement limit;
    if (limit.Prepare(db, "PRAGMA journal_size_limit=" + std::to_string(kWalLimitBytes)) != SQLITE_OK) return false;
    return limit.Step() == SQLITE_ROW && limit.ColumnInt(0) == kWalLimitBytes;
}

} // namespace platform::prefs
