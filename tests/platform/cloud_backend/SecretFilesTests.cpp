/*
 * Checks the files that hold secrets on disk: the server's signing key and the device's session
 * tokens. Both must be made with mode 0600, survive a reload, and be refused once others may read
 * them. Real files in temporary folders are used, and their modes are changed between loads to
 * bring the refusals about.
 */
#include "platform/cloud_backend/SessionCache.h"
#include "platform/cloud_backend/SigningKey.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

using namespace platform::cloud;

namespace {
// Masks off the file type and keeps the nine permission bits. If stat fails, the zeroed struct
// gives 0, so a comparison with 0600 fails too.
mode_t PermissionsOf(const std::filesystem::path& p) {
    struct stat info {};
    EXPECT_EQ(::stat(p.c_str(), &info), 0) << p;
    return info.st_mode & 0777;
}
} // namespace

TEST(SigningKey, MadeOnceWithOwnerOnlyPermissionsAndReused) {
    testsupport::TempDir dir;
    // The "server" folder does not exist yet; LoadOrCreate has to make it along with the key.
    const auto path = dir / "server" / "signing.key";
    std::string error;
    auto first = SigningKey::LoadOrCreate(path, &error);
    ASSERT_TRUE(first) << error;
    EXPECT_EQ(first->size(), SigningKey::kSize);
    EXPECT_EQ(PermissionsOf(path), 0600u);
    auto again = SigningKey::LoadOrCreate(path, &error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(*again, *first) << "a restart must keep the tokens it issued valid";

    testsupport::TempDir other;
    auto elsewhere = SigningKey::LoadOrCreate(other / "signing.key", &error);
    ASSERT_TRUE(elsewhere);
    EXPECT_NE(*elsewhere, *first) << "every install signs with its own key";
}

TEST(SigningKey, RefusesAKeyOthersMayReadOrOfTheWrongSize) {
    testsupport::TempDir dir;
    const auto path = dir / "signing.key";
    std::string error;
    // Starts from a good key, so after the chmod the mode is the only thing left to refuse.
    // LoadOrCreate must report it and not quietly replace the file.
    ASSERT_TRUE(SigningKey::LoadOrCreate(path, &error));
    ::chmod(path.c_str(), 0644);
    bool damaged = false;
    EXPECT_FALSE(SigningKey::LoadOrCreate(path, &error, &damaged));
    EXPECT_NE(error.find("may be read by others (mode 0644)"), std::string::npos) << error;
    EXPECT_TRUE(damaged) << "a key others may read is made anew once it is moved aside";

    const auto folder = dir / "folder.key";
    std::filesystem::create_directories(folder);
    EXPECT_FALSE(SigningKey::LoadOrCreate(folder, &error, &damaged));
    EXPECT_NE(error.find("is not a plain file"), std::string::npos) << error;
    EXPECT_EQ(error.find("0600"), std::string::npos) << "a folder is not told to be 0600";
    EXPECT_TRUE(damaged);

    const auto shortKey = dir / "short.key";
    { std::ofstream(shortKey) << "too short"; }
    ::chmod(shortKey.c_str(), 0600);
    // The file is private with mode 0600, so its length of 9 bytes is what refuses it.
    EXPECT_FALSE(SigningKey::LoadOrCreate(shortKey, &error));
}

TEST(SessionCache, KeepsOneTokenPerEnvironmentAndProfileInAPrivateFile) {
    testsupport::TempDir dir;
    const auto path = dir / "sessions.json";
    {
        // The block ends this cache before the file is read again, so the checks below see only
        // what was written to disk.
        SessionCache cache(path);
        cache.Put("dev", "default", "token-dev-default");
        cache.Put("production", "default", "token-prod-default");
        cache.Put("dev", "second", "token-dev-second");
        cache.Erase("dev", "second");
    }
    EXPECT_EQ(PermissionsOf(path), 0600u);
    SessionCache reloaded(path);
    EXPECT_EQ(reloaded.Get("dev", "default"), "token-dev-default");
    EXPECT_EQ(reloaded.Get("production", "default"), "token-prod-default");
    // An erased entry answers with an empty string, and erasing it leaves the other profile of the
    // same environment in place.
    EXPECT_EQ(reloaded.Get("dev", "second"), "");

    ::chmod(path.c_str(), 0644);
    // The content is unchanged and only the mode differs, yet the token is withheld. To the caller
    // this looks like having no stored session.
    SessionCache exposed(path);
    EXPECT_EQ(exposed.Get("dev", "default"), "") << "a token file others may read is not trusted";
}
