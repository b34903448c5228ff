#include "GameProcess.h"

#include "platform/json/JsonText.h"
#include "platform/prefs/SqlitePreferences.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <set>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using twogames::GameProcess;

namespace {

constexpr auto kTimeout = std::chrono::seconds(90);
// One seed for every session of a folder: a seeded run draws the reward
// uids its previous run drew, which is what once let a saved promise's
// controller be replaced.
const std::string kBotSeed = "1";
// Minutes of bot clock no session reaches (the prepared folders start months on).
const std::string kNoTimeLimit = "10000000";
const std::string kPaid = "paid, pending confirm";

std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

size_t Count(const std::string& text, const std::string& what) {
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++count;
    return count;
}

// One data folder played by the bot, which pays for the chain promotion's
// cards as they are offered, from a fresh install on.
class Folder {
public:
    Folder() { fs::create_directories(data); }

    GameProcess Start(std::vector<std::string> extra, bool buys = true) {
        std::vector<std::string> arguments{"--headless", "--data-dir", data.string(), "--bot", kBotSeed};
        if (buys) arguments.push_back("--bot-buys");
        if (std::find(extra.begin(), extra.end(), "--minutes") == extra.end()) extra.insert(extra.end(), {"--minutes", kNoTimeLimit});
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return GameProcess(std::move(arguments), {{"XDG_CONFIG_HOME", (dir / "config").string()}}, data);
    }

    // A player further on: a bot that buys nothing plays the first ten hours
    // of game time (the tutorial and the first days, its energy spent); then,
    // with a `level`, the progress record moves to it with its `totalXp` and,
    // with `clockMinutes`, the bot's clock to that many minutes after its
    // start, so the next session opens on that date.
    bool Prepare(int level, int totalXp, int clockMinutes, std::string& log) {
        GameProcess game = Start({"--minutes", "600"}, false);
        const auto code = game.Wait(kTimeout);
        log = game.Log();
        if (code != 0) return false;
        if (level <= 0) return true;
        auto opened = platform::prefs::SqlitePreferences::Open(data / "prefs.sqlite");
        if (opened.status != platform::prefs::OpenStatus::Opened) return false;
        auto progress = platform::json::ParseJson(opened.store->GetString("PlayerProgressService"));
        if (!progress || !progress->is_object()) return false;
        (*progress)["playerLevel"] = level;
        (*progress)["playerLevelXpProgress"] = 0;
        (*progress)["playerTotalXpProgress"] = totalXp;
        opened.store->SetString("PlayerProgressService", progress->dump());
        if (!opened.store->Commit()) return false;
        if (clockMinutes > 0) {
            auto clock = platform::json::ParseJson(ReadText(data / "bot_clock.json"));
            if (!clock || !clock->is_object()) return false;
            (*clock)["elapsedMs"] = static_cast<long long>(clockMinutes) * 60000;
            std::ofstream(data / "bot_clock.json") << clock->dump();
        }
        return true;
    }

