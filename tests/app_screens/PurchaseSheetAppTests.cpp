// A purchase as a windowed player meets it: the store stand-in asks on its
// own sheet over the game (the product, its price, Buy and Cancel), a cancel
// ends the game's "Processing purchase…" cover at once, and a purchase paid
// there flies its gems to the counter.
#include "InProcessApp.h"
#include "support/ScreenshotPixels.h"

#include "events/starter_bonus/StarterBonusWindowData.h"
#include "progress/IPlayerProgressService.h"
#include "progress/level/LevelCompleteWindowData.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/ICurrencyStorage.h"
#include "shop/ShopWindowData.h"
#include "shop/views/GemOfferCardView.h"
#include "shop/views/GemSectionView.h"
#include "shop/views/ShopWindow.h"
#include "ui/common_windows/LoaderCoverWindowData.h"
#include "core/reporting/DebugExtension.h"
#include "ui/views/ViewKey.h"
#include "ui/windows/IWindowService.h"

#include "platform/render/SoftwareDevice.h"
#include "platform/store/LocalStore.h"
#include "platform/store/PurchaseSheetView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/view/FramePresenter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace Core = Orchardy::Scripts::Core;
namespace Shop = Orchardy::Scripts::Shop;

struct Size {
    int width, height;
};

// The size is the only thing that differs between runs: it sets the app's screen and the software
// device the pictures are drawn on, so taps and captures share one pixel grid.
class PurchaseSheetInTheApp : public ::testing::TestWithParam<Size> {};

