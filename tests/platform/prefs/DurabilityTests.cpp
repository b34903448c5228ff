#include "PrefsTestSupport.h"

#include "platform/core/Random.h"
#include "platform/prefs/SqlitePreferences.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

using platform::prefs::SqlitePreferences;

namespace {

// The writer commits one generation after another. Every generation is a
// whole save: records of varied sizes, some rewritten every time and some
// only every third generation (so most commits write part of the store),
// a key present only in odd generations (deletes), a full wipe every fifth
// generation (DeleteAll in the same commit), and a checksum over it all.
constexpr int kRecords = 60;

std::string RecordKey(int index) {
    return "Record" + std::to_string(index) + "/_state";
}

int64_t GenerationOfRecord(int index, int64_t generation) {
    bool slow = index % 2 == 1;
    return slow ? generation - generation % 3 : generation;
}

std::string RecordValue(int index, int64_t generation) {
    int64_t written = GenerationOfRecord(index, generation);
    std::string value = std::to_string(index) + ":" + std::to_string(written) + "|";
    value.append(static_cast<size_t>(50 + (index * 397) % 4000), static_cast<char>('a' + written % 26));
    return value;
}

std::string Checksum(int64_t generation) {
    uint64_t hash = 1469598103934665603ULL;
    for (int i = 0; i < kRecords; ++i) {
        for (char c : RecordValue(i, generation)) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    }
    return std::to_string(hash);
}

[[noreturn]] void RunWriter(const std::filesystem::path& file, int reportFd) {
    auto opened = SqlitePreferences::Open(file);
    if (!opened.store) _exit(3);
    SqlitePreferences& store = *opened.store;
    int64_t generation = store.GetInt("generation", 0);
    for (;;) {
        ++generation;
        if (generation % 5 == 0) store.DeleteAll();
        for (int i = 0; i < kRecords; ++i) store.SetString(RecordKey(i), RecordValue(i, generation));
        if (generation % 2 == 1) {
            store.SetInt("odd", generation);
        } else {
            store.DeleteKey("odd");
        }
        store.SetString("checksum", Checksum(generation));
        store.SetInt("generation", generation);
        if (!store.Commit()) _exit(4);
        // Eight bytes on a pipe arrive whole or not at all.
        if (write(reportFd, &generation, sizeof generation) != sizeof generation) _exit(5);
    }
}

::testing::AssertionResult HoldsOneGeneration(const SqlitePreferences& store, int64_t generation) {
    if (generation == 0) {
        if (store.Keys().empty()) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "keys without any committed generation";
    }
    for (int i = 0; i < kRecords; ++i) {
        if (store.GetString(RecordKey(i)) != RecordValue(i, generation)) {
            return ::testing::AssertionFailure() << RecordKey(i) << " does not belong to generation " << generation
                                                 << ": starts with " << store.GetString(RecordKey(i)).substr(0, 16);
        }
    }
    bool odd = generation % 2 == 1;
    if (store.HasKey("odd") != odd || (odd && store.GetInt("odd") != generation)) {
        return ::testing::AssertionFailure() << "the odd-generation key is wrong for generation " << generation;
    }
    if (store.GetString("checksum") != Checksum(generation)) {
        return ::testing::AssertionFailure() << "checksum of generation " << generation << " does not match";
    }
    size_t expectedKeys = kRecords + 2 + (odd ? 1 : 0);
    if (store.Keys().size() != expectedKeys) {
        return ::testing::AssertionFailure() << store.Keys().size() << " keys, expected " << expectedKeys;
    }
    return ::testing::AssertionSuccess();
}

// The highest generation the writer reported as committed, or `fallback`
// when it reported none before it was killed.
int64_t LastReported(int readFd, int64_t fallback) {
    int64_t last = fallback;
    int64_t value = 0;
    while (read(readFd, &value, sizeof value) == sizeof value) last = value;
    return last;
}

TEST(Durability, AWriterKilledAtAnyMomentLeavesOneWholeCommittedGeneration) {
    testsupport::TempDir dir;
    const auto file = dir / "prefs.sqlite";
    platform::Random random(0xD15EA5E);
    int64_t previous = 0;

    for (int round = 0; round < 50; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            RunWriter(file, fds[1]);
        }
        close(fds[1]);

        // Short and long runs alike: some kills land while the writer opens
        // the store, most in the middle of some commit.
        std::this_thread::sleep_for(std::chrono::milliseconds(random.Range(1, 120)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own with status " << WEXITSTATUS(status);
        int64_t reported = LastReported(fds[0], previous);
        close(fds[0]);

        auto store = prefstest::OpenClean(file);
        ASSERT_TRUE(store);
        int64_t found = store->GetInt("generation", 0);
        ASSERT_GE(found, reported) << "round " << round << ": a reported commit was lost";
        // The writer may die between its commit and its report, never later.
        ASSERT_LE(found, reported + 1) << "round " << round;
        ASSERT_TRUE(HoldsOneGeneration(*store, found)) << "round " << round;
        previous = found;
    }
    EXPECT_GT(previous, 0) << "the writer never committed, so nothing was tested";
}

} // namespace