    // Plays until the store says a purchase is paid and kills the game right
    // there, before the game has confirmed it. Polls finer than the game's
    // frames: the grant's commit follows the line within a frame or two.
    // With `sku`, the session plays on past the purchases of other offers
    // and is killed at that offer's paid line.
    bool KillAtPaid(std::string& log, const std::string& sku = "", std::chrono::seconds timeout = kTimeout) {
        GameProcess game = Start({});
        const std::string line = sku.empty() ? kPaid : "[Store] " + sku + " " + kPaid;
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        bool seen = false;
        while (!seen && std::chrono::steady_clock::now() < deadline) {
            seen = game.Log().find(line) != std::string::npos;
            if (!seen) std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        if (seen) game.Signal(SIGKILL);
        const auto code = game.Wait(kTimeout);
        log = game.Log();
        return seen && !code;
    }

    // A session that plays until its first purchase is committed and
    // confirmed with the store, then quits as a player does.
    bool BuyAndQuit(std::string& log) {
        GameProcess game = Start({});
        const bool bought = game.WaitForLog("committed, confirm sent", kTimeout);
        game.Signal(SIGTERM);
        const auto code = game.Wait(kTimeout);
        log = game.Log();
        return bought && code == 0;
    }

    // A session that plays `frames` frames and quits cleanly.
    std::optional<int> Play(int frames, std::string& log) {
        GameProcess game = Start({"--frames", std::to_string(frames)});
        const auto code = game.Wait(kTimeout);
        log = game.Log();
        return code;
    }

    nlohmann::json Orders() {
        const auto json = platform::json::ParseJson(ReadText(data / "store_orders.json"));
        return json && json->is_object() ? *json : nlohmann::json::object();
    }

    // The records as committed, read from a copy so the folder stays as the game left it.
    std::optional<nlohmann::json> Record(const std::string& key) {
        const fs::path scratch = dir / "committed";
        std::error_code ec;
        fs::remove_all(scratch, ec);
        fs::create_directories(scratch);
        for (const char* name : {"prefs.sqlite", "prefs.sqlite-wal"})
            if (fs::exists(data / name)) fs::copy_file(data / name, scratch / name);
        auto opened = platform::prefs::SqlitePreferences::Open(scratch / "prefs.sqlite");
        if (!opened.store || !opened.store->HasKey(key)) return std::nullopt;
        return platform::json::ParseJson(opened.store->GetString(key));
    }

    // How many times the game recorded a purchase of `sku`.
    long long Purchases(const std::string& sku) {
        const auto record = Record("PurchaseService");
        if (!record || !record->is_object()) return -1;
        long long count = 0;
        for (const auto& offer : record->value("purchasedOffers", nlohmann::json::array())) count += offer == sku;
        return count;
    }

    std::string StateOf(const std::string& transaction) {
        for (const auto& order : Orders().value("orders", nlohmann::json::array()))
            if (order.value("transactionId", "") == transaction) return order.value("state", "");
        return "";
    }

    testsupport::TempDir dir;
    fs::path data = dir / "data";
};

// The sku and transaction of the last "paid" line in `log`.
std::pair<std::string, std::string> LastPaid(const std::string& log) {
    const size_t at = log.rfind(kPaid);
    if (at == std::string::npos) return {};
    const size_t lineStart = log.rfind("[Store] ", at) + 8;
    const std::string sku = log.substr(lineStart, at - 1 - lineStart);
    const size_t open = log.find('(', at);
    return {sku, log.substr(open + 1, log.find(')', open) - open - 1)};
}

// The bot pays for what the game offers it: from a fresh install the chain
// promotion's cards (a gem card, the pot card) and the quest offer's bundles.
// A session killed as the store says an offer is paid leaves the order
// unconfirmed (and, killed before the commit, the offer unpaid in the save):
// the next start delivers it late. Each is paid for once, its offer moves on
// (it is not sold again), nothing of it is left owed, and the two starts
// after the kill play on.
TEST(PurchaseKill, AnOfferPaidAsTheGameIsKilledIsDeliveredOnceAndNotSoldAgain) {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitized bot plays far too slowly to reach the chain's cards in the time a session has.
    GTEST_SKIP() << "the bot does not reach a purchase under AddressSanitizer";
#endif
    int deliveredLate = 0;
    std::set<std::string> kinds;
    for (int boughtBefore : {0, 1, 2}) {
        SCOPED_TRACE("killed at the paid line of purchase " + std::to_string(boughtBefore + 1));
        Folder folder;
        std::string log;
        for (int i = 0; i < boughtBefore; ++i) ASSERT_TRUE(folder.BuyAndQuit(log)) << log;
        // An offer sold again (a bundle on a later day) counts its earlier sales too.
        std::map<std::string, long long> soldBefore;
        if (const auto record = folder.Record("PurchaseService"); record && record->is_object())
            for (const auto& offer : record->value("purchasedOffers", nlohmann::json::array()))
                if (offer.is_string()) ++soldBefore[offer.get<std::string>()];
        ASSERT_TRUE(folder.KillAtPaid(log)) << "the bot buys the chain's next card:\n" << log;
        const auto [sku, transaction] = LastPaid(log);
        ASSERT_FALSE(sku.empty()) << log;
        kinds.insert(sku);
        ASSERT_EQ(folder.StateOf(transaction), "Pending") << folder.Orders().dump();
        const long long before = folder.Purchases(sku);

        std::string starts;
        for (int start = 0; start < 2; ++start) {
            ASSERT_EQ(folder.Play(900, log), 0) << "a start after the kill plays on:\n" << log;
            EXPECT_NE(log.find("GameplayGameState OnEnter"), std::string::npos) << log;
            starts += log;
        }
        deliveredLate += before == soldBefore[sku];
        EXPECT_EQ(folder.Purchases(sku), soldBefore[sku] + 1) << "paid once, granted once:\n" << starts;
        EXPECT_EQ(folder.StateOf(transaction), "Confirmed") << folder.Orders().dump();
        EXPECT_EQ(Count(starts, "[Store] " + sku + " " + kPaid), 0u) << "the card is not sold again:\n" << starts;
        EXPECT_EQ(starts.find("Failed to unwrap reward container"), std::string::npos) << starts;
        // The card's bundle is not still owed (registered or being granted) after two starts.
        const auto rewards = folder.Record("RewardService");
        ASSERT_TRUE(rewards && rewards->is_object());
        for (const auto& promise : rewards->value("promisesData", nlohmann::json::array()))
            EXPECT_FALSE(promise["data"].value("id", "") == "PurchaseRedelivery_" + sku && promise.value("state", 0) < 2)
                << "still owed: " << promise.dump();
    }
    EXPECT_GE(deliveredLate, 1) << "some kill fell before the grant's commit, so the next start delivered the card late";
    EXPECT_GE(kinds.size(), 2u) << "purchases of more than one offer were killed";
}

// The transaction of the first paid line of `sku` in `log`.
std::string FirstPaid(const std::string& log, const std::string& sku) {
    const std::string line = "[Store] " + sku + " " + kPaid + " (";
    const size_t at = log.find(line);
    if (at == std::string::npos) return {};
    const size_t open = at + line.size();
    return log.substr(open, log.find(')', open) - open);
}

// One offer kind that sells through the store and that a bot reaches within a
// session: from a fresh install the chain promotion's cards and the quest
// offer's bundles (each its own product, bought once per round of its offer);
// from a played folder the energy rush's bundle, which the out-of-energy
// window sells again whenever energy runs out; moved on to their levels and
// dates, the starter pack, the energy pact, the diamond pack and the disco
// party's paid roll, each sold once in its run, and the market sale's
// same-price steps.
struct KindCase {
    const char* name;
    const char* sku;
    bool soldAgain;
    std::chrono::seconds reach;
    // The chain's other cards: the chain comes round to this card again (its
    // next chain, or the same one once more) only past one of them, so a sale
    // of it before any would be the late delivery's card offered twice.
    std::vector<std::string> comesRoundAfter{};
    // An offer for players further on is reached from a prepared folder (else
    // from a fresh install): played, then at this level (0: as played) with its
    // total experience, and the clock moved on to the offer's run in the
    // shipped calendar.
    bool played = false;
    int level = 0;
    int totalXp = 0;
    int clockMinutes = 0;
};

void PrintTo(const KindCase& kind, std::ostream* out) { *out << kind.name; }

class PurchaseKillOfKind : public ::testing::TestWithParam<KindCase> {};

// Killed at the paid line of one offer kind (the purchases of other kinds
// before it go through as they come), then two starts: that purchase is
// delivered once, its order confirmed, nothing of it left owed, the offer
// not sold again unless it sells again by design (and then each further sale
// is granted once too), and the game plays on.
TEST_P(PurchaseKillOfKind, APurchaseKilledAtItsPaidLineIsDeliveredOnceAndTheOfferMovesOn) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the bot does not reach a purchase under AddressSanitizer";
#endif
    const KindCase& kind = GetParam();
    Folder folder;
    std::string log;
    if (kind.played) {
        ASSERT_TRUE(folder.Prepare(kind.level, kind.totalXp, kind.clockMinutes, log)) << log;
    }
    ASSERT_TRUE(folder.KillAtPaid(log, kind.sku, kind.reach)) << "the bot reaches " << kind.sku << ":\n" << log;
    const std::string transaction = FirstPaid(log, kind.sku);
    ASSERT_FALSE(transaction.empty()) << log;
    EXPECT_EQ(folder.StateOf(transaction), "Pending") << folder.Orders().dump();