// Serves both as the test's name suffix and as part of the picture's file name, giving 1080x1920
// for the first size. Only the param is read, so the shoot helper can pass index 0. Two equal
// sizes would produce the same name twice, which googletest rejects.
std::string SizeName(const ::testing::TestParamInfo<Size>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

TEST_P(PurchaseSheetInTheApp, TheStoresSheetAsksCancelEndsTheCoverAtOnceAndBuyFliesTheGems) {
    const Size size = GetParam();
    appscreens::InProcessApp app({float(size.width), float(size.height)});
    platform::render::SoftwareDevice device(size.width, size.height);
    // A failed capture is recorded with EXPECT, so the purchase is still played to its end. The
    // size in the file name keeps one run from overwriting the other's picture.
    const auto shoot = [&](const std::string& what) {
        platform::view::FramePresenter presenter{app.loop, app.engine.sceneRenderer(), device, false};
        EXPECT_TRUE(presenter.Capture(testsupport::ScreenshotPath("purchase_sheet_" + what + "_" + SizeName({size, 0}) + ".png")));
    };
    // A windowed run's store: every purchase waits for the player's answer.
    app.StartPlatform().store().SetConfirmationMode(platform::store::ConfirmationMode::AskPlayer);
    ASSERT_TRUE(app.BootToGameplay());
    auto windows = app.boot->container().Resolve<Core::IWindowService>();
    auto progress = app.boot->container().Resolve<Orchardy::Scripts::Progress::IPlayerProgressService>();
    // Each pass promises 5 XP and then pays the same 5, until the player reaches level 2. The cap
    // of 100 passes, 500 XP in all, keeps the loop finite if the level never rises.
    for (int i = 0; i < 100 && progress->playerLevelRx().Value() < 2; ++i) {
        progress->PromiseXp(5);
        progress->IncrementXp(5);
    }
    // All 600 frames are run, with both kinds of window closed after each one, because either may
    // open at any point in that stretch. One left open could cover the shop and take the taps
    // meant for it.
    for (int frame = 0; frame < 60 * 10; ++frame) {
        app.StepFrames(1);
        windows->CloseFor<Orchardy::Scripts::Progress::LevelCompleteWindowData>();
        windows->CloseFor<Orchardy::Scripts::SpecialEvents::StarterBonus::StarterBonusGoalWindowData>();
    }
    Core::DebugExtension::ForgetWithReport(windows->OpenFor(Shop::ShopWindowData{}, "test"));
    Shop::ShopWindow* shop = nullptr;
    for (int frame = 0; frame < 180 && !shop; ++frame) {
        app.StepFrames(1);
        shop = appscreens::OpenWindow<Shop::ShopWindow>(*windows, "ShopWindow");
    }
    ASSERT_NE(shop, nullptr);
    app.StepFrames(30);
    auto* sheet = app.engine.scenes().FindFirstObjectOfType<platform::store::PurchaseSheetView>();
    ASSERT_NE(sheet, nullptr) << "the sheet waits with the scenes";
    EXPECT_FALSE(sheet->showing());

    auto& gems = app.boot->container().Resolve<Orchardy::Scripts::Rewards::ICurrencyService>()->gemsStorage();
    const int before = gems.amountRx().Value();
    // Looks the cover up in the open windows on every call, so one lambda answers for the moments
    // before and after the cancel.
    const auto covered = [&] { return windows->openWindowsRx().Contains(Core::WindowKey<Core::LoaderCoverWindowData>()); };
    Shop::GemOfferCardView* pouch = shop->gemSection()->cards().at(0);
    shop->ScrollTo(Shop::EShopSectionType::Gems);
    app.StepFrames(40);

    // Cancel: the sheet and the cover go in the frames of the tap.
    app.Tap(appscreens::CentreOf(pouch->buyButton()->node()));
    for (int frame = 0; frame < 30 && !sheet->showing(); ++frame) app.StepFrames(1);
    ASSERT_TRUE(sheet->showing()) << "the store asks on its own sheet";
    EXPECT_TRUE(covered()) << "the game shows its processing cover meanwhile";
    EXPECT_EQ(sheet->productText()->text(), "Pouch of Gems");
    EXPECT_EQ(sheet->priceText()->text(), "$1.99");
    app.StepFrames(20);
    shoot("asks");
    // No frames are stepped between this tap and the checks below it, so only the frames the tap
    // itself runs may pass before the sheet and cover are gone.
    app.Tap(appscreens::CentreOf(sheet->cancelButton()->node()));
    EXPECT_FALSE(sheet->showing());
    EXPECT_FALSE(covered()) << "a cancel ends the processing cover at once";
    EXPECT_EQ(gems.amountRx().Value(), before);

    // Buy: the gems are promised and fly to the counter. (The card takes one tap a second.)
    app.StepFrames(70);
    app.Tap(appscreens::CentreOf(pouch->buyButton()->node()));
    for (int frame = 0; frame < 30 && !sheet->showing(); ++frame) app.StepFrames(1);
    ASSERT_TRUE(sheet->showing());
    app.Tap(appscreens::CentreOf(sheet->buyButton()->node()));
    EXPECT_FALSE(sheet->showing());
    bool flying = false, shot = false;
    // Ends as soon as the full 100 gems are paid, or after 900 frames. Gems count as flying while
    // the promised amount is above the paid one: with 50 before and 150 promised, that holds from
    // 50 paid up to 149.
    for (int frame = 0; frame < 60 * 15 && gems.amountRx().Value() < before + 100; ++frame) {
        app.StepFrames(1);
        const bool inFlight = gems.promisedAmountRx().Value() > gems.amountRx().Value();
        flying = flying || inFlight;
        // Waits until part of the sum is paid, so the single picture shows some gems landed and
        // others still owed.
        if (inFlight && !shot && gems.amountRx().Value() > before) {
            shoot("flight");
            shot = true;
        }
    }
    EXPECT_TRUE(flying) << "the gems flew to the counter";
    EXPECT_EQ(gems.amountRx().Value(), before + 100);
    EXPECT_FALSE(covered());
    app.EndRun();
}

INSTANTIATE_TEST_SUITE_P(Sizes, PurchaseSheetInTheApp, ::testing::Values(Size{1080, 1920}, Size{720, 1280}), SizeName);

} // namespace
