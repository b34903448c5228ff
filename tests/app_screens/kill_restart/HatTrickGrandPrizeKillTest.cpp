#include "GameProcess.h"

#include "bot/GameClock.h"
#include "platform/json/AtomicFile.h"
#include "platform/json/JsonText.h"
#include "platform/prefs/SqlitePreferences.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using twogames::GameProcess;

namespace {

constexpr auto kTimeout = std::chrono::seconds(90);
const std::string kRecord = "HatTrickSpecialEvent";
const std::string kConfigId = "hat_trick_restart";
constexpr long long kPrizeGems = 37;
const std::string kBeingPaid = "[HatTrick] '" + kConfigId + "': the grand prize is claimed and being paid";

std::string Stamp(std::chrono::system_clock::time_point at) {
    const std::time_t t = std::chrono::system_clock::to_time_t(at);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", std::gmtime(&t));
    return text;
}

// The data folder's server values: the hat trick on from the first level,
// one variant whose grand prize is a count of gems nothing else pays, and a
// run of it that spans the whole test however far the bot's clock goes
// (the bot's sessions live by their own game clock, not the wall's). The
// chain promotion is off: it offers its gem cards at every start and the bot
// pays for what it is offered, so a card bought as a session is killed would
// reach the wallet with the prize at the next start.
nlohmann::json RemoteValues() {
    const auto now = std::chrono::system_clock::time_point(bot::GameClock::kStartUnixSeconds);
    nlohmann::json stages = nlohmann::json::array();
    for (const char* item : {"PlantItem3", "PlantItem4", "StoneItem3", "FlowerItem3", "PlantItem5"})
        stages.push_back({{"durationMinutes", 600}, {"items", {item}}, {"energy", 5}});
    const nlohmann::json balance = {
        {"configs",
         {{{"configId", kConfigId},
           {"coinFactor", 0.7},
           {"grandPrize", {{{"id", "GemCurrency1"}, {"type", "GemCurrency"}, {"amount", kPrizeGems}}}},
           {"stages", stages}}}}};
    const nlohmann::json schedule = nlohmann::json::array(
        {{{"featureName", kRecord}, {"startDate", Stamp(now - std::chrono::hours(24))},
          {"endDate", Stamp(now + std::chrono::hours(24 * 60))}, {"configId", kConfigId}, {"comingSoonHours", 0}}});
    return {{"chain_promotion_enabled", false},
            {"hat_trick_special_event_enabled", true},
            {"hat_trick_special_event_min_level", 1},
            {"hat_trick_special_event_balance", balance},
            {"event_calendar_schedule", schedule.dump()}};
}

// Gems a player holds or is owed: the wallet's promised balance and every gem
// reward still waiting (the field's pending stack, the grant flow's promised
// list, containers' contents included).
void AddWaitingGems(const nlohmann::json& json, long long& gems) {
    if (json.is_object()) {
        const auto type = json.find("type");
        const auto count = json.find("count");
        if (type != json.end() && count != json.end() && *type == 4 && count->is_number_integer()) gems += count->get<long long>();
    }
    if (json.is_structured())
        for (const auto& child : json) AddWaitingGems(child, gems);
}

// The frame the game had reached when `text` first appeared in its log
// (heartbeats every frame), -1 when it did not.
long long FrameOf(const std::string& log, const std::string& text) {
    const size_t at = log.find(text);
    if (at == std::string::npos) return -1;
    static const std::string beat = "[App] frame ";
    const size_t last = log.rfind(beat, at);
    return last == std::string::npos ? 0 : std::stoll(log.substr(last + beat.size()));
}

// One data folder: a run's sessions on it, and the store they leave.
class Folder {
public:
    Folder() {
        fs::create_directories(data);
        std::ofstream(data / "remote_config.json") << nlohmann::json{{"values", RemoteValues()}}.dump();
    }

    GameProcess Start(std::vector<std::string> extra) {
        std::vector<std::string> arguments{"--headless", "--data-dir", data.string(), "--bot", "11"};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return GameProcess(std::move(arguments), {{"XDG_CONFIG_HOME", (dir / "config").string()}}, data);
    }
    // A session that ends by itself, cleanly, after `minutes` more of the bot's game time.
    std::optional<int> PlayFor(int minutes, std::string& log) {
        const auto clock = platform::json::ReadJsonFile(data / "bot_clock.json");
        const long long spent = clock && clock->is_object() ? clock->value("elapsedMs", 0LL) / 60000 : 0;
        GameProcess game = Start({"--minutes", std::to_string(spent + minutes)});
        const auto code = game.Wait(kTimeout);
        log = game.Log();
        return code;
    }

    // A session with nobody playing that ends by itself after `frames`: what
    // it pays, it pays at its start, as nothing is bought, claimed or earned.
    std::optional<int> RunUnplayed(int frames, std::string& log) {
        GameProcess game({"--headless", "--data-dir", data.string(), "--frames", std::to_string(frames)},
                         {{"XDG_CONFIG_HOME", (dir / "config").string()}}, data);
        const auto code = game.Wait(kTimeout);
        log = game.Log();
        return code;
    }

