#include "InProcessApp.h"

#include "core/time/ServerTime.h"
#include "shop/discount/ShopDiscountService.h"
#include "shop/purchases/ISkuAliasProvider.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>

namespace {

namespace Core = Orchardy::Scripts::Core;
namespace Shop = Orchardy::Scripts::Shop;

std::string Stamp(Core::DateTime at) { return at.ToIso8601().substr(0, 19) + "Z"; }

// A sale scheduled an hour ahead switches the chest of gems to its sale
// product when it starts and back when it ends, with nobody touching it.
TEST(CalendarInTheApp, AScheduledDiscountSwitchesOnAndOffByItself) {
    appscreens::InProcessApp run({540, 960});
    // The game's clock is the test's, so the hours pass as the test says.
    Core::ServerTime::SetClocks(&run.clock, &run.clock);
    run.StartPlatform();
    // The game clock of the boot to come reads the same device clock.
    const auto deviceNow = std::chrono::duration_cast<std::chrono::milliseconds>(run.clock.UtcNow().time_since_epoch()).count();
    const Core::DateTime now = Core::DateTime::FromUnixMilliseconds(deviceNow);
    nlohmann::json schedule = nlohmann::json::array(
        {{{"featureName", "ShopDiscountPromotion"}, {"startDate", Stamp(now + std::chrono::hours(1))},
          {"endDate", Stamp(now + std::chrono::hours(3))}, {"configId", "spring_sale"}, {"comingSoonHours", 0}}});
    std::ofstream(run.root / "data" / "remote_config.json")
        << nlohmann::json{{"values", {{"event_calendar_schedule", schedule.dump()}}}}.dump();
    run.StartBoot();
    for (int frame = 0; frame < 60 * 60 && !run.InGameplay(); ++frame) run.StepFrames(1);
    ASSERT_TRUE(run.InGameplay());
    run.StepFrames(60);

    auto discounts = run.boot->container().Resolve<Shop::ShopDiscountService>();
    EXPECT_FALSE(discounts->isActiveRx().Value());
    EXPECT_EQ(discounts->ToStoreSku("fennwick.gems.chest"), "fennwick.gems.chest");

    run.clock.Advance(std::chrono::hours(1));
    run.StepFrames(90);
    EXPECT_TRUE(discounts->isActiveRx().Value()) << "the calendar woke at the start";
    EXPECT_EQ(discounts->ToStoreSku("fennwick.gems.chest"), "fennwick.gems.chest.sale");
    Shop::ShopDiscountOverrideBalanceData discount;
    ASSERT_TRUE(discounts->TryGetDiscount("fennwick.gems.chest", discount)) << "the store sells the sale product";
    EXPECT_EQ(discount.discountPercent, 30);

    run.clock.Advance(std::chrono::hours(2));
    run.StepFrames(90);
    EXPECT_FALSE(discounts->isActiveRx().Value()) << "the run's own timer ended it";
    EXPECT_EQ(discounts->ToStoreSku("fennwick.gems.chest"), "fennwick.gems.chest");
    EXPECT_EQ(discounts->ToBaseSku("fennwick.gems.chest.sale"), "fennwick.gems.chest") << "a late order is still delivered";
    run.EndRun();
    Core::ServerTime::SetClocks(nullptr, nullptr);
}

} // namespace
