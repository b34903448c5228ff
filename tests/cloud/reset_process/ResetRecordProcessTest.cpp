#include "GameProcess.h"

#include "platform/cloud_backend/CloudStore.h"
#include "platform/json/JsonText.h"
#include "platform/prefs/SqlitePreferences.h"
#include "support/TempDir.h"
#include "tools/fennwick_cloud/DevServerProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using twogames::GameProcess;

namespace {

constexpr auto kBootTimeout = std::chrono::seconds(60);
constexpr auto kQuitTimeout = std::chrono::seconds(20);

// One session: boot to gameplay, change the wallet, quit as a desktop does.
std::string Play(const fs::path& data, const fs::path& config) {
    GameProcess game({"--headless", "--data-dir", data.string(), "--add-coins", "5"},
                     {{"XDG_CONFIG_HOME", config.string()}}, data);
    EXPECT_TRUE(game.WaitForLog("[App] debug: added", kBootTimeout)) << game.Log();
    game.Signal(SIGTERM);
    EXPECT_EQ(game.Wait(kQuitTimeout), 0) << game.Log();
    return game.Log();
}

std::vector<std::string> LocalKeys(const fs::path& data) {
    auto opened = platform::prefs::SqlitePreferences::Open(data / "prefs.sqlite");
    EXPECT_TRUE(opened.store);
    return opened.store ? opened.store->Keys() : std::vector<std::string>{};
}

} // namespace

// A "HardResetService" record cut in half on an install with progress: the
// boot takes the record from the cloud copy, shows no reset window, and the
// player's cloud items and local store are all still there after it.
TEST(ResetRecordProcess, ACutResetRecordWipesNeitherTheCloudNorTheLocalStore) {
    testsupport::TempDir dir;
    const fs::path data = dir / "data";
    const fs::path config = dir / "config";
    fs::create_directories(data);
    fs::create_directories(config);
    clouddev::DevServerProcess server(dir / "server");
    ASSERT_GT(server.port(), 0) << server.error();
    std::ofstream(data / "cloud_backend.json") << R"({"backend":"http","endpoint":")" << server.endpoint() << R"("})";

    Play(data, config);
    std::string player;
    {
        auto opened = platform::prefs::SqlitePreferences::Open(data / "prefs.sqlite");
        ASSERT_TRUE(opened.store);
        auto& store = *opened.store;
        player = store.GetString("cloud_owner", "");
        ASSERT_FALSE(player.empty());
        // Progress past the very start, where a reset would be offered.
        auto progress = platform::json::ParseJson(store.GetString("PlayerProgressService"));
        ASSERT_TRUE(progress && progress->is_object());
        (*progress)["currentChoreIndex"] = 1;
        store.SetString("PlayerProgressService", progress->dump());
        const std::string record = store.GetString("HardResetService");
        ASSERT_FALSE(record.empty());
        store.SetString("HardResetService", record.substr(0, record.size() / 2));
        ASSERT_TRUE(store.Commit());
    }
    const auto keysBefore = LocalKeys(data);
    std::string error;
    auto cloudBefore = platform::cloud::CloudStore::Open(dir / "server" / "cloud.sqlite", &error);
    ASSERT_TRUE(cloudBefore) << error;
    ASSERT_TRUE(cloudBefore->FindItem(player, "save")) << "the first session uploaded its copy";
    cloudBefore.reset();

    const std::string log = Play(data, config);
    // The cloud still holds the record readable, so it comes from there rather than from its defaults.
    EXPECT_NE(log.find("SaveService: 'HardResetService' is taken from the cloud copy"), std::string::npos) << log;
    EXPECT_EQ(log.find("[HardReset] old progress found"), std::string::npos) << log;
    EXPECT_EQ(log.find("progress wiped"), std::string::npos) << log;

    const auto keysAfter = LocalKeys(data);
    for (const auto& key : keysBefore)
        EXPECT_NE(std::find(keysAfter.begin(), keysAfter.end(), key), keysAfter.end()) << key << " is gone";
    EXPECT_NE(std::find(keysAfter.begin(), keysAfter.end(), "corrupt_HardResetService"), keysAfter.end())
        << "the damaged text is kept for support";
    auto cloudAfter = platform::cloud::CloudStore::Open(dir / "server" / "cloud.sqlite", &error);
    ASSERT_TRUE(cloudAfter) << error;
    EXPECT_TRUE(cloudAfter->FindItem(player, "save")) << "the player's cloud copy is still there";
}
