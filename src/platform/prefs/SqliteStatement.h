#pragma once
#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace platform::prefs {

// A database in WAL mode writes every change to its "-wal" file first, and
// SQLite copies them back only every 1000 pages and never shrinks the file:
// each store would keep about 4 MB beside itself for good. A checkpoint every
// kWalCheckpointPages pages, and the file cut back to kWalLimitBytes after
// one, keep it small. True when SQLite took both settings.
inline constexpr int kWalCheckpointPages = 128;
inline constexpr int64_t kWalLimitBytes = 512 * 1024;
bool KeepWalSmall(sqlite3* db);

// One prepared statement, finalised on destruction. Values only ever reach
// SQLite through the Bind calls, never through the SQL text.
class SqliteStatement {
public:
    SqliteStatement() = default;
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Returns the SQLite result code; on failure the statement stays empty.
    int Prepare(sqlite3* db, std::string_view sql);
    bool IsPrepared() const { return stmt_ != nullptr; }

    // Clears bindings and rewinds, so a cached statement can run again.
    void Reset();
    int BindText(int index, std::string_view value);
    int BindInt(int index, int64_t value);
    int BindDouble(int index, double value);

    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step();
    // Steps a statement that returns no rows; SQLITE_DONE on success.
    int Run();

    std::string ColumnText(int column) const;
    int64_t ColumnInt(int column) const;
    double ColumnDouble(int column) const;

private:
    sqlite3_stmt* stmt_ = nullptr;
};

} // namespace platform::prefs
