/*
 * Overwrites one saved item many times in a file-backed store, tracking the largest size of
 * SQLite's write-ahead log, then reads the item back.
 */
#include "platform/cloud_backend/CloudStore.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

using namespace platform::cloud;

TEST(CloudStoreFile, ASaveUploadedAllGameKeepsTheWriteAheadLogSmall) {
    testsupport::TempDir dir;
    const auto file = dir / "embedded.sqlite";
    std::string error;
    auto store = CloudStore::Open(file, &error);
    ASSERT_TRUE(store) << error;
    ASSERT_TRUE(store->CreatePlayer("player", "dev", 1)) << store->lastError();
    // About 6 MB of uploads of a 40 KB save, past the 4 MB SQLite's own checkpoints let the log reach.
    uintmax_t largest = 0;
    for (int upload = 0; upload < 150; ++upload) {
        // The letter changes with each upload, so no save equals the one before it. The quotes
        // make the text a JSON string and account for the 2 extra bytes checked at the end.
        const std::string save = "\"" + std::string(40 * 1024, static_cast<char>('a' + upload % 26)) + "\"";
        ASSERT_TRUE(store->WriteItems("player", {CloudItem{"save", save, ""}}, 2 + upload)) << store->lastError();
        // With an error code, a log file that is absent is skipped instead of throwing.
        std::error_code ec;
        const uintmax_t size = std::filesystem::file_size(dir / "embedded.sqlite-wal", ec);
        if (!ec) largest = std::max(largest, size);
    }
    EXPECT_GT(largest, 0u) << "the store runs with a write-ahead log";
    EXPECT_LE(largest, uintmax_t{1024 * 1024});
    const auto kept = store->FindItem("player", "save");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->valueJson.size(), 40u * 1024 + 2);
}
