/*
 * Runs the shop's discount promotion against small fakes of the remote configuration and the
 * store, under a clock the tests move. The fixture builds one service; a test hands it a calendar
 * run through TryActivate and then reads the active flag, the timer and the sku mapping. The fakes
 * are shared by pointer, so a test can change a switch or a price after the service exists. The
 * last two tests leave the service out and give parsed JSON straight to the balance checks.
 */
#include "core/time/TimerTestFixture.h"

#include "core/time/ServerTime.h"
#include "data/remote_config/IRemoteConfigService.h"
#include "shop/discount/ShopDiscountService.h"
#include "shop/purchases/IPurchaseService.h"
#include "shop/purchases/ISkuAliasProvider.h"
#include "support/LogLines.h"

#include "platform/rx/ReactiveProperty.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <set>

namespace {

namespace Core = Orchardy::Scripts::Core;
using namespace Orchardy::Scripts::Shop;
using Orchardy::Scripts::Flow::Calendar::CalendarEventData;
using timetest::Utc;
using namespace std::chrono_literals;

// Answers only the keys the tests vary and gives the caller's default for the rest, so the other
// settings take whatever fallback the caller passes in.
struct Config final : Core::IRemoteConfigService {
    bool enabled = true;
    // Both configs discount into B, from different base products. A spring run must therefore
    // leave C alone, and B must still map back to one base product: A, from the config listed
    // first.
    std::optional<std::string> balance = R"({"configs": [
        {"configId": "spring", "overrides": [{"skuBase": "A", "skuDiscount": "B", "discountPercent": 30}]},
        {"configId": "autumn", "overrides": [{"skuBase": "C", "skuDiscount": "B", "discountPercent": 20}]}]})";
    rx::ReactiveProperty<Core::ELoadingState> state{Core::ELoadingState::Loaded};
    bool GetBoolValue(const std::string& key, bool d) const override { return key == "shop_discounts_enabled" ? enabled : d; }
    int64_t GetLongValue(const std::string&, int64_t d) const override { return d; }
    double GetDoubleValue(const std::string&, double d) const override { return d; }
    std::string GetStringValue(const std::string&, const std::string& d) const override { return d; }
    std::optional<std::string> GetRemoteText(const std::string& key) const override {
        return key == "shop_discounts_balance" ? balance : std::nullopt;
    }
    const rx::IReadOnlyReactiveProperty<Core::ELoadingState>& loadingState() const override { return state; }
};

// The store's prices; the alias provider it is handed.
struct Purchases final : IPurchaseService {
    // C has no price here. The map is read at each GetPrice call, so erasing an entry later makes
    // the store stop knowing that product.
    std::map<std::string, std::string> prices{{"A", "$4.99"}, {"B", "$3.49"}};
    std::shared_ptr<ISkuAliasProvider> aliases;
    rx::Observable<std::string> onAnyPurchaseSucceeded() const override { return {}; }
    int purchasesCount() const override { return 0; }
    int GetPurchaseCountInLastDays(int) const override { return 0; }
    task::Task<bool> RealMoneyPurchase(std::string, PurchaseAnalyticData) override { co_return false; }
    std::string GetPrice(const std::string& sku) const override {
        const auto it = prices.find(sku);
        // An unknown sku gets an empty price, not a failure.
        return it == prices.end() ? "" : it->second;
    }
    bool IsOfferPurchased(const std::string&) const override { return false; }
    void RegisterDeliveryHandler(std::shared_ptr<IRealMoneyDeliveryHandler>) override {}
    void RegisterSkuAliasProvider(std::shared_ptr<ISkuAliasProvider> provider) override { aliases = provider; }
    void ReportGrantFailed(const std::string&) override {}
};

// The run is announced on 28 February, starts on 1 March and ends on 8 March. The configId picks
// which config of the balance applies; any id that is not in the balance makes an unknown one.
CalendarEventData SpringRun(const std::string& configId = "spring") {
    return {"ShopDiscountPromotion_2025-03-01-00-00", "ShopDiscountPromotion", configId, Utc(2025, 2, 28), Utc(2025, 3, 1),
            Utc(2025, 3, 8)};
}

class ShopDiscountTest : public ::testing::Test {
protected:
    // The 3rd lies inside the run, so a test that leaves the clock alone sees SpringRun as active.
    timetest::SteppedTime time{Utc(2025, 3, 3)};
    std::shared_ptr<Config> config = std::make_shared<Config>();
    std::shared_ptr<Purchases> purchases = std::make_shared<Purchases>();
    // Members are initialised in the order they are declared, so this one must stay below the
    // three it uses.
    std::shared_ptr<ShopDiscountService> service = ShopDiscountService::Create(purchases, config, &time.loop);
};

