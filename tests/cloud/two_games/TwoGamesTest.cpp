#include "GameProcess.h"
#include "HoldingProxy.h"

#include "cloud/save/SaveBlob.h"
#include "platform/cloud_backend/CloudStore.h"
#include "platform/json/JsonText.h"
#include "platform/prefs/SqlitePreferences.h"
#include "support/TempDir.h"
#include "tools/fennwick_cloud/DevServerProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <functional>
#include <memory>
#include <thread>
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

// The total experience of a save map's "PlayerProgressService" record.
std::optional<int> XpOf(const std::map<std::string, std::string>& keys) {
    const auto record = keys.find("PlayerProgressService");
    if (record == keys.end()) return std::nullopt;
    const auto json = platform::json::ParseJson(record->second);
    if (!json || !json->contains("playerTotalXpProgress")) return std::nullopt;
    return json->at("playerTotalXpProgress").get<int>();
}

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

    Session Finish(const Install& install, GameProcess& game, std::chrono::seconds timeout = kQuitTimeout) {
        Session s = Collect(install, game, timeout);
        for (const char* line : kForbidden)
            EXPECT_EQ(s.log.find(line), std::string::npos) << install.name << " logged \"" << line << "\":\n" << s.log;
        EXPECT_EQ(s.exitCode, 0) << install.name << ":\n" << s.log;
        return s;
    }

    // What a run left, judged by the caller: a session that lost its server
    // logs the failed upload it was meant to.
    Session Collect(const Install& install, GameProcess& game, std::chrono::seconds timeout = kQuitTimeout) {
        Session s;
        s.exitCode = game.Wait(timeout);
        s.log = game.Log();
        auto opened = platform::prefs::SqlitePreferences::Open(install.data / "prefs.sqlite");
        if (opened.store) {
            s.localRev = static_cast<int>(opened.store->GetInt("cloud_rev", 0));
            s.localDirty = opened.store->GetInt("cloud_dirty", 0) == 1;
            s.player = opened.store->GetString("cloud_owner", "");
            if (opened.store->HasKey("CurrencyService")) s.localCoins = CoinsOf({{"CurrencyService", opened.store->GetString("CurrencyService", "")}});
        }
        return s;
    }

    // The copy under "save" (or another slot) in the server's own store.
    std::optional<SaveBlob> ServerCopy(const std::string& player, const char* key = "save") {
        std::string error;
        auto store = platform::cloud::CloudStore::Open(serverStore, &error);
        if (!store) {
            ADD_FAILURE() << "cannot read the server's store: " << error;
            return std::nullopt;
        }
        auto item = store->FindItem(player, key);
        if (!item) return std::nullopt;
        return SaveBlob::Parse(item->StringValue());
    }

    // Writes a value into the server's own store, as a damaged disk or another client might have left it.
    void PutServerItem(const std::string& player, const char* key, const std::string& text) {
        std::string error;
        auto store = platform::cloud::CloudStore::Open(serverStore, &error);
        ASSERT_TRUE(store) << error;
        platform::cloud::CloudItem item{key, nlohmann::json(text).dump(), "lock-written-by-hand"};
        ASSERT_TRUE(store->WriteItems(player, {item}, 1767000000)) << store->lastError();
    }
    std::optional<std::string> ServerText(const std::string& player, const char* key) {
        std::string error;
        auto store = platform::cloud::CloudStore::Open(serverStore, &error);
        if (!store) return std::nullopt;
        auto item = store->FindItem(player, key);
        return item ? item->StringValue() : std::nullopt;
    }

    // One dev server at a time over one store; a restart listens on a new port.
    void StartServer() {
        server = std::make_unique<clouddev::DevServerProcess>(dir / "server");
        ASSERT_GT(server->port(), 0) << server->error();
        UseDevServer(server->port());
    }
    void StopServer() { server.reset(); }

    // The install talks to the server on `port` (a relay in front of it, say).
    void Point(const Install& install, int port) {
        std::ofstream(install.data / "cloud_backend.json") << R"({"backend":"http","endpoint":"http://127.0.0.1:)" << port
                                                           << R"("})";
    }

    // Leaves the install as a session whose quit upload never landed: coins
    // more on disk, marked for upload.
    void UnsentChange(const Install& install, int coins) {
        auto opened = platform::prefs::SqlitePreferences::Open(install.data / "prefs.sqlite");
        ASSERT_TRUE(opened.store);
        auto record = platform::json::ParseJson(opened.store->GetString("CurrencyService", ""));
        ASSERT_TRUE(record && record->is_object()) << "no wallet record";
        (*record)["coinPromisedAmount"] = record->value("coinPromisedAmount", 0) + coins;
        opened.store->SetString("CurrencyService", record->dump());
        opened.store->SetInt("cloud_dirty", 1);
        ASSERT_TRUE(opened.store->Commit());
    }

    // Gives the install's own copy more experience than any other, as a day of play would.
    void RaiseExperience(const Install& install, int totalXp) {
        auto opened = platform::prefs::SqlitePreferences::Open(install.data / "prefs.sqlite");
        ASSERT_TRUE(opened.store);
        auto record = platform::json::ParseJson(opened.store->GetString("PlayerProgressService", ""));
        ASSERT_TRUE(record && record->is_object()) << "no progress record";
        (*record)["playerTotalXpProgress"] = totalXp;
        opened.store->SetString("PlayerProgressService", record->dump());
        ASSERT_TRUE(opened.store->Commit());
    }

    // B plays a day while its connection is gone and A plays online; then B comes back.
    void OfflineDayWhileAnotherUploads(bool offlineDayHasMoreExperience) {
        StartServer();
        const Session first = Play(a, 1);
        ASSERT_FALSE(first.player.empty());
        Play(b, 2); // B boots onto A's copy and uploads rev 2
        GameProcess offline = Start(b, {"--add-coins", "400"});
        ASSERT_TRUE(offline.WaitForLog("[App] debug: added", kBootTimeout)) << offline.Log();
        StopServer(); // the connection drops mid-session
        offline.Signal(SIGTERM);
        const Session day = Collect(b, offline);
        EXPECT_TRUE(day.localDirty) << "the day never reached the cloud:\n" << day.log;
        EXPECT_EQ(day.localCoins, 403);

        StartServer();
        const Session other = Play(a, 20); // applied rev 2, uploads rev 3
        EXPECT_EQ(ServerCopy(first.player)->rev, 3);
        if (offlineDayHasMoreExperience) RaiseExperience(b, 5000);

        const Session back = Run(b, 100000);
        const int kept = offlineDayHasMoreExperience ? 403 : 23;
        const int other_ = offlineDayHasMoreExperience ? 23 : 403;
        EXPECT_NE(back.log.find(std::string("[CloudSave] choice: the ") + (offlineDayHasMoreExperience ? "device" : "cloud") +
                                " copy by experience (boot)"),
                  std::string::npos)
            << back.log;
        EXPECT_NE(back.log.find("uploaded as rev 4, the other kept in save_prev1"), std::string::npos) << back.log;
        EXPECT_EQ(back.localCoins, kept);
        EXPECT_FALSE(back.localDirty);
        const auto save = ServerCopy(first.player);
        ASSERT_TRUE(save);
        EXPECT_GE(save->rev, 4);
        EXPECT_EQ(CoinsOf(save->keys), kept);
        const auto previous = ServerCopy(first.player, "save_prev1");
        ASSERT_TRUE(previous);
        EXPECT_EQ(CoinsOf(previous->keys), other_) << "the other copy stays for support";

        // Every device goes on with the kept copy.
        const Session afterwards = Run(a, 100000);
        EXPECT_EQ(afterwards.localCoins, kept);
        EXPECT_NE(afterwards.log.find("[CloudSave] boot: applied"), std::string::npos) << afterwards.log;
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
    std::unique_ptr<clouddev::DevServerProcess> server;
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
    // 600 windowed frames are 10 to 20 s (60 fps, or 30 once nobody has
    // touched the game for a moment). A fresh install waits for the player's
    // consent in a window, so the first run answers it headless.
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
    // A slow machine's short run may already have uploaded a first copy at its quit.
    EXPECT_NE(longRun.log.find("[CloudSave] uploaded rev "), std::string::npos) << longRun.log;
    EXPECT_FALSE(longRun.localDirty);
}

