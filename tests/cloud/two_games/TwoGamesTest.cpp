#include "GameProcess.h"

#include "cloud/save/SaveBlob.h"
#include "platform/cloud_backend/CloudStore.h"
#include "platform/json/JsonText.h"
#include "platform/prefs/SqlitePreferences.h"
#include "support/TempDir.h"
#include "tools/fennwick_cloud/DevServerProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Orchardy::Scripts::Cloud::SaveBlob;
using twogames::GameProcess;

namespace {

constexpr auto kBootTimeout = std::chrono::seconds(60);
constexpr auto kQuitTimeout = std::chrono::seconds(20);

// Log lines that must never appear in a run against a healthy cloud: a boot
// step timed out, a failure surfaced from work the quit cancelled, an upload
// lost or refused.
const char* const kForbidden[] = {"exceeded the budget", "no budget left",  "Unobserved task failure",
                                  "failure_shown",       "failed:",         "[CloudSave] upload rejected",
                                  "mirror disabled",     "did not end within", "gave up"};

// The wallet of a save map: the promised coins of the "CurrencyService" record.
std::optional<int> CoinsOf(const std::map<std::string, std::string>& keys) {
    const auto record = keys.find("CurrencyService");
    if (record == keys.end()) return std::nullopt;
    const auto json = platform::json::ParseJson(record->second);
    if (!json || !json->contains("coinPromisedAmount")) return std::nullopt;
    return json->at("coinPromisedAmount").get<int>();
}

// One install of the game: its own data folder. All installs share one
// configuration folder, so they read one device id and resolve to one player,
// as docs/identity.md describes.
struct Install {
    std::string name;
    fs::path data;
};

// What one session left: its log, the server's copy after it and the local state.
struct Session {
    std::optional<int> exitCode;
    std::string log;
    int localRev = 0;
    bool localDirty = false;
    std::optional<int> localCoins;
    std::string player;
};

class TwoGamesTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(config);
        for (Install* install : {&a, &b}) fs::create_directories(install->data);
    }

    // The installs talk to the dev server on `port`.
    void UseDevServer(int port) {
        for (Install* install : {&a, &b}) {
            std::ofstream(install->data / "cloud_backend.json")
                << R"({"backend":"http","endpoint":"http://127.0.0.1:)" << port << R"("})";
        }
        serverStore = dir / "server" / "cloud.sqlite";
    }

    // Each install runs its own embedded backend, over one server store and
    // signing key: the first install makes them, the second links to them.
    void UseEmbeddedBackend() { serverStore = a.data / "cloud" / "embedded.sqlite"; }
    void ShareEmbeddedServer() {
        fs::create_directories(b.data / "cloud");
        for (const char* file : {"embedded.sqlite", "signing.key"}) {
            std::error_code ec;
            fs::remove(b.data / "cloud" / file, ec);
            fs::create_hard_link(a.data / "cloud" / file, b.data / "cloud" / file);
        }
    }

    GameProcess Start(const Install& install, std::vector<std::string> extra) {
        std::vector<std::string> arguments{"--headless", "--data-dir", install.data.string()};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return GameProcess(std::move(arguments), {{"XDG_CONFIG_HOME", config.string()}}, install.data);
    }

    // A session a player has: the game boots, the wallet changes by `coins`
    // once gameplay runs, and the player quits (a signal, as a desktop does
    // when the session ends). The quit's upload must reach the server.
    Session Play(const Install& install, int coins) {
        GameProcess game = Start(install, {"--add-coins", std::to_string(coins)});
        EXPECT_TRUE(game.WaitForLog("[App] debug: added", kBootTimeout)) << install.name << " never reached gameplay:\n"
                                                                          << game.Log();
        game.Signal(SIGTERM);
        return Finish(install, game);
    }

    // A run of `frames` headless frames with nothing played.
    Session Run(const Install& install, long long frames) {
        GameProcess game = Start(install, {"--frames", std::to_string(frames)});
        return Finish(install, game);
    }

    Session Finish(const Install& install, GameProcess& game) {
        Session s;
        s.exitCode = game.Wait(kQuitTimeout);
        s.log = game.Log();
        auto opened = platform::prefs::SqlitePreferences::Open(install.data / "prefs.sqlite");
        if (opened.store) {
            s.localRev = static_cast<int>(opened.store->GetInt("cloud_rev", 0));
            s.localDirty = opened.store->GetInt("cloud_dirty", 0) == 1;
            s.player = opened.store->GetString("cloud_owner", "");
            if (opened.store->HasKey("CurrencyService")) s.localCoins = CoinsOf({{"CurrencyService", opened.store->GetString("CurrencyService", "")}});
        }
        for (const char* line : kForbidden)
            EXPECT_EQ(s.log.find(line), std::string::npos) << install.name << " logged \"" << line << "\":\n" << s.log;
        EXPECT_EQ(s.exitCode, 0) << install.name << ":\n" << s.log;
        return s;
    }

    // The copy under "save" in the server's own store.
    std::optional<SaveBlob> ServerCopy(const std::string& player) {
        std::string error;
        auto store = platform::cloud::CloudStore::Open(serverStore, &error);
        if (!store) {
            ADD_FAILURE() << "cannot read the server's store: " << error;
            return std::nullopt;
        }
        auto item = store->FindItem(player, "save");
        if (!item) return std::nullopt;
        return SaveBlob::Parse(item->StringValue());
    }

    // Twenty sessions, the installs taking turns: each boots onto the copy the
    // other left, changes the wallet and uploads at its quit. Every upload
    // lands as the next revision, built on the one before: none is lost and
    // none overwrites a copy its writer has not seen.
    void AlternateSessions(const std::function<void()>& beforeSecondInstall) {
        Session first = Play(a, 1);
        ASSERT_FALSE(first.player.empty());
        EXPECT_NE(first.log.find("[CloudSave] boot: first-device"), std::string::npos) << first.log;
        auto copy = ServerCopy(first.player);
        ASSERT_TRUE(copy) << "the first quit's upload never reached the server";
        ASSERT_EQ(copy->rev, 1);
        std::optional<int> coins = CoinsOf(copy->keys);
        ASSERT_TRUE(coins);
        EXPECT_EQ(first.localCoins, coins);
        if (beforeSecondInstall) beforeSecondInstall();

        int lost = 0, overwrites = 0;
        for (int session = 1; session < 20; ++session) {
            const Install& install = session % 2 ? b : a;
            const int added = 10 * session;
            SCOPED_TRACE(install.name + " session " + std::to_string(session));
            const Session s = Play(install, added);
            const std::string expectedBoot = session == 1 ? "restored" : "applied";
            EXPECT_NE(s.log.find("[CloudSave] boot: " + expectedBoot + " rev " + std::to_string(session)), std::string::npos)
                << "boots onto the other install's copy:\n" << s.log;
            EXPECT_EQ(s.player, first.player) << "one player on both installs";
            copy = ServerCopy(first.player);
            ASSERT_TRUE(copy);
            if (copy->rev != session + 1 || s.localRev != session + 1 || s.localDirty) ++lost;
            const std::optional<int> held = CoinsOf(copy->keys);
            if (!held || *held != *coins + added) ++overwrites;
            EXPECT_EQ(s.localCoins, held) << "the local wallet is what the server holds";
            coins = held.value_or(*coins + added);
        }
        EXPECT_EQ(lost, 0) << "uploads that did not land as the next revision";
        EXPECT_EQ(overwrites, 0) << "uploads that did not build on the copy before them";
    }

    testsupport::TempDir dir;
    fs::path config = dir / "config";
    fs::path serverStore;
    Install a{"A", dir / "a"};
    Install b{"B", dir / "b"};
};