TEST_F(ShopDiscountTest, ItRegistersAsTheStoresAliasProviderAndAnswersToItsCalendarName) {
    EXPECT_EQ(purchases->aliases, service);
    EXPECT_EQ(service->featureName(), "ShopDiscountPromotion");
}

TEST_F(ShopDiscountTest, ARunIsActiveOnlyBetweenItsStartAndItsEnd) {
    // The end is exclusive: at exactly 00:00 on 1 March the run is active, at exactly 00:00 on 8
    // March it is not. The cases share one service, so the last one also shows a running promotion
    // being ended.
    const struct {
        const char* name;
        Core::DateTime now;
        bool active;
    } cases[] = {
        {"coming soon", Utc(2025, 2, 28, 12), false},
        {"at the start", Utc(2025, 3, 1), true},
        {"on the 3rd", Utc(2025, 3, 3), true},
        {"at the end", Utc(2025, 3, 8), false},
    };
    const auto run = SpringRun();
    for (const auto& c : cases) {
        time.clocks.SetDevice(c.now);
        service->TryActivate(&run);
        EXPECT_EQ(service->isActiveRx().Value(), c.active) << c.name;
        if (c.active) {
            // The timer spans from the moment of activation to the run's end, not the whole run:
            // on the 3rd that is 5 days, although the run lasts 7.
            EXPECT_EQ(service->timer().endTime() - service->timer().startTime(), Utc(2025, 3, 8) - c.now) << c.name;
        }
    }
    service->TryActivate(nullptr);
    EXPECT_FALSE(service->isActiveRx().Value()) << "no run ends the promotion";
}

TEST_F(ShopDiscountTest, TheTimersEndStopsThePromotionAndHandingTheRunAgainRestartsIt) {
    const auto run = SpringRun();
    time.clocks.SetDevice(Utc(2025, 3, 7, 23, 59, 0));
    service->TryActivate(&run);
    ASSERT_TRUE(service->isActiveRx().Value());
    // Starting at 23:59:00, 61 seconds lead to 00:00:01 on the 8th. TryActivate is not called
    // again before the check, so the timer's own end must clear the flag.
    time.Seconds(61);
    EXPECT_FALSE(service->isActiveRx().Value());
    // A run that has ended is not remembered as finished. With the clock back on the 5th the same
    // run starts again, with 8 - 5 = 3 days, or 72 hours, left.
    time.clocks.SetDevice(Utc(2025, 3, 5));
    service->TryActivate(&run);
    EXPECT_TRUE(service->isActiveRx().Value());
    EXPECT_EQ(service->timer().endTime() - service->timer().startTime(), 72h);
}

TEST_F(ShopDiscountTest, AliasesMapToTheDiscountWhileItRunsAndBackAlways) {
    EXPECT_EQ(service->ToStoreSku("A"), "A") << "inactive";
    EXPECT_EQ(service->ToBaseSku("B"), "A") << "an order for the discounted product is delivered also after the run";
    const auto run = SpringRun();
    service->TryActivate(&run);
    EXPECT_EQ(service->ToStoreSku("A"), "B");
    ShopDiscountOverrideBalanceData discount;
    ASSERT_TRUE(service->TryGetDiscount("A", discount));
    EXPECT_EQ(discount.discountPercent, 30);
    // A sku that is nobody's discount comes back unchanged, and so does an empty one.
    EXPECT_EQ(service->ToBaseSku("A"), "A");
    EXPECT_EQ(service->ToBaseSku(""), "");
    EXPECT_EQ(service->ToStoreSku("C"), "C") << "another config's product";

    // The run stays active and is not handed over again, yet the next calls already fall back to
    // the base product.
    purchases->prices.erase("B");
    EXPECT_EQ(service->ToStoreSku("A"), "A") << "the store does not know the discounted product";
    EXPECT_FALSE(service->TryGetDiscount("A", discount));
}

TEST_F(ShopDiscountTest, SwitchedOffOrNamingAnUnknownConfigTheRunDiscountsNothing) {
    config->enabled = false;
    auto run = SpringRun();
    service->TryActivate(&run);
    EXPECT_FALSE(service->isActiveRx().Value());

    config->enabled = true;
    run = SpringRun("winter");
    // The line is counted before and after, since the log may already hold the same text. Exactly
    // one more is expected for the one activation.
    const int before = testsupport::LogLinesWith(
        "[ShopDiscounts] ShopDiscountPromotion_2025-03-01-00-00: unknown configId 'winter', no discounts");
    service->TryActivate(&run);
    EXPECT_FALSE(service->isActiveRx().Value());
    EXPECT_EQ(testsupport::LogLinesWith(
                  "[ShopDiscounts] ShopDiscountPromotion_2025-03-01-00-00: unknown configId 'winter', no discounts"),
              before + 1);
}

