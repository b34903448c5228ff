/*
 * Checks the rules by which the daily supply, booster, sticker pack and flash sale balances accept
 * or refuse their remote JSON. A section is taken whole or not at all: one bad entry gives an
 * empty result and one log line that names the key. Most tests start from a valid value, spoil one
 * thing and look at both the result and the log. Log counts therefore depend on the recent lines
 * being cleared before the part that is measured.
 */
#include "shop/model/DailySupplyBalance.h"
#include "shop/model/ShopSectionsBalance.h"

#include "shop/ShopTestFakes.h"
#include "platform/rx/ReactiveProperty.h"

#include "support/LogLines.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace Orchardy::Scripts;
using namespace Orchardy::Scripts::Shop;
using Rewards::RewardData;
using testsupport::LogLinesWith;

using TextRemoteConfig = shoptest::RemoteConfigFake;

// Returns JSON text and not an object, so that it can be spliced into raw strings; callers that
// need an object parse it again.
std::string Reward(const std::string& id, const std::string& type, int amount) {
    return nlohmann::json{{"id", id}, {"type", type}, {"amount", amount}}.dump();
}

// The three slots cover a free one, a paid one with adsRequired 0 and a paid one with 3 whose
// sticker pack has a replacement. The two gemSlots stand in for the paid slots when adverts are
// off.
const std::string kSlots = R"({"slots": [
    {"reward": )" + Reward("EnergyCurrency1", "EnergyCurrency", 5) + R"(},
    {"adsRequired": 0, "reward": )" + Reward("CoinCurrency1", "CoinCurrency", 50) + R"(},
    {"adsRequired": 3, "reward": )" + Reward("pack_basic", "StickerPack", 1) +
                            R"(, "rewardWithoutStickers": {"id": "GemCurrency1", "type": "GemCurrency", "amount": 5}}],
  "gemSlots": [{"price": 5, "reward": )" + Reward("Crate1", "General", 1) + R"(},
               {"price": 9, "reward": )" + Reward("Crate2", "General", 1) + R"(}]})";

class ShopBalancesTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Log::ClearRecent(); }
    std::shared_ptr<TextRemoteConfig> remote = std::make_shared<TextRemoteConfig>();
};

TEST_F(ShopBalancesTest, DailySuppliesWithAndWithoutRewardedAdverts) {
    remote->texts[DailySupplyBalance::REMOTE_KEY] = kSlots;
    DailySupplyBalance balance(remote);
    const auto withAds = balance.Roll(true, true);
    ASSERT_EQ(withAds.size(), 3u);
    EXPECT_EQ(withAds[0].purchaseType, EPurchaseType::Free);
    EXPECT_EQ(withAds[0].adsRequired, 0);
    EXPECT_EQ(withAds[1].purchaseType, EPurchaseType::Advertisement);
    EXPECT_EQ(withAds[1].adsRequired, 1) << "0 adverts reads as one";
    EXPECT_EQ(withAds[2].adsRequired, 3);
    EXPECT_EQ(withAds[2].reward, RewardData("pack_basic", 1, "StickerPack"));
    for (const auto& o : withAds) EXPECT_EQ(o.countLeft, 1);

    // With stickers inactive, the third slot gives its rewardWithoutStickers: 5 of GemCurrency1 in
    // place of the pack.
    const auto noStickers = balance.Roll(false, true);
    EXPECT_EQ(noStickers[2].reward, RewardData("GemCurrency1", 5, "GemCurrency"));

    // The first slot stays as it was, while the second and third come from gemSlots, priced 5 and
    // 9. Their adsRequired is 0, so the 3 of the replaced slot must not carry over.
    const auto gems = balance.Roll(true, false);
    ASSERT_EQ(gems.size(), 3u);
    EXPECT_EQ(gems[1].purchaseType, EPurchaseType::Gems);
    EXPECT_EQ(gems[1].reward, RewardData("Crate1", 1, "General"));
    EXPECT_EQ(gems[2].price, 9);
    EXPECT_EQ(gems[2].adsRequired, 0);
}