TEST_F(TwoGamesTest, AlternatingSessionsAgainstTheDevServerLoseNoUploadAndOverwriteNoCopy) {
    clouddev::DevServerProcess server(dir / "server");
    ASSERT_GT(server.port(), 0) << server.error();
    UseDevServer(server.port());
    AlternateSessions(nullptr);
}

TEST_F(TwoGamesTest, AlternatingSessionsOnTheEmbeddedBackendLoseNoUploadAndOverwriteNoCopy) {
    // Its simulated latency counts in frames, so the quit's upload only lands
    // while the quit goes on running frames.
    UseEmbeddedBackend();
    AlternateSessions([this] { ShareEmbeddedServer(); });
}

TEST_F(TwoGamesTest, WindowedBootAgainstTheDevServerTimesNothingOutAndItsQuitUploads) {
#ifndef FENNWICK_XVFB_RUN
    GTEST_SKIP() << "no virtual display on this machine";
#else
    clouddev::DevServerProcess server(dir / "server");
    ASSERT_GT(server.port(), 0) << server.error();
    UseDevServer(server.port());
    // 600 windowed frames are 10 s at 60 fps. A fresh install waits for the
    // player's consent in a window, so the first run answers it headless.
    Run(a, 100000);
    GameProcess game(
        {"--frames", "600", "--add-coins", "5", "--data-dir", a.data.string()}, {{"XDG_CONFIG_HOME", config.string()}},
        a.data, {FENNWICK_XVFB_RUN, "-a", "-s", "-screen 0 540x960x24"});
    const Session s = Finish(a, game);
    EXPECT_NE(s.log.find("[App] debug: added 5 coins"), std::string::npos) << s.log;
    EXPECT_NE(s.log.find("[CloudSave] uploaded rev 2 (AppQuit"), std::string::npos) << s.log;
    EXPECT_FALSE(s.localDirty);
#endif
}

TEST_F(TwoGamesTest, BootAgainstTheDevServerTimesNothingOutHoweverFastFramesRun) {
    clouddev::DevServerProcess server(dir / "server");
    ASSERT_GT(server.port(), 0) << server.error();
    UseDevServer(server.port());
    // 600 headless frames end long before the boot does: the quit cuts it
    // short quietly. 100000 frames boot through and quit with an upload.
    const Session shortRun = Run(a, 600);
    EXPECT_EQ(shortRun.log.find("Chapter"), std::string::npos) << shortRun.log;
    EXPECT_FALSE(fs::exists(a.data / "crash_reports.jsonl")) << "a quit is no crash";
    const Session longRun = Run(a, 100000);
    EXPECT_NE(longRun.log.find("[CloudSave] boot: "), std::string::npos) << longRun.log;
    EXPECT_NE(longRun.log.find("[CloudSave] uploaded rev 1"), std::string::npos) << longRun.log;
    EXPECT_FALSE(longRun.localDirty);
}

} // namespace
