/*
 * Checks the small file that gives a device its lasting id: made on first use, then read back by
 * later objects on the same folder. The tests work on real temporary folders and look at
 * permission bits as well as content, since both decide whether a stored id is kept. The last case
 * changes the process environment and puts it back.
 */
#include "cloud/identity/DeviceIdFile.h"
#include "cloud/identity/IdentityBootPolicy.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace Orchardy::Scripts::Core::Identity;
namespace fs = std::filesystem;

namespace {
mode_t ModeOf(const fs::path& path) {
    // Zeroed first, so a failed stat gives mode 0 after its failure is reported.
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    // Drops the file type bits, leaving a value that compares directly with 0600 or 0700.
    return info.st_mode & 0777;
}
} // namespace

TEST(DeviceIdFile, MadeOnceOwnerOnlyAndStable) {
    testsupport::TempDir config;
    const DeviceIdFile file(config.path() / "fennwick");
    const auto first = file.LoadOrCreate();
    ASSERT_TRUE(first);
    EXPECT_TRUE(IdentityBootPolicy::IsValidDeviceId(*first));
    EXPECT_EQ(ModeOf(file.path()), 0600u);
    EXPECT_EQ(ModeOf(config.path() / "fennwick"), 0700u);
    // A new object has nothing in memory, so an equal id must come from disk.
    EXPECT_EQ(DeviceIdFile(config.path() / "fennwick").LoadOrCreate(), first);
}

TEST(DeviceIdFile, SurvivesDeletingTheGamesDataFolder) {
    testsupport::TempDir home;
    const fs::path data = home.path() / ".local/share/fennwick";
    fs::create_directories(data);
    const DeviceIdFile file(home.path() / ".config/fennwick");
    const auto before = file.LoadOrCreate();
    fs::remove_all(data);
    EXPECT_EQ(file.LoadOrCreate(), before);
}

TEST(DeviceIdFile, TwoUsersOrTwoFoldersNeverShareAnId) {
    testsupport::TempDir a, b;
    EXPECT_NE(DeviceIdFile(a.path()).LoadOrCreate(), DeviceIdFile(b.path()).LoadOrCreate());
}

TEST(DeviceIdFile, AFileOthersCouldReadIsReplaced) {
    testsupport::TempDir config;
    const DeviceIdFile file(config.path());
    const auto first = file.LoadOrCreate();
    ::chmod(file.path().c_str(), 0644);
    // With mode 0644 group and others may read the file. Tightening the mode is not enough: the id
    // itself is given up and a new one made.
    const auto second = file.LoadOrCreate();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_EQ(ModeOf(file.path()), 0600u);
}

TEST(DeviceIdFile, LooseFolderIsTightenedAndGarbageReplaced) {
    testsupport::TempDir config;
    const fs::path folder = config.path() / "fennwick";
    fs::create_directories(folder);
    ::chmod(folder.c_str(), 0755);
    {
        // The temporary stream closes at the end of this statement, so the text is on file before
        // the mode is set to 0600. That leaves the content as the only reason for replacement.
        std::ofstream(folder / DeviceIdFile::FILE_NAME) << "hello";
    }
    ::chmod((folder / DeviceIdFile::FILE_NAME).c_str(), 0600);
    const auto id = DeviceIdFile(folder).LoadOrCreate();
    ASSERT_TRUE(id);
    EXPECT_TRUE(IdentityBootPolicy::IsValidDeviceId(*id));
    EXPECT_EQ(ModeOf(folder), 0700u);
}

TEST(DeviceIdFile, DefaultFolderFollowsXdgConfigHome) {
    const char* savedXdg = std::getenv("XDG_CONFIG_HOME");
    // Copied, because a later setenv may invalidate the pointer that getenv returned.
    const std::string keep = savedXdg ? savedXdg : "";
    ::setenv("XDG_CONFIG_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(DeviceIdFile::DefaultFolder(), fs::path("/tmp/xdg-test/fennwick"));
    ::setenv("XDG_CONFIG_HOME", "relative", 1);
    // A relative XDG_CONFIG_HOME is ignored and the folder falls back to .config under HOME;
    // without HOME there is nothing to compare with.
    const char* home = std::getenv("HOME");
    if (home) {
        EXPECT_EQ(DeviceIdFile::DefaultFolder(), fs::path(home) / ".config/fennwick");
    }
    // Unset and empty are different states, so the variable is removed again if it did not exist
    // before.
    if (savedXdg) ::setenv("XDG_CONFIG_HOME", keep.c_str(), 1);
    else ::unsetenv("XDG_CONFIG_HOME");
}
