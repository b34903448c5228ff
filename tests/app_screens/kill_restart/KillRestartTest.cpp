#include "GameProcess.h"

#include "core/save/SavePort.h"
#include "platform/json/AtomicFile.h"
#include "platform/json/JsonText.h"
#include "platform/prefs/SqlitePreferences.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <map>
#include <optional>
#include <random>
#include <regex>
#include <set>
#include <thread>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using twogames::GameProcess;

namespace {

using Records = std::map<std::string, nlohmann::json>;

constexpr auto kStartTimeout = std::chrono::seconds(60);
constexpr auto kEndTimeout = std::chrono::seconds(60);
constexpr long long kHeartbeat = 20;
constexpr int kKills = 5;
// Kill frames are drawn from these heartbeats: the first ones fall inside
// the boot (the cloud sync and the identity commit there), the later ones
// in the bot's play.
constexpr long long kFirstBeat = 1;
constexpr long long kLastBeat = 90;
constexpr unsigned kKillSeed = 43;
const std::string kBotSeed = "43";
// The bot's aim and the game time it has for it, counted on its game clock,
// which a restart continues from where the killed run left it.
// The sanitizers' build plays far slower and stops at the second level.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kLevelGoal = 2;
#else
constexpr int kLevelGoal = 3;
#endif
constexpr int kBotMinutes = 3 * 24 * 60;
// The last session plays the rest of the way to the goal.
constexpr auto kPlayTimeout = std::chrono::seconds(900);

// Game minutes no session here reaches: a bot run otherwise ends at its
// default time, counted on a clock the earlier sessions moved on.
const std::string kNoTimeLimit = "100000";

// A bot session that plays until it is killed.
std::vector<std::string> Play() { return {"--bot", kBotSeed, "--minutes", kNoTimeLimit}; }
// A bot session that ends by itself at its goal or once it has played
// kBotMinutes more than the `spent` ones the folder's game clock holds.
std::vector<std::string> PlayToGoal(long long spent) {
    return {"--bot", kBotSeed, "--minutes", std::to_string(spent + kBotMinutes), "--bot-level", std::to_string(kLevelGoal)};
}

// Whole minutes the bot's game clock in `data` has run; the bot keeps it in
// the folder so that a restart goes on from it.
long long MinutesPlayed(const fs::path& data) {
    const auto clock = platform::json::ReadJsonFile(data / "bot_clock.json");
    if (!clock || !clock->is_object()) return 0;
    return clock->value("elapsedMs", 0LL) / 60000;
}
// A session that boots onto the folder and quits cleanly as soon as the bot
// first sees the player's level, after one move at most: it earns nothing,
// so whatever its quit commits holds what the start loaded.
std::vector<std::string> BootAndQuit() { return {"--bot", kBotSeed, "--minutes", kNoTimeLimit, "--bot-level", "1"}; }

// The store a run left, as committed: its file and log are copied aside, so
// the game's own files stay as the kill left them, and opened the way the
// game opens them. Every key but the device's own, in its stored kind.
std::optional<Records> Committed(const fs::path& data, const fs::path& scratch, std::string& problem) {
    std::error_code ec;
    fs::remove_all(scratch, ec);
    fs::create_directories(scratch);
    for (const char* name : {"prefs.sqlite", "prefs.sqlite-wal"})
        if (fs::exists(data / name)) fs::copy_file(data / name, scratch / name);
    auto opened = platform::prefs::SqlitePreferences::Open(scratch / "prefs.sqlite");
    if (!opened.store || opened.status != platform::prefs::OpenStatus::Opened) {
        problem = "the store did not open as it was left";
        for (const auto& line : opened.problems) problem += "; " + line;
        return std::nullopt;
    }
    Records records;
    auto& store = *opened.store;
    for (const auto& key : store.Keys()) {
        if (Orchardy::Scripts::Core::SavePort::IsDeviceKey(key)) continue;
        switch (store.TypeOf(key).value()) {
        case platform::prefs::ValueType::String: records[key] = store.GetString(key); break;
        case platform::prefs::ValueType::Int: records[key] = store.GetInt(key); break;
        case platform::prefs::ValueType::Float: records[key] = store.GetFloat(key); break;
        }
    }
    return records;
}

std::optional<Records> Loaded(const fs::path& dump) {
    auto json = platform::json::ReadJsonFile(dump);
    if (!json || !json->is_object()) return std::nullopt;
    Records records;
    for (const auto& [key, value] : json->items()) records[key] = value;
    return records;
}

std::string Shortened(const nlohmann::json& value) {
    std::string text = value.dump();
    return text.size() > 240 ? text.substr(0, 240) + "..." : text;
}

// Every key on which the two differ, with both sides.
std::vector<std::string> Differences(const Records& committed, const Records& loaded) {
    std::vector<std::string> out;
    for (const auto& [key, value] : committed) {
        const auto it = loaded.find(key);
        if (it == loaded.end()) out.push_back("lost '" + key + "': " + Shortened(value));
        else if (it->second != value) out.push_back("changed '" + key + "': committed " + Shortened(value) + ", loaded " + Shortened(it->second));
    }
    for (const auto& [key, value] : loaded)
        if (!committed.contains(key)) out.push_back("appeared '" + key + "': " + Shortened(value));
    return out;
}

std::optional<nlohmann::json> Record(const Records& records, const std::string& key) {
    const auto it = records.find(key);
    if (it == records.end() || !it->second.is_string()) return std::nullopt;
    return platform::json::ParseJson(it->second.get<std::string>());
}

// Coins and gems a player holds or is owed: the wallet's promised balance and
// every reward still waiting to be paid (the merge field's pending stack and
// the grant flow's promised list).
struct Holdings {
    long long coins = 0;
    long long gems = 0;
    bool operator==(const Holdings&) const = default;
};

void AddWaiting(const nlohmann::json& json, Holdings& out) {
    if (json.is_object()) {
        const auto type = json.find("type");
        const auto count = json.find("count");
        if (type != json.end() && count != json.end() && type->is_number_integer() && count->is_number_integer()) {
            if (*type == 2) out.coins += count->get<long long>();
            if (*type == 4) out.gems += count->get<long long>();
        }
    }
    if (json.is_structured())
        for (const auto& child : json) AddWaiting(child, out);
}

Holdings HoldingsOf(const Records& records) {
    Holdings out;
    if (auto wallet = Record(records, "CurrencyService")) {
        out.coins += wallet->value("coinPromisedAmount", 0);
        out.gems += wallet->value("gemsPromisedAmount", 0);
    }
    for (const char* waiting : {"PendingRewardService", "GrantRewardService/_promisedRewards"})
        if (auto json = Record(records, waiting)) AddWaiting(*json, out);
    return out;
}

// A run's log and the end of what the folder's runs wrote on the terminal,
// where a sanitizer's report of a restarted game lands.
std::string Output(const GameProcess& game, const fs::path& data) {
    std::string console = platform::json::AtomicFile::Read(data / "console.txt").value_or("");
    if (console.size() > 6000) console = "..." + console.substr(console.size() - 6000);
    return game.Log() + "\n--- terminal ---\n" + console;
}

int LevelOf(const Records& records) {
    const auto progress = Record(records, "PlayerProgressService");
    return progress ? progress->value("playerLevel", 0) : 0;
}

std::ostream& operator<<(std::ostream& out, const Holdings& h) { return out << h.coins << " coins, " << h.gems << " gems"; }

// Order ids: every id an order ever had, and those that left the board (its
// claim). A claimed id must never be on the board again, and the counter that
// hands out ids never goes back.
class OrderLedger {
public:
    void Check(const Records& records, const std::string& when) {
        const auto save = Record(records, "OrdersService");
        if (!save) return;
        const int count = save->value("orderCount", 0);
        EXPECT_GE(count, highestCount_) << when << ": the order counter went back";
        highestCount_ = std::max(highestCount_, count);
        std::set<int> open;
        for (const auto& order : save->value("orders", nlohmann::json::array())) open.insert(order.value("orderId", 0));
        for (const int id : open) EXPECT_FALSE(claimed_.contains(id)) << when << ": the claimed order " << id << " came back";
        for (const int id : seen_)
            if (!open.contains(id)) claimed_.insert(id);
        seen_.insert(open.begin(), open.end());
    }

private:
    int highestCount_ = 0;
    std::set<int> seen_;
    std::set<int> claimed_;
};

class KillRestartTest : public ::testing::Test {
protected:
    GameProcess Start(const std::vector<std::string>& extra) {
        ++sessions_;
        std::vector<std::string> arguments{"--headless", "--data-dir", data.string(), "--heartbeat", std::to_string(kHeartbeat),
                                           "--dump-loaded-records", DumpOf(sessions_).string()};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return GameProcess(std::move(arguments), {{"XDG_CONFIG_HOME", (dir / "config").string()}}, data);
    }