    // Long enough for a start to grant what the kill left registered (a
    // bundle committed as bought but not yet paid out) after its first windows.
    std::string starts;
    for (int start = 0; start < 2; ++start) {
        ASSERT_EQ(folder.Play(3000, log), 0) << "a start after the kill plays on:\n" << log;
        EXPECT_NE(log.find("GameplayGameState OnEnter"), std::string::npos) << log;
        starts += log;
    }
    const std::string soldLine = "[Store] " + std::string(kind.sku) + " " + kPaid;
    const size_t soldInStarts = Count(starts, soldLine);
    if (!kind.soldAgain) {
        // Sold again only once the chain has moved on past the card: another
        // card of it sold in between.
        const size_t again = starts.find(soldLine);
        if (again != std::string::npos) {
            const std::string before = starts.substr(0, again);
            const bool movedOn = std::any_of(kind.comesRoundAfter.begin(), kind.comesRoundAfter.end(), [&](const std::string& other) {
                return before.find("[Store] " + other + " " + kPaid) != std::string::npos;
            });
            EXPECT_TRUE(movedOn) << kind.sku << " sold again before the chain moved past it:\n" << starts;
        }
    }
    EXPECT_EQ(folder.Purchases(kind.sku), static_cast<long long>(1 + soldInStarts)) << "paid once, granted once:\n" << starts;
    EXPECT_EQ(folder.StateOf(transaction), "Confirmed") << folder.Orders().dump();
    // A kill that lands after the grant's commit leaves only the confirmation
    // owed, and the start confirms it without granting again; any other
    // transaction taken for an earlier one's redelivery would be a sale paid
    // for nothing.
    for (size_t at = starts.find("already granted: confirm only"); at != std::string::npos;
         at = starts.find("already granted: confirm only", at + 1)) {
        const size_t lineStart = starts.rfind('\n', at);
        const std::string line = starts.substr(lineStart == std::string::npos ? 0 : lineStart + 1, at - lineStart);
        EXPECT_NE(line.find(" " + transaction + " "), std::string::npos) << "confirmed only: " << line;
    }
    EXPECT_EQ(starts.find("Failed to unwrap reward container"), std::string::npos) << starts;
    const auto rewards = folder.Record("RewardService");
    ASSERT_TRUE(rewards && rewards->is_object());
    for (const auto& promise : rewards->value("promisesData", nlohmann::json::array()))
        EXPECT_FALSE(promise["data"].value("id", "") == "PurchaseRedelivery_" + std::string(kind.sku) && promise.value("state", 0) < 2)
            << "still owed: " << promise.dump();
}

INSTANTIATE_TEST_SUITE_P(
    StoreOffers, PurchaseKillOfKind,
    ::testing::Values(KindCase{"ChainGemCard", "fennwick.chain.small", false, std::chrono::seconds(90), {"fennwick.chain.pot", "fennwick.chain.big"}},
                      KindCase{"ChainPotCard", "fennwick.chain.pot", false, std::chrono::seconds(90), {"fennwick.chain.small", "fennwick.chain.big"}},
                      KindCase{"ChainBigCard", "fennwick.chain.big", false, std::chrono::seconds(90), {"fennwick.chain.small", "fennwick.chain.pot"}},
                      // A played folder has spent its energy (a fresh install's paying
                      // bot, given energy by the offers it buys, takes long to run out).
                      KindCase{"EnergyRushBundle", "fennwick.bundle.energy_rush", true, std::chrono::seconds(120), {}, true},
                      // Level 8 opens the starter pack; the energy pact's first run (from
                      // the bot's first day) wants level 12, the diamond pack's (its
                      // eighth day) level 10.
                      KindCase{"StarterPack", "fennwick.bundle.starter", false, std::chrono::seconds(90), {}, true, 8, 730},
                      KindCase{"EnergyPact", "fennwick.pact.small", false, std::chrono::seconds(90), {}, true, 12, 1430},
                      KindCase{"DiamondPack", "fennwick.bundle.diamond", false, std::chrono::seconds(90), {}, true, 10, 1060, 7 * 24 * 60},
                      // The disco party's first paid roll, in the fourth week's run;
                      // the quest offer's first bundle; the market sale's same-price steps (one
                      // product, sold once per step) on the third day of its run. The bot's
                      // clock starts on 2027-01-04 at 09:00.
                      KindCase{"DiscoPartyRoll", "fennwick.disco.spin.1", false, std::chrono::seconds(90), {}, true, 12, 1430, 21 * 24 * 60 + 60},
                      KindCase{"QuestOffer", "fennwick.quest.offer.small", false, std::chrono::seconds(90),
                               {"fennwick.quest.offer", "fennwick.quest.offer.big"}},
                      KindCase{"MarketSaleSamePrice", "fennwick.black_friday.same_price", true, std::chrono::seconds(90), {}, true, 12, 1430,
                               (324 * 24 + 16) * 60}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

// The store's orders file lost between two purchases: the second purchase
// gets a transaction number of its own, so it is granted, not taken for a
// redelivery of the first.
TEST(PurchaseKill, PurchasesOnEachSideOfALostOrdersFileAreBothDelivered) {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitized bot plays far too slowly to reach the chain's cards in the time a session has.
    GTEST_SKIP() << "the bot does not reach a purchase under AddressSanitizer";
#endif
    Folder folder;
    std::string log;
    ASSERT_TRUE(folder.BuyAndQuit(log)) << log;
    const auto [first, firstTransaction] = LastPaid(log);
    ASSERT_FALSE(first.empty()) << log;
    ASSERT_EQ(folder.Purchases(first), 1);
    fs::remove(folder.data / "store_orders.json");

    ASSERT_TRUE(folder.BuyAndQuit(log)) << log;
    const auto [second, secondTransaction] = LastPaid(log);
    EXPECT_NE(secondTransaction, firstTransaction) << log;
    EXPECT_EQ(log.find("already granted: confirm only"), std::string::npos) << log;
    EXPECT_EQ(folder.Purchases(second), first == second ? 2 : 1) << log;
    EXPECT_EQ(folder.Purchases(first), first == second ? 2 : 1) << log;
}

} // namespace