TEST_F(TwoGamesTest, AnOfflineDayMeetingAnotherDevicesUploadKeepsTheOneWithMoreExperienceAndTheOtherInPrev1) {
    OfflineDayWhileAnotherUploads(true);
}

TEST_F(TwoGamesTest, AnOfflineDayWithLessExperienceGivesWayToTheCloudCopyWhichKeepsItInPrev1) {
    OfflineDayWhileAnotherUploads(false);
}

TEST_F(TwoGamesTest, TwoDevicesPlayingAtOnceLoseNeitherSession) {
    StartServer();
    const Session first = Play(a, 1);
    Play(b, 2);
    GameProcess gameA = Start(a, {"--add-coins", "10"});
    GameProcess gameB = Start(b, {"--add-coins", "100"});
    ASSERT_TRUE(gameA.WaitForLog("[App] debug: added", kBootTimeout)) << gameA.Log();
    ASSERT_TRUE(gameB.WaitForLog("[App] debug: added", kBootTimeout)) << gameB.Log();
    gameA.Signal(SIGTERM);
    const Session sessionA = Finish(a, gameA);
    EXPECT_EQ(CoinsOf(ServerCopy(first.player)->keys), 13);
    gameB.Signal(SIGTERM);
    const Session sessionB = Collect(b, gameB);
    EXPECT_NE(sessionB.log.find("[CloudSave] upload rejected, another device wrote first"), std::string::npos) << sessionB.log;
    EXPECT_TRUE(sessionB.localDirty);
    EXPECT_EQ(sessionB.localCoins, 103) << "B's session stays on B";

    RaiseExperience(b, 5000);
    const Session back = Run(b, 100000);
    EXPECT_NE(back.log.find("[CloudSave] choice: the device copy by experience (boot)"), std::string::npos) << back.log;
    EXPECT_EQ(CoinsOf(ServerCopy(first.player)->keys), 103);
    EXPECT_EQ(CoinsOf(ServerCopy(first.player, "save_prev1")->keys), 13) << "A's session is kept too";
    EXPECT_EQ(Run(a, 100000).localCoins, 103);
}