    fs::path DumpOf(int session) const { return dir / ("loaded-" + std::to_string(session) + ".json"); }

    Records Snapshot(const std::string& when) {
        std::string problem;
        auto records = Committed(data, dir / "committed", problem);
        EXPECT_TRUE(records) << when << ": " << problem;
        return records.value_or(Records{});
    }

    // The session just ended loaded what the one before it committed, key by
    // key, and neither the kill nor the load found anything damaged.
    void ExpectLoaded(const Records& committed, const std::string& log, bool mustHaveLoaded, const std::string& when) {
        for (const char* damage : {"corrupt save for", "moved aside", "not a readable store"})
            EXPECT_EQ(log.find(damage), std::string::npos) << when << " logged \"" << damage << "\":\n" << log;
        const auto loaded = Loaded(DumpOf(sessions_));
        if (!loaded) {
            EXPECT_FALSE(mustHaveLoaded) << when << ": no loaded records were written:\n" << log;
            return;
        }
        ++compared_;
        for (const auto& difference : Differences(committed, *loaded)) ADD_FAILURE() << when << ": " << difference;
    }

    testsupport::TempDir dir;
    fs::path data = dir / "data";
    int sessions_ = 0;
    int compared_ = 0;
};

// A fresh install played by the bot in sessions that each end by SIGKILL at
// a seeded frame. After every kill a session boots onto what the kill left
// and quits cleanly: it must load exactly what was committed, and its quit
// must keep every coin and gem held or owed (a reward paid on load while
// still listed as owed would show as more, one dropped as less). Then a
// session is killed while its quit waits for the upload, and a last one
// plays to the goal, which the kills must not keep the bot from.
TEST_F(KillRestartTest, EveryStartLoadsWhatTheKilledRunCommittedAndTheBotStillReachesItsGoal) {
    std::mt19937 random(kKillSeed);
    std::uniform_int_distribution<long long> beat(kFirstBeat, kLastBeat);
    OrderLedger orders;
    Records committed;
    int level = 0;
    const auto checkLevel = [&](const Records& records, const std::string& when) {
        const int now = LevelOf(records);
        EXPECT_GE(now, level) << when << ": the player's level went back";
        level = std::max(level, now);
    };
    for (int kill = 1; kill <= kKills; ++kill) {
        const long long frame = beat(random) * kHeartbeat;
        const std::string when = "killed session " + std::to_string(kill) + " (frame " + std::to_string(frame) + ")";
        SCOPED_TRACE(when);
        {
            GameProcess game = Start(Play());
            ASSERT_TRUE(game.WaitForLog("[App] frame " + std::to_string(frame) + "\n", kStartTimeout)) << game.Log();
            game.Signal(SIGKILL);
            EXPECT_EQ(game.Wait(kEndTimeout), std::nullopt) << "ended by the signal";
            ExpectLoaded(committed, game.Log(), false, when);
        }
        committed = Snapshot(when);
        orders.Check(committed, when);
        checkLevel(committed, when);

        const std::string check = "the start after " + when;
        GameProcess game = Start(BootAndQuit());
        EXPECT_EQ(game.Wait(kEndTimeout), 0) << Output(game, data);
        ExpectLoaded(committed, game.Log(), true, check);
        const Records quit = Snapshot(check);
        EXPECT_EQ(HoldingsOf(quit), HoldingsOf(committed)) << check << ": coins and gems held or owed";
        orders.Check(quit, check);
        checkLevel(quit, check);
        committed = quit;
    }

    {
        // A kill while the quit waits for its upload (dispatched after the
        // quit's save was committed): the session's coins are kept.
        const std::string when = "the session killed in its quit";
        SCOPED_TRACE(when);
        const long long before = HoldingsOf(committed).coins;
        std::vector<std::string> arguments = Play();
        arguments.insert(arguments.end(), {"--add-coins", "25"});
        GameProcess game = Start(arguments);
        ASSERT_TRUE(game.WaitForLog("[App] debug: added", kStartTimeout)) << game.Log();
        game.Signal(SIGTERM);
        ASSERT_TRUE(game.WaitForLog("AppQuit upload rev", kEndTimeout)) << game.Log();
        game.Signal(SIGKILL);
        game.Wait(kEndTimeout);
        ExpectLoaded(committed, game.Log(), true, when);
        committed = Snapshot(when);
        orders.Check(committed, when);
        checkLevel(committed, when);
        EXPECT_GE(HoldingsOf(committed).coins, before + 25) << game.Log();
    }

    // Its own full time: a clock the kills ran far would otherwise end it at once.
    GameProcess last = Start(PlayToGoal(MinutesPlayed(data) + 1));
    EXPECT_EQ(last.Wait(kPlayTimeout), 0) << Output(last, data);
    ExpectLoaded(committed, last.Log(), true, "the last session");
    const Records final = Snapshot("the last session");
    orders.Check(final, "the last session");
    checkLevel(final, "the last session");
    EXPECT_GE(compared_, kKills + 2) << "every check session, the one killed in its quit and the last one compared what they loaded";
    EXPECT_GE(LevelOf(final), kLevelGoal) << "after the kills the bot still reaches its level";
}

// The latest game time a bot's progress lines in `log` show ("[bot] 12:34 ..."), in
// milliseconds, and the first line's; -1 for none.
struct BotTimes {
    long long first = -1, latest = -1;
};
BotTimes BotTimesIn(const std::string& log) {
    static const std::regex line(R"(\[bot\] (\d+):(\d\d) level)");
    BotTimes times;
    for (std::sregex_iterator it(log.begin(), log.end(), line), end; it != end; ++it) {
        const long long ms = (std::stoll((*it)[1]) * 60 + std::stoll((*it)[2])) * 1000;
        if (times.first < 0) times.first = ms;
        times.latest = std::max(times.latest, ms);
    }
    return times;
}

// The bot keeps its clock every few game minutes instead of every second: a
// run killed in play loses at most that much of it, never the whole reading,
// and the start after the kill goes on from what was kept.
TEST_F(KillRestartTest, AKilledBotRunKeepsItsClockToWithinAFewGameMinutes) {
    constexpr long long kSaveEveryMs = 3 * 60 * 1000;
    // Two saves before the kill at least, in the orders of the first day.
    constexpr long long kKillAfterMs = 2 * kSaveEveryMs + 30 * 1000;
    // The progress lines go to the terminal, which the folder's runs share: each run's part from where it began.
    const auto terminal = [this](size_t from) {
        const std::string all = platform::json::AtomicFile::Read(data / "console.txt").value_or("");
        return from < all.size() ? all.substr(from) : std::string();
    };
    // Without heartbeats: the terminal stays short enough to read at every look.
    GameProcess game({"--headless", "--data-dir", data.string(), "--bot", "7", "--minutes", kNoTimeLimit},
                     {{"XDG_CONFIG_HOME", (dir / "config").string()}}, data);
    const auto deadline = std::chrono::steady_clock::now() + kPlayTimeout;
    while (BotTimesIn(terminal(0)).latest < kKillAfterMs && std::chrono::steady_clock::now() < deadline &&
           !game.WaitForLog("[App] quit", std::chrono::milliseconds(100))) {
    }
    game.Signal(SIGKILL);
    game.Wait(kEndTimeout);
    const std::string played = terminal(0);
    const long long reached = BotTimesIn(played).latest;
    ASSERT_GE(reached, kKillAfterMs) << "the run played into its first day before the kill:\n" << played;

    const auto clock = platform::json::ReadJsonFile(data / "bot_clock.json");
    ASSERT_TRUE(clock && clock->is_object() && (*clock)["elapsedMs"].is_number_integer()) << "a whole reading after the kill";
    const long long kept = (*clock)["elapsedMs"].get<long long>();
    // A frame steps at most a sixth of a second (while the bot waits): the reading is that late at most.
    EXPECT_GE(kept, reached - kSaveEveryMs - 1000) << "the reading is at most a few game minutes behind the run";
    EXPECT_GE(kept, kSaveEveryMs) << "the run kept its clock while it played";

    GameProcess again = Start(BootAndQuit());
    EXPECT_EQ(again.Wait(kEndTimeout), 0) << Output(again, data);
    const std::string restarted = terminal(played.size());
    const BotTimes resumed = BotTimesIn(restarted);
    EXPECT_GE(resumed.first, kept / 1000 * 1000) << "the start after the kill goes on from the kept clock:\n" << restarted;
}

} // namespace
