/*
 * Boots the whole game in process and checks what the purchase, shop and advert services hold once
 * gameplay is reached, then kills and restarts it to see that a paid pack is granted once. The
 * fixture tests start one game each and read the services out of the boot's container. The restart
 * test builds GameRun objects one after another over a single folder, so what one start saved or
 * left pending in the store is what the next one finds. The frames stepped before a kill decide
 * which case is tested.
 */
#include "app_screens/InProcessApp.h"

#include "analytics/reporters/PurchaseAnalyticReporter.h"
#include "shop/ads/AdMediationService.h"
#include "shop/purchases/IPurchaseService.h"
#include "shop/purchases/PurchaseService.h"
#include "shop/IShopService.h"
#include "shop/model/ShopService.h"
#include "rewards/service/RewardPromise.h"
#include "rewards/service/IRewardService.h"
#include "platform/rx/CompositeDisposable.h"

#include "platform/store/LocalStore.h"
#include "support/TempDir.h"

#include "core/save/ISaveService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

using Orchardy::Scripts::Core::ELoadingState;
using Orchardy::Scripts::Shop::PurchaseService;
using Orchardy::Scripts::Shop::ShopService;

struct ShopPurchaseApp : testing::Test, appscreens::InProcessApp {
    ShopPurchaseApp() : InProcessApp({540, 960}) {}

    void SetUp() override {
        StartPlatform();
        StartBoot();
        // Stops at the first gameplay frame, or after 3600 frames, a minute at 60 a second. The
        // tests then read the services as the boot left them; one the boot had not waited for
        // could still be loading.
        for (int frame = 0; frame < 60 * 60 && !InGameplay(); ++frame) StepFrames(1);
        ASSERT_TRUE(InGameplay()) << "the boot reached gameplay within a minute";
    }

    void TearDown() override { EndRun(); }
};