    // The store as the last run left it, opened on a copy the way the game
    // opens it; `inPlace` opens the folder's own (no game running).
    std::unique_ptr<platform::prefs::SqlitePreferences> Store(bool inPlace = false) {
        fs::path file = data / "prefs.sqlite";
        if (!inPlace) {
            const fs::path scratch = dir / "committed";
            std::error_code ec;
            fs::remove_all(scratch, ec);
            fs::create_directories(scratch);
            for (const char* name : {"prefs.sqlite", "prefs.sqlite-wal"})
                if (fs::exists(data / name)) fs::copy_file(data / name, scratch / name);
            file = scratch / "prefs.sqlite";
        }
        auto opened = platform::prefs::SqlitePreferences::Open(file);
        EXPECT_EQ(opened.status, platform::prefs::OpenStatus::Opened);
        return std::move(opened.store);
    }
    static std::optional<nlohmann::json> Record(platform::prefs::SqlitePreferences& store, const std::string& key) {
        if (!store.HasKey(key)) return std::nullopt;
        return platform::json::ParseJson(store.GetString(key));
    }
    long long Gems() {
        auto store = Store();
        if (!store) return -1;
        long long gems = 0;
        if (auto wallet = Record(*store, "CurrencyService")) gems += wallet->value("gemsPromisedAmount", 0LL);
        for (const char* waiting : {"PendingRewardService", "GrantRewardService/_promisedRewards"})
            if (auto json = Record(*store, waiting)) AddWaitingGems(*json, gems);
        return gems;
    }
    std::optional<nlohmann::json> Run() {
        auto store = Store();
        return store ? Record(*store, kRecord) : std::nullopt;
    }

    testsupport::TempDir dir;
    fs::path data = dir / "data";
};

// A run whose fifth stage was delivered: at the next start its end flow pays
// the grand prize. That session is killed as the prize is claimed and
// being paid, at once or a few frames on (the commit written, the gems on
// their way), or once the payment is done; whatever the kill cut off, the
// session after it pays the prize exactly once and the run remembers that it did.
TEST(HatTrickGrandPrizeKill, AGrandPrizeBeingPaidWhenTheGameIsKilledIsPaidOnceAcrossTheRestart) {
    int killedAfterTheCommit = 0;
    for (const long long framesAfter : {0LL, 2LL, 6LL, 20LL, 120LL}) {
        SCOPED_TRACE("killed " + std::to_string(framesAfter) + " frames after the payment began");
        Folder folder;
        std::string log;
        // The calendar starts the data folder's run in a real session.
        ASSERT_EQ(folder.PlayFor(5, log), 0) << log;
        auto started = folder.Run();
        ASSERT_TRUE(started && started->is_object()) << "the scheduled run was started and saved:\n" << log;
        ASSERT_EQ(started->value("configId", ""), kConfigId);
        ASSERT_FALSE(started->value("eventId", "").empty());
        ASSERT_TRUE(started->value("state", 0) == 1 || started->value("state", 0) == 2) << started->dump();

        // The record as the fifth delivery leaves it (Completed, its end flow
        // owed, nothing paid yet): no bot delivers five stages in a test.
        {
            nlohmann::json completed = *started;
            completed["state"] = 3;
            completed["stageIndex"] = 5;
            completed["finishDate"] = completed["runEndDate"];
            completed["isEndFlowPending"] = true;
            completed["isStageTransitionPending"] = true;
            completed["isGrandPrizeGranted"] = false;
            auto store = folder.Store(true);
            ASSERT_NE(store, nullptr);
            store->SetString(kRecord, completed.dump());
            ASSERT_TRUE(store->Commit());
        }
        const long long before = folder.Gems();
        ASSERT_GE(before, 0);

        {
            GameProcess game = folder.Start({"--minutes", "100000", "--heartbeat", "1"});
            ASSERT_TRUE(game.WaitForLog(kBeingPaid, kTimeout)) << "the end flow pays the grand prize:\n" << game.Log();
            if (framesAfter > 0) {
                const long long paidAt = FrameOf(game.Log(), kBeingPaid);
                ASSERT_TRUE(game.WaitForLog("[App] frame " + std::to_string(paidAt + framesAfter) + "\n", kTimeout)) << game.Log();
            }
            game.Signal(SIGKILL);
            EXPECT_EQ(game.Wait(kTimeout), std::nullopt) << "ended by the signal";
        }
        const long long afterKill = folder.Gems();
        const auto killed = folder.Run();
        ASSERT_TRUE(killed);
        // Committed with the prize held or owed, or not committed at all: never the flag without the gems.
        if (killed->value("isGrandPrizeGranted", false)) {
            ++killedAfterTheCommit;
            EXPECT_EQ(afterKill, before + kPrizeGems) << "the kill kept the prize held or owed";
        }
        else EXPECT_EQ(afterKill, before) << "the kill came before the prize was committed";

        // The start after the kill pays what the kill left unpaid; with nobody
        // playing it, the gems it adds are the prize's alone.
        ASSERT_EQ(folder.RunUnplayed(600, log), 0) << log;
        EXPECT_EQ(folder.Gems(), before + kPrizeGems) << "the grand prize is paid exactly once:\n" << log;
        EXPECT_EQ(log.find("the grand prize container was not defined"), std::string::npos) << log;

        // Played on, the end flow runs to its end and the prize is not claimed again.
        ASSERT_EQ(folder.PlayFor(30, log), 0) << log;
        const auto run = folder.Run();
        ASSERT_TRUE(run);
        EXPECT_TRUE(run->value("isGrandPrizeGranted", false)) << run->dump();
        EXPECT_FALSE(run->value("isEndFlowPending", true)) << "the end flow ran to its end:\n" << log;
        EXPECT_EQ(log.find(kBeingPaid), std::string::npos) << "a paid prize is never claimed again:\n" << log;
        EXPECT_EQ(log.find("the grand prize container was not defined"), std::string::npos) << log;
    }
    EXPECT_GE(killedAfterTheCommit, 1) << "some kill fell after the prize was committed, which a restart must not pay again";
}

} // namespace
