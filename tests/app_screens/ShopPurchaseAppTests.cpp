#include "app_screens/InProcessApp.h"

#include "analytics/reporters/PurchaseAnalyticReporter.h"
#include "shop/ads/AdMediationService.h"
#include "shop/purchases/IPurchaseService.h"
#include "shop/purchases/IRealMoneyDeliveryHandler.h"
#include "shop/purchases/PurchaseService.h"

#include "platform/store/LocalStore.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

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

// The seller of one gem pack, as a test stands it in: it counts its grants.
class PouchSeller final : public Orchardy::Scripts::Shop::IRealMoneyDeliveryHandler {
public:
    static constexpr const char* SKU = "fennwick.gems.pouch";
    bool OwnsSku(const std::string& sku) override { return sku == SKU; }
    bool GrantLateDelivery(const std::string&) override {
        ++lateGrants;
        return true;
    }
    int lateGrants = 0;
};

// One start of the game over a data folder that outlives it; ending it is a
// kill: no quit, so nothing is saved on the way out.
struct GameRun {
    GameRun(const std::filesystem::path& root, std::shared_ptr<PouchSeller> seller) : app({540, 960}) {
        app.root = root;
        store = &app.StartPlatform().store();
        app.StartBoot();
        // The seller registers as soon as the service exists, before the store hands over its orders.
        for (int frame = 0; frame < 60 * 60 && !service; ++frame) {
            app.StepFrames(1);
            if (app.boot->container().started()) service = app.boot->container().TryResolve<PurchaseService>();
        }
        if (service) service->RegisterDeliveryHandler(seller);
        for (int frame = 0; frame < 60 * 60 && !app.InGameplay(); ++frame) app.StepFrames(1);
    }
    ~GameRun() { app.EndRun(); }

    // Buys the pouch as its card would, granting when the request resolves
    // true; steps until it has resolved, not a frame more.
    bool BuyPouch(int& grants) {
        auto bought = Buy(*service, grants);
        for (int frame = 0; frame < 60 * 10 && !bought.IsCompleted(); ++frame) app.StepFrames(1);
        return bought.IsCompletedSuccessfully() && bought.Result();
    }
    static task::Task<bool> Buy(PurchaseService& service, int& grants) {
        auto request = service.RealMoneyPurchase(PouchSeller::SKU, {"GemPackView", "ShopWindow", "badge_click"});
        const bool ok = co_await request;
        if (ok) ++grants;
        co_return ok;
    }

    appscreens::InProcessApp app;
    platform::store::LocalStore* store = nullptr;
    std::shared_ptr<PurchaseService> service;
};

TEST(ShopPurchaseRestarts, AGemPackIsGrantedOnceWhereverTheGameStops) {
    testsupport::TempDir dir;
    auto seller = std::make_shared<PouchSeller>();
    int requestGrants = 0;
    {
        GameRun run(dir.path(), seller);
        ASSERT_TRUE(run.app.InGameplay());
        ASSERT_TRUE(run.service);
        ASSERT_TRUE(run.BuyPouch(requestGrants));
        EXPECT_EQ(run.store->pendingOrders().size(), 1u);
        // Killed in the frame of the grant: its commit and confirm never came.
    }
    {
        GameRun run(dir.path(), seller);
        ASSERT_TRUE(run.app.InGameplay());
        run.app.StepFrames(60);
        EXPECT_EQ(seller->lateGrants, 1) << "the next start delivers it late";
        EXPECT_TRUE(run.store->pendingOrders().empty()) << "and confirms it";
        EXPECT_EQ(run.service->purchasesCount(), 1);

        ASSERT_TRUE(run.BuyPouch(requestGrants));
        run.app.StepFrames(1); // the grant is committed and the confirm is on its way
        EXPECT_EQ(run.store->pendingOrders().size(), 1u);
        // Killed before the store took the confirm.
    }
    {
        GameRun run(dir.path(), seller);
        ASSERT_TRUE(run.app.InGameplay());
        run.app.StepFrames(60);
        EXPECT_EQ(seller->lateGrants, 1) << "granted before: only confirmed";
        EXPECT_TRUE(run.store->pendingOrders().empty());
        EXPECT_EQ(run.service->purchasesCount(), 2);
    }
    {
        GameRun run(dir.path(), seller);
        run.app.StepFrames(60);
        EXPECT_EQ(seller->lateGrants, 1);
        EXPECT_EQ(run.service->purchasesCount(), 2) << "nothing more after that";
    }
    EXPECT_EQ(requestGrants, 2);
}

} // namespace
