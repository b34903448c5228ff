#include "GameProcess.h"

#include "platform/json/AtomicFile.h"
#include "platform/json/JsonText.h"
#include "platform/prefs/SqlitePreferences.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace fs = std::filesystem;
using twogames::GameProcess;

namespace {

constexpr auto kTimeout = std::chrono::seconds(90);
const std::string kSku = "fennwick.voyage.one_plus_one";

std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One data folder with the shipped server values, so the one-plus-one
// balance and its product are known to the game.
class Folder {
public:
    Folder() {
        fs::create_directories(data);
        const auto shipped = nlohmann::json::parse(ReadText(testsupport::SourceDir() / "assets" / "platform" / "remote_config.json"));
        std::ofstream(data / "remote_config.json") << nlohmann::json{{"values", shipped.at("values")}}.dump();
    }
    // A session that runs its frames and quits cleanly.
    std::optional<int> Play(int frames, std::string& log) {
        GameProcess game({"--headless", "--data-dir", data.string(), "--frames", std::to_string(frames)},
                         {{"XDG_CONFIG_HOME", (dir / "config").string()}}, data);
        const auto code = game.Wait(kTimeout);
        log = game.Log();
        return code;
    }
    // The store's orders as the local store keeps them between sessions.
    nlohmann::json Orders() {
        if (!fs::exists(data / "store_orders.json")) return {{"version", 1}, {"nextTransaction", 1}, {"orders", nlohmann::json::array()}};
        return nlohmann::json::parse(ReadText(data / "store_orders.json"));
    }
    // The paid order the store handed over but the game never confirmed: the
    // session that bought it stopped before the store's confirm.
    void LeavePendingOrder() {
        nlohmann::json orders = Orders();
        orders["orders"].push_back({{"transactionId", "LS.000042"}, {"productId", kSku}, {"state", "Pending"}, {"purchasedAtMs", 0}});
        orders["nextTransaction"] = 43;
        std::ofstream(data / "store_orders.json") << orders.dump(2);
    }
    std::string StateOf(const std::string& transaction) {
        const nlohmann::json orders = Orders();
        for (const auto& order : orders.at("orders"))
            if (order.value("transactionId", "") == transaction) return order.value("state", "");
        return "";
    }
    std::unique_ptr<platform::prefs::SqlitePreferences> Committed() {
        const fs::path scratch = dir / "committed";
        std::error_code ec;
        fs::remove_all(scratch, ec);
        fs::create_directories(scratch);
        for (const char* name : {"prefs.sqlite", "prefs.sqlite-wal"})
            if (fs::exists(data / name)) fs::copy_file(data / name, scratch / name);
        auto opened = platform::prefs::SqlitePreferences::Open(scratch / "prefs.sqlite");
        return opened.status == platform::prefs::OpenStatus::Opened ? std::move(opened.store) : nullptr;
    }
    static std::optional<nlohmann::json> Record(platform::prefs::SqlitePreferences& store, const std::string& key) {
        if (!store.HasKey(key)) return std::nullopt;
        return platform::json::ParseJson(store.GetString(key));
    }
    // The gems the player holds, and how many of the chest's containers the
    // reward service still owes (registered, paid at a later start).
    std::pair<long long, int> GemsAndOwedChests() {
        auto store = Committed();
        if (!store) return {-1, -1};
        const auto wallet = Record(*store, "CurrencyService");
        int owed = 0;
        if (const auto rewards = Record(*store, "RewardService"); rewards && rewards->is_object())
            for (const auto& promise : rewards->value("promisesData", nlohmann::json::array()))
                owed += promise.contains("data") && promise["data"].value("id", "") == "PurchaseRedelivery_" + kSku;
        return {wallet ? wallet->value("gemsPromisedAmount", 0LL) : -1, owed};
    }
    // Gems held or owed by the chest: what a player is due.
    long long Due() {
        const auto [gems, chests] = GemsAndOwedChests();
        return gems < 0 ? -1 : gems + 70LL * chests;
    }

    testsupport::TempDir dir;
    fs::path data = dir / "data";
};

// A one-plus-one chest paid while the game was away from the store's confirm
// is delivered by the next start, its paid and free gems granted once, and
// the start after that grants nothing more.
TEST(OnePlusOneLateDelivery, AnOrderLeftUnconfirmedIsGrantedOnceByTheNextStart) {
    Folder folder;
    std::string log;
    ASSERT_EQ(folder.Play(240, log), 0) << log;
    const long long before = folder.Due();
    ASSERT_GE(before, 0) << log;
    folder.LeavePendingOrder();

    ASSERT_EQ(folder.Play(600, log), 0) << log;
    EXPECT_EQ(folder.StateOf("LS.000042"), "Confirmed") << folder.Orders().dump();
    EXPECT_EQ(folder.Due(), before + 60 + 10) << "the paid and the free bundle's gems, held or owed\n" << log;

    ASSERT_EQ(folder.Play(600, log), 0) << log;
    EXPECT_EQ(folder.Due(), before + 60 + 10) << "granted once";
    EXPECT_LE(folder.GemsAndOwedChests().second, 1);
}

} // namespace