TEST_F(ShopBalancesTest, OneBadSlotLeavesNoDailySupplies) {
    // Here adsOn comes before stickersActive, while Roll takes them the other way round; the call
    // in the loop swaps them back.
    struct Case {
        const char* name;
        std::string json;
        bool adsOn;
        bool stickersActive;
        const char* report;
    };
    // A surplus slot is an error and is not cut off: four good slots give nothing.
    const std::string four = R"({"slots": [{"reward": )" + Reward("a", "General", 1) + "},{\"reward\": " +
                             Reward("b", "General", 1) + "},{\"reward\": " + Reward("c", "General", 1) + "},{\"reward\": " +
                             Reward("d", "General", 1) + "}]}";
    auto slots = nlohmann::json::parse(kSlots);
    auto oneGemSlot = slots;
    oneGemSlot["gemSlots"].erase(1);
    auto stickerFirst = slots;
    // This slot has no rewardWithoutStickers, so with stickers inactive there is nothing to put in
    // its place. With stickers active the same slot would not be tested for that.
    stickerFirst["slots"][0]["reward"] = nlohmann::json::parse(Reward("pack_basic", "StickerPack", 1));
    auto blankId = slots;
    // Two spaces count as no id.
    blankId["slots"][1]["reward"]["id"] = "  ";
    const std::vector<Case> cases = {
        {"four slots", four, true, true, "does not hold 3 valid slots: no Daily Supplies today"},
        {"one gem slot, adverts off", oneGemSlot.dump(), false, true,
         "does not hold 3 valid slots and 2 valid gem slots: no Daily Supplies today"},
        {"sticker reward with no replacement", stickerFirst.dump(), true, false, "does not hold 3 valid slots: no"},
        {"blank reward id", blankId.dump(), true, true, "does not hold 3 valid slots: no"},
        {"not JSON", "{", true, true, "does not hold 3 valid slots: no"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so the count of 1 belongs to this case alone.
        platform::Log::ClearRecent();
        remote->texts[DailySupplyBalance::REMOTE_KEY] = c.json;
        EXPECT_TRUE(DailySupplyBalance(remote).Roll(c.stickersActive, c.adsOn).empty());
        EXPECT_EQ(LogLinesWith(std::string("RemoteConfig key 'shop_daily_supply_balance' ") + c.report), 1);
    }
    // With adverts off the paid slots' own rewards are not looked at.
    auto brokenPaid = slots;
    brokenPaid["slots"][1]["reward"] = nullptr;
    // Passes parsed data straight to the static Roll, with no remote text involved. Slots two and
    // three come from gemSlots, which is why the null reward does no harm.
    EXPECT_EQ(DailySupplyBalance::Roll(brokenPaid.get<Data::DailySupplyBalanceData>(), true, false).size(), 3u);
}

TEST_F(ShopBalancesTest, BoostersNeedThreeValidOffers) {
    auto offer = [](const char* id, int price) {
        return nlohmann::json{{"offerId", id}, {"price", price}, {"reward", nlohmann::json::parse(Reward("Booster1", "General", 1))}};
    };
    // The inner braces hold three objects and so become a JSON array, while the outer pair becomes
    // the offers key.
    nlohmann::json good{{"offers", {offer("b1", 10), offer("b2", 20), offer("b3", 30)}}};
    remote->texts[ShopSectionsBalance::BOOSTERS_KEY] = good.dump();
    const auto boosters = ShopSectionsBalance(remote).GetBoosters();
    ASSERT_EQ(boosters.size(), 3u);
    EXPECT_EQ(boosters[1].offerId, "b2");
    EXPECT_EQ(boosters[1].price, 20);

    // Three ways to spoil the list: a price of 0, a blank offer id, and two offers in place of
    // three. In the first two, two good offers remain and still are not sold.
    auto freeOne = good;
    freeOne["offers"][0]["price"] = 0;
    auto blank = good;
    blank["offers"][2]["offerId"] = " ";
    auto two = good;
    two["offers"].erase(2);
    for (const auto& bad : {freeOne, blank, two}) {
        platform::Log::ClearRecent();
        remote->texts[ShopSectionsBalance::BOOSTERS_KEY] = bad.dump();
        EXPECT_TRUE(ShopSectionsBalance(remote).GetBoosters().empty()) << bad.dump();
        EXPECT_EQ(LogLinesWith("RemoteConfig key 'shop_boosters_balance' does not hold 3 valid offers: no boosters in the shop"), 1);
    }
}

TEST_F(ShopBalancesTest, StickerPackCountsKeepWhatIsLeftUnderTodaysLimit) {
    auto pack = [](int limit) {
        // There is no offerId here, and the packs are still accepted, unlike boosters.
        return nlohmann::json{{"price", 15}, {"dailyLimit", limit}, {"reward", nlohmann::json::parse(Reward("pack", "StickerPack", 1))}};
    };
    remote->texts[ShopSectionsBalance::STICKER_PACKS_KEY] = nlohmann::json{{"offers", {pack(3), pack(3), pack(3)}}}.dump();
    ShopSectionsBalance balance(remote);
    std::vector<SupplyOfferData> saved(3);
    saved[0].countLeft = 5;
    saved[1].countLeft = 0;
    saved[2].countLeft = 2;
    auto counts = [](const std::vector<SupplyOfferData>& offers) {
        std::vector<int> out;
        for (const auto& o : offers) out.push_back(o.countLeft);
        return out;
    };
    // The saved count is kept up to the limit of 3: 5 becomes 3, 0 stays sold out and 2 stays 2.
    EXPECT_EQ(counts(balance.GetStickerPacks(&saved)), (std::vector<int>{3, 0, 2}));
    EXPECT_EQ(counts(balance.GetStickerPacks(nullptr)), (std::vector<int>{3, 3, 3}));
    // The last two packs now have no saved entry and start again at the full limit. The first
    // gives 3 either way, as its saved 5 is above the limit.
    saved.resize(1);
    EXPECT_EQ(counts(balance.GetStickerPacks(&saved)), (std::vector<int>{3, 3, 3}));
    EXPECT_EQ(balance.GetStickerPacks(nullptr)[0].purchaseType, EPurchaseType::Gems);

    // The same balance object sees the new text, so sticker packs are read again on each call. The
    // limit of 0 in the middle pack refuses all three.
    remote->texts[ShopSectionsBalance::STICKER_PACKS_KEY] = nlohmann::json{{"offers", {pack(3), pack(0), pack(3)}}}.dump();
    EXPECT_TRUE(balance.GetStickerPacks(nullptr).empty());
    EXPECT_EQ(LogLinesWith("'shop_sticker_packs_balance' does not hold 3 valid offers: no sticker packs in the shop"), 1);
}

TEST_F(ShopBalancesTest, FlashSaleBalanceRules) {
    // The second gem slot leaves out purchases and still passes, so a missing count is fine where
    // an explicit 0, tried below, is not.
    const nlohmann::json good = nlohmann::json::parse(R"({"refreshAdsRequired": 2, "familiarQuestChancePercent": 25,
        "adSlot": {"maxItemPrice": 10, "purchases": 1},
        "gemSlots": [{"maxItemPrice": 20, "purchases": 2}, {"maxItemPrice": 40}]})");
    // Goes through the JSON conversion first, so missing and null fields are tested as the data
    // type reads them.
    auto check = [](const nlohmann::json& j) { return ShopSectionsBalance::IsValid(j.get<Data::FlashSalesBalanceData>()); };
    EXPECT_TRUE(check(good));
    struct Case {
        const char* name;
        std::function<void(nlohmann::json&)> spoil;
    };
    // Each entry breaks one rule of the good value. The chance is tried just outside 0 to 100, and
    // the gem slots with none, null and six.
    const std::vector<Case> cases = {
        {"chance 101", [](nlohmann::json& j) { j["familiarQuestChancePercent"] = 101; }},
        {"chance -1", [](nlohmann::json& j) { j["familiarQuestChancePercent"] = -1; }},
        {"no refresh adverts", [](nlohmann::json& j) { j["refreshAdsRequired"] = 0; }},
        {"six gem slots", [](nlohmann::json& j) { j["gemSlots"] = nlohmann::json::array({j["gemSlots"][0], j["gemSlots"][0], j["gemSlots"][0], j["gemSlots"][0], j["gemSlots"][0], j["gemSlots"][0]}); }},
        {"no gem slots", [](nlohmann::json& j) { j["gemSlots"] = nlohmann::json::array(); }},
        {"no advert slot", [](nlohmann::json& j) { j.erase("adSlot"); }},
        {"null gem slots", [](nlohmann::json& j) { j["gemSlots"] = nullptr; }},
        {"slot without purchases", [](nlohmann::json& j) { j["gemSlots"][1]["purchases"] = 0; }},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so that one spoiled field does not hide the next.
        auto j = good;
        c.spoil(j);
        EXPECT_FALSE(check(j)) << c.name;
    }
    remote->texts[ShopSectionsBalance::FLASH_SALES_KEY] = good.dump();
    EXPECT_TRUE(ShopSectionsBalance(remote).GetFlashSales());
    remote->texts.erase(ShopSectionsBalance::FLASH_SALES_KEY);
    EXPECT_FALSE(ShopSectionsBalance(remote).GetFlashSales());
    // One line in total: the valid read before it must not have logged this.
    EXPECT_EQ(LogLinesWith("RemoteConfig key 'shop_flash_sales_balance' is missing or broken: no flash sales in the shop"), 1);
}

} // namespace