TEST_F(ShopPurchaseApp, BootWaitsForThePurchaseServiceAndItSellsTheStoresProducts) {
    auto service = boot->container().TryResolve<PurchaseService>();
    ASSERT_TRUE(service) << "bound in the composition root";
    // Interface and class must resolve to one object; with two, callers through the interface
    // would see other state than the one checked here.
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

TEST_F(ShopPurchaseApp, BootWaitsForTheShopWhichRollsTheDayAndSellsTheBundlesAndGemPacksLate) {
    auto shop = boot->container().TryResolve<ShopService>();
    ASSERT_TRUE(shop) << "bound in the composition root";
    EXPECT_EQ(boot->container().TryResolve<Orchardy::Scripts::Shop::IShopService>(), shop);
    EXPECT_EQ(shop->loadingState().Value(), ELoadingState::Loaded);
    ASSERT_TRUE(shop->GetDailySupplies());
    EXPECT_EQ(shop->GetDailySupplies()->size(), 3u);
    EXPECT_EQ(shop->GetStickerPackOffers()->size(), 3u);
    EXPECT_EQ(shop->GetBoosterSupplies().size(), 3u);
    EXPECT_EQ(shop->GetGemOffers().size(), 3u);
    for (const char* bundle : {"bundle_magic_small", "bundle_magic_middle", "bundle_magic_big"}) {
        ASSERT_TRUE(shop->GetShopBundleOfferData(bundle)) << bundle;
        EXPECT_EQ(shop->GetShopBundleOfferData(bundle)->countLeft, 1);
    }
    EXPECT_TRUE(shop->magicBundles().OwnsSku("fennwick.bundle.magic.big"));
    EXPECT_TRUE(shop->gemPacks().OwnsSku("fennwick.gems.chest"));
    EXPECT_TRUE(shop->isRedDotActive().Value());
    EXPECT_FALSE(shop->isAvailableRx().Value()) << "a new player is below the shop's level";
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
    // Waits for both callbacks, in whichever order they come, for at most 600 frames.
    for (int frame = 0; frame < 60 * 10 && !(succeeded && closed); ++frame) StepFrames(1);
    EXPECT_TRUE(succeeded);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(ads->lastAdShownTime().IsZero());
}

// One start of the game over a data folder that outlives it; ending it is a
// kill: no quit, so nothing is saved on the way out. The pouch's grants are
// counted as the reward service hands them on, whoever registered them.
struct GameRun {
    static constexpr const char* POUCH = "fennwick.gems.pouch";

    // Boots in two loops: the first ends once the purchase service is resolved, the second runs on
    // to gameplay. A timeout is not reported here, so the test itself has to check
    // app.InGameplay().
    explicit GameRun(const std::filesystem::path& root) : app({540, 960}) {
        app.root = root;
        store = &app.StartPlatform().store();
        app.StartBoot();
        for (int frame = 0; frame < 60 * 60 && !service; ++frame) {
            app.StepFrames(1);
            if (!app.boot->container().started()) continue;
            service = app.boot->container().TryResolve<PurchaseService>();
            // Subscribes in the middle of the boot, because an order left over from the last start
            // may be granted before gameplay; a later subscription could miss that grant.
            if (auto rewards = app.boot->container().TryResolve<Orchardy::Scripts::Rewards::IRewardService>())
                rewards->onRewardToGrant()
                    .Subscribe([this](const std::shared_ptr<Orchardy::Scripts::Rewards::IRewardPromise>& p) {
                        if (p->data().id() == "GemCurrency1" && p->data().count() == 100) ++pouchGrants;
                    })
                    .AddTo(subscriptions);
        }
        for (int frame = 0; frame < 60 * 60 && !app.InGameplay(); ++frame) app.StepFrames(1);
        shop = app.boot->container().TryResolve<ShopService>();
    }
    ~GameRun() {
        // Goes first because the handler writes to this object, and nothing handed on during the
        // shutdown should be counted.
        subscriptions.Dispose();
        // The scenes going down would save their groups; a killed game never gets there.
        if (auto save = app.boot->container().TryResolve<Orchardy::Scripts::Core::ISaveService>()) save->setSaveDisabled(true);
        app.EndRun();
    }

    // Buys the pouch as its card would, granting the pack's reward when the
    // request resolves true; steps until it has resolved, not a frame more.
    bool BuyPouch() {
        auto bought = Buy(*this);
        // One extra frame here would commit the grant, and the first start of the restart test
        // would no longer end before its commit.
        for (int frame = 0; frame < 60 * 10 && !bought.IsCompleted(); ++frame) app.StepFrames(1);
        return bought.IsCompletedSuccessfully() && bought.Result();
    }
    // The coroutine keeps only a reference to the run, which therefore has to outlive the task.
    static task::Task<bool> Buy(GameRun& run) {
        auto request = run.service->RealMoneyPurchase(POUCH, {"GemPackView", "ShopWindow", "badge_click"});
        const bool ok = co_await request;
        if (ok) {
            auto rewards = run.app.boot->container().Resolve<Orchardy::Scripts::Rewards::IRewardService>();
            // Takes the first gem offer, which has to be the pouch of 100 gems for pouchGrants to
            // count it.
            rewards->Register(run.shop->GetGemOffers()[0].GetReward())->Grant(false);
            ++run.requestGrants;
        }
        co_return ok;
    }

    appscreens::InProcessApp app;
    platform::store::LocalStore* store = nullptr;
    std::shared_ptr<PurchaseService> service;
    std::shared_ptr<ShopService> shop;
    rx::CompositeDisposable subscriptions;
    // Counts from zero in each start, so 0 in a later one means nothing was granted again, not
    // that nothing ever was.
    int pouchGrants = 0;
    int requestGrants = 0;
};

// Four starts share the folder, and the end of each block is the kill. The first dies before its
// grant is saved, the second after the save but before the store takes the confirm, the third only
// confirms, and the fourth finds nothing left to do. The purchase count reads 1, 2 and 2 over the
// last three.
TEST(ShopPurchaseRestarts, AGemPackIsGrantedOnceWhereverTheGameStops) {
    testsupport::TempDir dir;
    {
        GameRun run(dir.path());
        ASSERT_TRUE(run.app.InGameplay());
        ASSERT_TRUE(run.service);
        ASSERT_TRUE(run.shop);
        ASSERT_TRUE(run.BuyPouch());
        EXPECT_EQ(run.pouchGrants, 1);
        EXPECT_EQ(run.store->pendingOrders().size(), 1u);
        // Killed in the frame of the grant: its commit and confirm never came.
    }
    {
        GameRun run(dir.path());
        ASSERT_TRUE(run.app.InGameplay());
        run.app.StepFrames(60);
        EXPECT_EQ(run.pouchGrants, 1) << "the next start delivers it late, through the shop's gem packs";
        EXPECT_TRUE(run.store->pendingOrders().empty()) << "and confirms it";
        EXPECT_EQ(run.service->purchasesCount(), 1);

        // The day's free supply, taken now, is saved with the purchase's commit.
        const auto& free = run.shop->GetDailySupplies()->at(0);
        ASSERT_EQ(free.purchaseType, Orchardy::Scripts::Shop::EPurchaseType::Free);
        bool taken = false;
        // No frame is stepped before the check, so for a free supply the callback has to run
        // inside the call.
        run.shop->TryPurchaseSupply(free, {}, [&] { taken = true; });
        EXPECT_TRUE(taken);

        ASSERT_TRUE(run.BuyPouch());
        // Exactly one frame: with none the grant would be unsaved, as in the first start; with
        // more the store could take the confirm and leave no pending order for the third.
        run.app.StepFrames(1); // the grant is committed and the confirm is on its way
        EXPECT_EQ(run.store->pendingOrders().size(), 1u);
        // Killed before the store took the confirm.
    }
    {
        GameRun run(dir.path());
        ASSERT_TRUE(run.app.InGameplay());
        run.app.StepFrames(60);
        EXPECT_EQ(run.pouchGrants, 0) << "granted before: only confirmed";
        EXPECT_TRUE(run.store->pendingOrders().empty());
        EXPECT_EQ(run.service->purchasesCount(), 2);
        EXPECT_EQ(run.shop->GetDailySupplies()->at(0).countLeft, 0) << "the shop's record came back the same day";
    }
    {
        GameRun run(dir.path());
        run.app.StepFrames(60);
        EXPECT_EQ(run.pouchGrants, 0);
        EXPECT_EQ(run.service->purchasesCount(), 2) << "nothing more after that";
    }
}

} // namespace
