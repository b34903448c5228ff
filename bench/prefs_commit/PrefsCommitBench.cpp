// Cost of committing a save through the preferences store, against a bare
// SQLite transaction that writes the same rows with the same durability
// settings. The ratios printed at the end are the figures to watch: the
// store's overhead over SQLite itself writing the same rows, for a save that
// changes a handful of records and for one that changes all of them. Each
// ratio's floor does the same work, so none reads below 1 by construction.
//
// Files go to the system temp folder ($TMPDIR picks the disk).

#include "platform/core/Log.h"
#include "platform/prefs/SqlitePreferences.h"
#include "support/RatioReporter.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

using platform::prefs::SqlitePreferences;

namespace {

constexpr int kRecords = 200;
constexpr int kHandful = 5;

// A save shaped like the game's: a few big records (boards, inventories)
// and many small fields, about 200 KB in all.
struct SaveImage {
    std::vector<std::string> keys;
    std::vector<std::string> values[2]; // two versions, so every write is a real change

    SaveImage() {
        const int big[] = {40000, 30000, 20000, 15000, 10000};
        for (int i = 0; i < kRecords; ++i) {
            keys.push_back(i < 5 ? "Service" + std::to_string(i) : "Service" + std::to_string(i % 40) + "/_field" + std::to_string(i));
            size_t size = i < 5 ? static_cast<size_t>(big[i]) : static_cast<size_t>(150 + (i * 211) % 580);
            for (int version = 0; version < 2; ++version) {
                std::string value = "{\"v\":" + std::to_string(version) + ",\"data\":\"";
                value.append(size, static_cast<char>('a' + (i + version) % 26));
                value += "\"}";
                values[version].push_back(std::move(value));
            }
        }
    }

};

const SaveImage& Save() {
    static const SaveImage image;
    return image;
}

class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "fennwick-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern;
    }
    ~BenchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::filesystem::path File(const char* name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Records spread over the save, not just the big ones at its start.
int ChangedRecord(int n, int changed) {
    return changed == kRecords ? n : (n * 37 + 3) % kRecords;
}

double BytesPerCommit(const SaveImage& save, int changed) {
    size_t total = 0;
    for (int n = 0; n < changed; ++n) {
        int i = ChangedRecord(n, changed);
        total += save.keys[i].size() + save.values[0][i].size();
    }
    return static_cast<double>(total);
}

void PrefsCommit(benchmark::State& state) {
    const int changed = static_cast<int>(state.range(0));
    const SaveImage& save = Save();
    BenchFolder folder;
    auto opened = SqlitePreferences::Open(folder.File("prefs.sqlite"));
    if (!opened.store) {
        state.SkipWithError("cannot open the store");
        return;
    }
    SqlitePreferences& store = *opened.store;
    for (int i = 0; i < kRecords; ++i) store.SetString(save.keys[i], save.values[0][i]);
    store.Commit();

    int version = 0;
    for (auto _ : state) {
        version ^= 1;
        for (int n = 0; n < changed; ++n) {
            int i = ChangedRecord(n, changed);
            store.SetString(save.keys[i], save.values[version][i]);
        }
        if (!store.Commit()) state.SkipWithError("commit failed");
    }
    state.counters["bytes_per_commit"] = BytesPerCommit(save, changed);
}

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The same table, journal mode and sync level as the store, and the same
// rows written in one transaction: what committing costs at the least.
void BareSqliteTransaction(benchmark::State& state) {
    const int changed = static_cast<int>(state.range(0));
    const SaveImage& save = Save();
    BenchFolder folder;
    sqlite3* db = nullptr;
    if (sqlite3_open(folder.File("bare.sqlite").c_str(), &db) != SQLITE_OK ||
        !Exec(db, "PRAGMA journal_mode=WAL") || !Exec(db, "PRAGMA synchronous=FULL") ||
        !Exec(db, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value ANY NOT NULL) STRICT")) {
        state.SkipWithError("cannot set up the database");
        sqlite3_close(db);
        return;
    }
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(db,
        "INSERT INTO prefs (key, type, value) VALUES (?1, 1, ?2)"
        " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value", -1, &upsert, nullptr);
    auto write = [&](int i, int version) {
        sqlite3_bind_text64(upsert, 1, save.keys[i].data(), save.keys[i].size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        sqlite3_bind_text64(upsert, 2, save.values[version][i].data(), save.values[version][i].size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        sqlite3_step(upsert);
        sqlite3_reset(upsert);
    };
    Exec(db, "BEGIN");
    for (int i = 0; i < kRecords; ++i) write(i, 0);
    Exec(db, "COMMIT");

    int version = 0;
    for (auto _ : state) {
        version ^= 1;
        Exec(db, "BEGIN IMMEDIATE");
        for (int n = 0; n < changed; ++n) write(ChangedRecord(n, changed), version);
        if (!Exec(db, "COMMIT")) state.SkipWithError("commit failed");
    }
    state.counters["bytes_per_commit"] = BytesPerCommit(save, changed);
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}

BENCHMARK(PrefsCommit)->Arg(kHandful)->Arg(kRecords)->ArgName("changed")->UseRealTime();
BENCHMARK(BareSqliteTransaction)->Arg(kHandful)->Arg(kRecords)->ArgName("changed")->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    platform::Log::SetStderrEnabled(false);
    fwbench::RatioReporter reporter;
    if (!fwbench::RunBenchmarks(argc, argv, reporter)) return 1;

    const std::string handful = "changed:" + std::to_string(kHandful) + "/real_time";
    const std::string all = "changed:" + std::to_string(kRecords) + "/real_time";
    std::printf("\nratios (lower is better)\n");
    reporter.PrintRatio("store commit, handful changed vs bare SQLite", "PrefsCommit/" + handful, "BareSqliteTransaction/" + handful);
    reporter.PrintRatio("store commit, all changed vs bare SQLite", "PrefsCommit/" + all, "BareSqliteTransaction/" + all);
    return 0;
}