TEST_F(TwoGamesTest, AFreshDeviceOverAnUnreadableCloudCopyKeepsItAsideAndUploadsAboveIt) {
    StartServer();
    const Session first = Play(a, 1);
    const std::string rotten = R"({"rev":10,"format":1,"upid":"","z":"this is no gzip"})";
    PutServerItem(first.player, "save", rotten);
    const Session fresh = Play(b, 5);
    EXPECT_NE(fresh.log.find("[CloudSave] boot: corrupt rev 10"), std::string::npos) << fresh.log;
    EXPECT_EQ(ServerText(first.player, "save_corrupt"), rotten);
    const auto save = ServerCopy(first.player);
    ASSERT_TRUE(save);
    EXPECT_EQ(save->rev, 11) << "never rev 1 over rev 10";
}

TEST_F(TwoGamesTest, ACopyWithOneUnreadableRecordIsNotImportedAndTheLocalSaveStays) {
    StartServer();
    const Session first = Play(a, 1);
    const Session synced = Play(b, 2);
    ASSERT_EQ(synced.localCoins, 3);
    auto copy = ServerCopy(first.player);
    ASSERT_TRUE(copy);
    copy->keys["CurrencyService"] = std::string(5000, '[') + std::string(5000, ']');
    PutServerItem(first.player, "save", SaveBlob::Build(&copy->keys, copy->rev + 1, 1, "1", copy->upid, copy->aid, copy->at));
    const Session s = Run(b, 100000);
    EXPECT_NE(s.log.find("[CloudSave] boot: corrupt"), std::string::npos) << s.log;
    EXPECT_NE(s.log.find("unreadable record CurrencyService"), std::string::npos) << s.log;
    EXPECT_EQ(s.localCoins, 3) << "the wallet stays as it was";
}

TEST_F(TwoGamesTest, TheBotsBootsAgainstTheDevServerCountTheirBudgetsOnRealTime) {
    // The bot's game clock runs far ahead of real time; the servers answer in real time.
    StartServer();
    Install c{"C", dir / "c"};
    fs::create_directories(c.data);
    std::ofstream(c.data / "cloud_backend.json") << R"({"backend":"http","endpoint":"http://127.0.0.1:)" << server->port() << R"("})";
    int run = 0;
    for (const Install* install : {&a, &b, &c}) {
        SCOPED_TRACE("bot run " + std::to_string(++run));
        GameProcess bot = Start(*install, {"--bot", std::to_string(7 + run), "--minutes", "5"});
        // The server stalls for a moment while the boot waits for it, as a
        // busy one does: half a second of real time, minutes of the bot's clock.
        ASSERT_TRUE(bot.WaitForLog("identity phase started", kBootTimeout)) << bot.Log();
        ::kill(server->pid(), SIGSTOP);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        ::kill(server->pid(), SIGCONT);
        const Session s = Finish(*install, bot, std::chrono::seconds(120));
        EXPECT_NE(s.log.find("[CloudSave] boot: "), std::string::npos) << s.log;
        EXPECT_EQ(s.log.find("resolveDevice: exceeded"), std::string::npos) << s.log;
    }
}

