/*
 * Checks that AtomicFile replaces a file's whole content, gives back the exact bytes and reports
 * failures through its return value and an error text. Each test works in its own temporary
 * folder, and counting the entries left there shows whether a temporary file stayed behind.
 */
#include "platform/json/AtomicFile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

using platform::json::AtomicFile;

namespace {

size_t EntriesIn(const std::filesystem::path& folder) {
    size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder)) ++n;
    return n;
}

TEST(AtomicFile, WritesAndReplacesLeavingNoTemporaries) {
    testsupport::TempDir dir;
    auto path = dir / "save.json";
    // The explicit length keeps the NUL and what follows it; built from the literal alone, the
    // string would end after "a".
    const std::string binary("a\0b\xff", 4);
    ASSERT_TRUE(AtomicFile::Write(path, "first version, longer than the second"));
    ASSERT_TRUE(AtomicFile::Write(path, binary));
    EXPECT_EQ(AtomicFile::Read(path).value_or("<failed>"), binary);
    EXPECT_EQ(EntriesIn(dir.path()), 1u);
}

TEST(AtomicFile, WritesAnEmptyFile) {
    testsupport::TempDir dir;
    auto path = dir / "empty";
    ASSERT_TRUE(AtomicFile::Write(path, ""));
    auto read = AtomicFile::Read(path);
    // An empty file is a successful read of nothing, which must stay distinct from the empty
    // optional of a failed read.
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(read->empty());
}

TEST(AtomicFile, FailedWriteReportsAndCleansUp) {
    testsupport::TempDir dir;
    std::string error;
    EXPECT_FALSE(AtomicFile::Write(dir / "missing" / "save.json", "x", &error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;

    // The target is a folder: the temporary is written, the rename fails.
    std::filesystem::create_directory(dir / "occupied");
    // Cleared so that the message of the first failure can't satisfy the check on the second.
    error.clear();
    EXPECT_FALSE(AtomicFile::Write(dir / "occupied", "x", &error));
    EXPECT_FALSE(error.empty());
    // Only the folder "occupied" may remain: no temporary, and no "missing" folder created by the
    // first write.
    EXPECT_EQ(EntriesIn(dir.path()), 1u);
}

TEST(AtomicFile, ReadingAMissingFileReportsIt) {
    testsupport::TempDir dir;
    std::string error;
    EXPECT_FALSE(AtomicFile::Read(dir / "nothing.json", &error).has_value());
    EXPECT_NE(error.find("nothing.json"), std::string::npos) << error;
}

TEST(AtomicFile, ReadsFilesLargerThanOneBuffer) {
    testsupport::TempDir dir;
    std::string big;
    // The text comes to 288,890 bytes, and its running numbers make a lost, repeated or swapped
    // block show up in the comparison.
    for (int i = 0; i < 50'000; ++i) big += std::to_string(i) + ',';
    ASSERT_TRUE(AtomicFile::Write(dir / "big", big));
    EXPECT_EQ(AtomicFile::Read(dir / "big").value_or(""), big);
}

} // namespace
