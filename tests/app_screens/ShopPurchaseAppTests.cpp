#include "app_screens/InProcessApp.h"

#include "analytics/reporters/PurchaseAnalyticReporter.h"
#include "shop/ads/AdMediationService.h"
#include "shop/purchases/IPurchaseService.h"
#include "shop/purchases/PurchaseService.h"

#include <gtest/gtest.h>

namespace {

using Orchardy::Scripts::Core::ELoadingState;
using Orchardy::Scripts::Shop::PurchaseService;

struct ShopPurchaseApp : testing::Test, appscreens::InProcessApp {
    ShopPurchaseApp() : InProcessApp({540, 960}) {}

    void SetUp() override {
        StartPlatform();
        StartBoot();
        for (int frame = 0; frame < 60 * 60 && !InGameplay(); ++frame) StepFrames(1);
        ASSERT_TRUE(InGameplay()) << "the boot reached gameplay within a minute";
    }

    void TearDown() override { EndRun(); }
};

TEST_F(ShopPurchaseApp, BootWaitsForThePurchaseServiceAndItSellsTheStoresProducts) {
    auto service = boot->container().TryResolve<PurchaseService>();
    ASSERT_TRUE(service) << "bound in the composition root";
    EXPECT_EQ(boot->container().TryResolve<Orchardy::Scripts::Shop::IPurchaseService>(), service);
    EXPECT_EQ(service->loadingState().Value(), ELoadingState::Loaded);
    EXPECT_FALSE(service->initFailed());
    EXPECT_TRUE(service->productsFetched());
    EXPECT_EQ(service->GetPrice("fennwick.gems.pouch"), "USD 1.99");
    EXPECT_EQ(service->GetPrice("fennwick.offer.noads"), "USD 3.99");
    ASSERT_TRUE(service->record());
    EXPECT_EQ(service->purchasesCount(), 0);
    EXPECT_TRUE(boot->container().TryResolve<Orchardy::Scripts::Analytics::PurchaseAnalyticReporter>())
        << "its records become events";
}

TEST_F(ShopPurchaseApp, BootWaitsForTheAdvertServiceWhichShowsTheHouseAdverts) {
    auto ads = boot->container().TryResolve<Orchardy::Scripts::Shop::AdMediationService>();
    ASSERT_TRUE(ads) << "bound in the composition root";
    EXPECT_EQ(ads->loadingState().Value(), ELoadingState::Loaded);
    EXPECT_FALSE(ads->initFailed());
    for (int frame = 0; frame < 60 * 5 && !ads->IsRewardAdAvailable(); ++frame) StepFrames(1);
    ASSERT_TRUE(ads->IsRewardAdAvailable()) << "the stand-in loads a rewarded advert";
    bool succeeded = false, closed = false;
    ASSERT_TRUE(ads->TryShowRewardAd("EnergyPlacement", [&] { succeeded = true; }, [&] { closed = true; }));
    for (int frame = 0; frame < 60 * 10 && !(succeeded && closed); ++frame) StepFrames(1);
    EXPECT_TRUE(succeeded);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(ads->lastAdShownTime().IsZero());
}

} // namespace
