// The boot identity against the embedded backend server: installs, restarts
// and reinstalls of one device, each a fresh backend client on the same server.
#include "cloud/identity/BootIdentity.h"
#include "cloud/identity/DeviceIdFile.h"
#include "cloud/identity/IdentityState.h"
#include "platform/cloud_backend/InProcessCloudBackend.h"
#include "platform/core/FrameLoop.h"
#include "platform/prefs/SqlitePreferences.h"
#include "support/LogLines.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace Orchardy::Scripts::Core::Identity;
namespace fs = std::filesystem;

namespace {

// Three folders are kept apart so that a test can lose one and keep the others: the server's
// records, the game's data, and the config folder with the device id. Deleting the data folder
// then acts as a reinstall on the same device.
class BootIdentityBackendTest : public ::testing::Test {
protected:
    BootIdentityBackendTest() { platform::Log::ClearRecent(); }

    // One start of the game: its own backend client, preferences and identity.
    // Returns the player signed in, empty when the phase did not pass.
    std::string Boot(const fs::path& serverFolder, const fs::path& dataFolder) {
        // Declared first and so destroyed last, because the backend and the identity below are
        // both given this loop.
        platform::FrameLoop loop;
        platform::cloud::InProcessCloudOptions options;
        options.serverFolder = serverFolder;
        // The session lies beside prefs.sqlite, so removing the data folder loses the session and
        // the stored mark together.
        options.sessionFile = dataFolder / "sessions.json";
        std::string error;
        auto cloud = platform::cloud::InProcessCloudBackend::Open(loop, options, &error);
        EXPECT_TRUE(cloud) << error;
        if (!cloud) return {};
        fs::create_directories(dataFolder);
        auto prefs = platform::prefs::SqlitePreferences::Open(dataFolder / "prefs.sqlite");
        EXPECT_TRUE(prefs.store);
        const DeviceIdFile deviceFile(config.path() / "fennwick");
        // A failed load turns into an empty string, as the state expects plain text.
        IdentityState state(*prefs.store, [&] { return deviceFile.LoadOrCreate().value_or(std::string()); });
        BootIdentity identity(*cloud, state, loop, "dev");
        const double start = loop.unscaledTime();
        auto phase = identity.SignInAsync(
            [&] { return static_cast<long long>(30000 - (loop.unscaledTime() - start) * 1000.0); }, {});
        // 2000 steps of 0.02 s make 40 s of loop time, more than the 30 s budget, so a stuck phase
        // can still end by itself before the loop gives up.
        for (int i = 0; i < 2000 && !phase.IsCompleted(); ++i) loop.Step(1, 0.02);
        if (!phase.IsCompleted() || phase.Result() != EIdentityPhaseResult::Passed) return {};
        return cloud->playerId();
    }

    testsupport::TempDir root;
    testsupport::TempDir config;
    fs::path server = root.path() / "server";
    fs::path data = root.path() / "data";
};

} // namespace

TEST_F(BootIdentityBackendTest, FirstStartBindsTheDeviceToANewPlayer) {
    const std::string player = Boot(server, data);
    ASSERT_FALSE(player.empty());
    EXPECT_EQ(testsupport::LogLinesWith("[BootIdentity] bound: player " + player + " env dev"), 1);
}

TEST_F(BootIdentityBackendTest, RestartRestoresTheCachedSessionWithoutTheScript) {
    const std::string player = Boot(server, data);
    // The log is cleared in the fixture's constructor, not between boots, so the first boot's
    // lines are still there. The count taken here must not grow during the second boot.
    const int scriptLines = testsupport::LogLinesWith("[BootIdentity] steps:");
    EXPECT_EQ(Boot(server, data), player);
    EXPECT_EQ(testsupport::LogLinesWith("[BootIdentity] restored (services"), 1);
    EXPECT_EQ(testsupport::LogLinesWith("[BootIdentity] steps:"), scriptLines);
}

TEST_F(BootIdentityBackendTest, ReinstallAfterDeletingTheDataFolderGetsTheDevicesPlayerBack) {
    const std::string player = Boot(server, data);
    // Session and preferences go, while the server's records and the device id stay. The next boot
    // therefore signs in as a new player and is then swapped to the one bound to the device.
    fs::remove_all(data);
    EXPECT_EQ(Boot(server, data), player);
    EXPECT_EQ(testsupport::LogLinesWith("[BootIdentity] swapped to the device's player: player " + player), 1);
    // The adopted session is stored: the next start restores it.
    EXPECT_EQ(Boot(server, data), player);
    // Only the third boot counts: the first had no session yet and the second had lost it.
    EXPECT_EQ(testsupport::LogLinesWith("[BootIdentity] restored (services"), 1);
}

TEST_F(BootIdentityBackendTest, SessionTheServerNoLongerKnowsIsReplacedAndTheDeviceResolved) {
    ASSERT_FALSE(Boot(server, data).empty());
    // Leaves only the second boot's lines for the counts below.
    platform::Log::ClearRecent();
    // Another server: the stored session token means nothing there.
    const std::string player = Boot(root.path() / "other-server", data);
    ASSERT_FALSE(player.empty());
    EXPECT_EQ(testsupport::LogLinesWith("cached session rejected, resolving the device instead"), 1);
    EXPECT_EQ(testsupport::LogLinesWith("path TempThenResolve"), 1);
    // The rejection is dealt with inside the first attempt, so no failure is logged and no retry
    // pause is spent.
    EXPECT_EQ(testsupport::LogLinesWith("attempt 1 failed"), 0);
}