TEST(ShopDiscountsBalance, ProblemsNameTheFirstFaultAndRejectTheWholeBalance) {
    // Configs and rows are numbered from 1. The fourth case holds two faults, a repeated id and a
    // percentage of 0, and the id must come first; its empty overrides list is not reported ahead
    // of it.
    const struct {
        std::string json;
        std::string first;
    } cases[] = {
        {R"({})", "No configs"},
        {R"({"configs": [null]})", "config 1: empty"},
        {R"({"configs": [{"overrides": [{"skuBase": "A", "skuDiscount": "B", "discountPercent": 10}]}]})",
         "config 1: no configId"},
        {R"({"configs": [{"configId": "x", "overrides": []}, {"configId": "x", "overrides": [{"skuBase": "A", "skuDiscount": "B", "discountPercent": 0}]}]})",
         "config 2: configId 'x' is used twice"},
        {R"({"configs": [{"configId": "x", "overrides": [{"skuBase": "A", "discountPercent": 10}]}]})",
         "x, row 1: both skuBase and skuDiscount are needed"},
        {R"({"configs": [{"configId": "x", "overrides": [{"skuBase": "A", "skuDiscount": "A", "discountPercent": 10}]}]})",
         "x, row 1: skuDiscount repeats skuBase"},
        {R"({"configs": [{"configId": "x", "overrides": [{"skuBase": "A", "skuDiscount": "B", "discountPercent": 10}, {"skuBase": "A", "skuDiscount": "C", "discountPercent": 10}]}]})",
         "x, row 2: 'A' is discounted twice in one config"},
        {R"({"configs": [{"configId": "x", "overrides": [{"skuBase": "A", "skuDiscount": "B", "discountPercent": 100}]}]})",
         "x, row 1: discountPercent must be 1 to 99"},
        {R"({"configs": [{"configId": " ", "overrides": [{"skuBase": "A", "skuDiscount": "B", "discountPercent": 0}]}]})",
         "config 1: no configId"},
    };
    for (const auto& c : cases) {
        // Parsing has to accept a null config and absent fields without throwing, or Problems
        // would never get to name them.
        const auto data = nlohmann::json::parse(c.json).get<ShopDiscountsBalanceData>();
        const auto problems = ShopDiscountsBalance::Problems(&data);
        ASSERT_FALSE(problems.empty()) << c.json;
        EXPECT_EQ(problems.front(), c.first) << c.json;
    }
    // A row without an id is checked under the config's number.
    const auto noId = nlohmann::json::parse(
                          R"({"configs": [{"configId": "", "overrides": [{"skuBase": "A", "skuDiscount": "B", "discountPercent": 0}]}]})")
                          .get<ShopDiscountsBalanceData>();
    // Checking goes on after the first fault: the empty id is one problem and the row's percentage
    // a later one, so the row is found at the back.
    EXPECT_EQ(ShopDiscountsBalance::Problems(&noId).back(), "config 1, row 1: discountPercent must be 1 to 99");
    EXPECT_EQ(ShopDiscountsBalance::Problems(nullptr), std::vector<std::string>{"No config"});
}

TEST(ShopDiscountsBalance, TwoConfigsDiscountingIntoOneProductMapBackToTheFirst) {
    const auto data = nlohmann::json::parse(R"({"configs": [
        {"configId": "a", "overrides": [{"skuBase": "A", "skuDiscount": "B", "discountPercent": 10}]},
        {"configId": "b", "overrides": [{"skuBase": "C", "skuDiscount": "B", "discountPercent": 10}]}]})")
                          .get<ShopDiscountsBalanceData>();
    // Sharing a discounted product between configs is allowed, unlike discounting one base product
    // twice within a config.
    EXPECT_TRUE(ShopDiscountsBalance::Problems(&data).empty());
    EXPECT_EQ(ShopDiscountsBalance::FindBaseSku(&data, "B"), "A");
    // An unknown sku gives no value here; it is ToBaseSku that turns such a sku into itself.
    EXPECT_EQ(ShopDiscountsBalance::FindBaseSku(&data, "Z"), std::nullopt);
}

} // namespace