// A copy one device wrote over an unreadable one is a new game: the device
// that played before takes it for what it is, a copy with less experience,
// and keeps its own progress, the new game in "save_prev1".
TEST_F(TwoGamesTest, AFreshDevicesNewGameOverAnUnreadableCopyNeverResetsTheDeviceThatPlayed) {
    StartServer();
    const Session first = Play(a, 4);
    RaiseExperience(a, 180);
    const Session played = Play(a, 17);
    auto copy = ServerCopy(first.player);
    ASSERT_TRUE(copy);
    ASSERT_EQ(XpOf(copy->keys), 180);
    // The copy still names its revision, but a record of it is cut off.
    const std::string text = copy->keys["PlayerProgressService"];
    copy->keys["PlayerProgressService"] = text.substr(0, text.size() / 2);
    PutServerItem(first.player, "save", SaveBlob::Build(&copy->keys, 14, 1, "1", copy->upid, copy->aid, copy->at));

    Install fresh{"C", dir / "c"};
    fs::create_directories(fresh.data);
    Point(fresh, server->port());
    const Session newGame = Play(fresh, 6);
    EXPECT_NE(newGame.log.find("[CloudSave] boot: corrupt rev 14"), std::string::npos) << newGame.log;
    ASSERT_EQ(ServerCopy(first.player)->rev, 15) << "the new game goes up above the unreadable copy";

    const Session back = Run(a, 100000);
    EXPECT_NE(back.log.find("holds less experience than this device"), std::string::npos) << back.log;
    EXPECT_NE(back.log.find("[CloudSave] choice: the device copy by experience (boot)"), std::string::npos) << back.log;
    EXPECT_EQ(back.localCoins, played.localCoins) << "the device that played keeps its wallet";
    const auto save = ServerCopy(first.player);
    ASSERT_TRUE(save);
    EXPECT_EQ(XpOf(save->keys), 180);
    EXPECT_EQ(CoinsOf(save->keys), played.localCoins);
    const auto previous = ServerCopy(first.player, "save_prev1");
    ASSERT_TRUE(previous) << "the new game stays readable for support";
    EXPECT_EQ(CoinsOf(previous->keys), newGame.localCoins);

    // The fresh device, which played nothing since, goes on with the kept progress.
    const Session again = Run(fresh, 100000);
    EXPECT_NE(again.log.find("[CloudSave] boot: applied"), std::string::npos) << again.log;
    EXPECT_EQ(again.localCoins, played.localCoins);
}

// A valid envelope whose key map lost records is as damaged as one with an
// unreadable record: the boot keeps the local save whole and the copy aside.
TEST_F(TwoGamesTest, ACopyWithoutTheRecordsEveryGameHoldsTakesTheCorruptPathWhole) {
    struct Case {
        const char* what;
        const char* logged;
        std::function<void(std::map<std::string, std::string>&)> damage;
    };
    const Case cases[] = {
        {"no records at all", "no records", [](auto& keys) { keys.clear(); }},
        {"no wallet", "no record CurrencyService", [](auto& keys) { keys.erase("CurrencyService"); }},
    };
    StartServer();
    const Session first = Play(a, 3);
    const Session synced = Play(a, 24);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto copy = ServerCopy(first.player);
        ASSERT_TRUE(copy);
        const int rev = copy->rev + 3;
        c.damage(copy->keys);
        const std::string damaged = SaveBlob::Build(&copy->keys, rev, 1, "1", copy->upid, copy->aid, copy->at);
        PutServerItem(first.player, "save", damaged);
        const Session s = Run(a, 100000);
        EXPECT_NE(s.log.find("[CloudSave] boot: corrupt rev " + std::to_string(rev)), std::string::npos) << s.log;
        EXPECT_NE(s.log.find(c.logged), std::string::npos) << s.log;
        EXPECT_EQ(s.localCoins, synced.localCoins) << "the wallet stays as it was";
        EXPECT_EQ(ServerText(first.player, "save_corrupt"), damaged);
        const auto save = ServerCopy(first.player);
        ASSERT_TRUE(save) << "the local copy replaces the damaged one";
        EXPECT_GT(save->rev, rev);
        EXPECT_EQ(CoinsOf(save->keys), synced.localCoins);
    }
}

// With nobody at the screen, a refused upload opens no window the bot could
// answer: the session stops uploading, keeps its mark, and the next boot
// weighs the two copies by experience.
TEST_F(TwoGamesTest, AHeadlessSessionWhoseUploadIsRefusedLeavesTheChoiceToTheNextBoot) {
    StartServer();
    twogames::HoldingProxy proxy(server->port());
    ASSERT_GT(proxy.port(), 0);
    const Session first = Play(a, 2);
    Point(b, proxy.port());
    Play(b, 5);
    UnsentChange(b, 61);
    proxy.Hold();
    GameProcess bot = Start(b, {"--bot", "29", "--minutes", "600"});
    ASSERT_TRUE(bot.WaitForLog("AppPause upload rev 3 dispatched", kBootTimeout)) << bot.Log();
    // Meanwhile the other device plays two sessions, the second a long day.
    Play(a, 8);
    RaiseExperience(a, 9000);
    const Session longDay = Play(a, 9);
    proxy.Release();
    ASSERT_TRUE(bot.WaitForLog("[CloudSave] upload rejected, another device wrote first", kQuitTimeout)) << bot.Log();
    // Time for the bot to answer a window, had one opened.
    std::this_thread::sleep_for(std::chrono::seconds(6));
    bot.Signal(SIGTERM);
    const Session session = Collect(b, bot, std::chrono::seconds(60));
    EXPECT_EQ(session.exitCode, 0) << session.log;
    EXPECT_EQ(session.log.find("[CloudSave] choice:"), std::string::npos) << "settled in a window:\n" << session.log;
    EXPECT_TRUE(session.localDirty) << "the session's play stays marked";
    const int botCoins = session.localCoins.value_or(-1);

    const Session back = Run(b, 100000);
    EXPECT_NE(back.log.find("[CloudSave] choice: the cloud copy by experience (boot)"), std::string::npos) << back.log;
    const auto save = ServerCopy(first.player);
    ASSERT_TRUE(save);
    EXPECT_EQ(XpOf(save->keys), 9000);
    EXPECT_EQ(CoinsOf(save->keys), longDay.localCoins);
    const auto previous = ServerCopy(first.player, "save_prev1");
    ASSERT_TRUE(previous) << "the bot's session stays readable for support";
    EXPECT_EQ(CoinsOf(previous->keys), botCoins);
    EXPECT_EQ(back.localCoins, longDay.localCoins);
}

// A quit that meets an upload still on its way waits for it, then sends its
// own copy over the lock that upload got: what the quit saved reaches the
// server, and the device is marked clean only for what went up.
TEST_F(TwoGamesTest, AQuitDuringAnUploadInFlightSendsItsOwnCopyOnceThatOneLands) {
    StartServer();
    twogames::HoldingProxy proxy(server->port());
    ASSERT_GT(proxy.port(), 0);
    Point(a, proxy.port());
    const Session first = Play(a, 2);
    UnsentChange(a, 30);
    proxy.Hold();
    GameProcess game = Start(a, {"--add-coins", "9"});
    ASSERT_TRUE(game.WaitForLog("AppPause upload rev 2 dispatched", kBootTimeout)) << game.Log();
    ASSERT_TRUE(game.WaitForLog("[App] debug: added", kBootTimeout)) << game.Log();
    game.Signal(SIGTERM);
    ASSERT_TRUE(game.WaitForLog("[CloudSave] AppQuit while an upload is in flight", kQuitTimeout)) << game.Log();
    // The answer comes late, as from a slow network.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    proxy.Release();
    const Session s = Finish(a, game);
    EXPECT_EQ(s.localCoins, *first.localCoins + 30 + 9);
    EXPECT_FALSE(s.localDirty) << s.log;
    const auto save = ServerCopy(first.player);
    ASSERT_TRUE(save);
    EXPECT_EQ(CoinsOf(save->keys), s.localCoins) << "the quit's copy is the server's";
    EXPECT_EQ(save->rev, s.localRev);
    EXPECT_EQ(save->rev, 3);
}

// The bot's game clock runs far ahead of real time; the quit's wait for the
// server does not.
TEST_F(TwoGamesTest, TheBotsQuitWaitsInRealTimeForAnUploadTheServerAnswersLate) {
    StartServer();
    twogames::HoldingProxy proxy(server->port());
    ASSERT_GT(proxy.port(), 0);
    Point(a, proxy.port());
    proxy.SetDelay(std::chrono::milliseconds(1300));
    GameProcess bot = Start(a, {"--bot", "43", "--minutes", "2"});
    const Session s = Finish(a, bot, std::chrono::seconds(120));
    EXPECT_NE(s.log.find("(AppQuit, "), std::string::npos) << s.log;
    EXPECT_GE(proxy.uploadsSeen(), 1);
    EXPECT_FALSE(s.localDirty);
    const auto save = ServerCopy(s.player);
    ASSERT_TRUE(save);
    EXPECT_EQ(save->rev, s.localRev);
    EXPECT_EQ(CoinsOf(save->keys), s.localCoins);
}

} // namespace

