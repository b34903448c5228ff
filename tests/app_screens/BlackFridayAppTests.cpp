// The seasonal sale as a player meets it: a run from a schedule in the data
// folder, begun by the calendar once the player reaches level 8, raises the
// chores' price, opens its sale, and stamps its card with a purchase on the
// store stand-in; the stamps outlive a restart.
#include "InProcessApp.h"
#include "MergeScreenApp.h"
#include "support/ScreenshotPixels.h"

#include "core/save/ISaveService.h"
#include "core/time/ServerTime.h"
#include "events/starter_bonus/StarterBonusWindowData.h"
#include "progress/IPlayerProgressService.h"
#include "progress/level/LevelCompleteWindowData.h"
#include "progress/level/PlayerProgressService.h"
#include "core/reporting/DebugExtension.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/ICurrencyStorage.h"
#include "promotions/black_friday/BlackFridayPromotionService.h"
#include "promotions/black_friday/views/BlackFridayBadges.h"
#include "promotions/black_friday/views/BlackFridayStampCardWindow.h"
#include "promotions/starter_pack/StarterPackService.h"
#include "shop/purchases/IPurchaseService.h"
#include "shop/rate/RateUsWindowData.h"
#include "ui/badges/BadgeHolderView.h"
#include "promotions/black_friday/market/BlackFridayMarket.h"
#include "promotions/black_friday/same_price/BlackFridaySamePrice.h"
#include "ui/windows/IWindowService.h"

#include "platform/render/SoftwareDevice.h"
#include "platform/scene/Node.h"
#include "platform/store/PurchaseSheetView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/view/FramePresenter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

namespace Core = Orchardy::Scripts::Core;
namespace Promotions = Orchardy::Scripts::Promotions;
namespace UI = Orchardy::Scripts::UI;
using appscreens::CentreOf;

// The screen a test runs at. The same pair sizes the app's canvas and the software device, and it
// ends up in the name of every screenshot taken through Shoot.
struct Size {
    int width, height;
};
// Gives each run a readable suffix such as 1080x1920. gtest accepts letters, digits and
// underscores in such a name, so the separator has to be a letter.
std::string SizeName(const ::testing::TestParamInfo<Size>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

// Cuts the ISO text after its 19th character, the end of the whole seconds in a form like
// 2000-01-02T03:04:05, and adds Z. Any fraction or offset behind it is dropped, so the time passed
// in must already be UTC.
std::string Stamp(Core::DateTime at) { return at.ToIso8601().substr(0, 19) + "Z"; }

// One start of the game over a data folder that outlives it.
struct SaleRun {
    // Starts the platform but not the game. The folder and the clock are set first, so the
    // platform comes up on the caller's data and hour, and a test can still write its
    // configuration before it calls Boot.
    SaleRun(const std::filesystem::path& root, Size size, std::chrono::hours clockAhead)
        : size(size), app({float(size.width), float(size.height)}), device(size.width, size.height) {
        app.root = root;
        app.clock.Advance(clockAhead);
        app.StartPlatform();
    }
    // Safe to reach without Boot, when there is no game to end. The clocks held by ServerTime are
    // static and would outlive this run, so they are cleared here, after the game has ended and
    // before the app's own clock is destroyed with its members.
    ~SaleRun() {
        if (app.boot) app.EndRun();
        Core::ServerTime::SetClocks(nullptr, nullptr);
    }
    // Steps the game until gameplay and then resolves the two services the other helpers use. On
    // false both are still null, so a test has to stop there rather than go on.
    bool Boot() {
        app.StartBoot();
        // Gives up after 3600 frames, so a boot that hangs becomes a failed assertion instead of
        // an endless test.
        for (int frame = 0; frame < 60 * 60 && !app.InGameplay(); ++frame) app.StepFrames(1);
        if (!app.InGameplay()) return false;
        app.StepFrames(60);
        app.WaitForPromisedChapters();
        windows = app.boot->container().Resolve<Core::IWindowService>();
        sale = app.boot->container().Resolve<Promotions::BlackFridayPromotionService>();
        return true;
    }
    // Reads the app's clock, not the machine's, so the result moves with clock.Advance. Anything
    // finer than a millisecond is lost in the cast.
    Core::DateTime Now() {
        return Core::DateTime::FromUnixMilliseconds(
            std::chrono::duration_cast<std::chrono::milliseconds>(app.clock.UtcNow().time_since_epoch()).count());
    }
    // Closes by data type the windows that would otherwise cover the stamp card or hold up its
    // turn. The card's own type is left out on purpose: the waiting loops call this on each frame
    // and would close what they wait for. Needs a successful Boot.
    void CloseLevelWindows() {
        windows->CloseFor<Orchardy::Scripts::Progress::LevelCompleteWindowData>();
        windows->CloseFor<Orchardy::Scripts::SpecialEvents::StarterBonus::StarterBonusGoalWindowData>();
        windows->CloseFor<Orchardy::Scripts::Shop::RateUsWindowData>();
        windows->CloseFor<Promotions::StarterPackWindowData>();
        // The market and the day's same-price offer the sale opens by themselves, closed as the player passes them by.
        windows->CloseFor<Promotions::BlackFridayMarketWindowData>();
        windows->CloseFor<Promotions::BlackFridaySamePriceWindowData>();
    }
    // Feeds experience in steps of 5 until the level is reached, for at most 2000 steps, or 10000
    // points. It does not report falling short, so the caller has to check what the level was
    // meant to bring about.
    void RaiseTo(int level) {
        auto progress = app.boot->container().Resolve<Orchardy::Scripts::Progress::IPlayerProgressService>();
        for (int i = 0; i < 2000 && progress->playerLevelRx().Value() < level; ++i) {
            progress->PromiseXp(5);
            progress->IncrementXp(5);
        }
        // Runs all 1200 frames even when the level was reached at once, since the windows of the
        // level-ups come one after another and each is closed on the frame it turns up.
        for (int frame = 0; frame < 60 * 20; ++frame) {
            app.StepFrames(1);
            CloseLevelWindows();
        }
    }
    // Returns null on a timeout without failing the test, which lets a caller also prove that no
    // card comes. A frame is stepped before each look, and intros, chats and other windows are
    // cleared on the way because the card may have to wait behind them.
    Promotions::BlackFridayStampCardWindow* WaitForCard(int frames = 60 * 30) {
        Promotions::BlackFridayStampCardWindow* window = nullptr;
        for (int frame = 0; frame < frames && !window; ++frame) {
            app.StepFrames(1);
            app.SkipStoryChat();
            app.SkipIntroComics();
            CloseLevelWindows();
            window = appscreens::OpenWindow<Promotions::BlackFridayStampCardWindow>(*windows, "BlackFridayStampCardWindow");
        }
        if (window) app.StepFrames(60); // its appearance and a dropping stamp
        return window;
    }
    // The windows on the canvas, for a failure's message.
    std::string OpenWindows() {
        // Lists the active direct children of the canvas, separated by spaces. Without a canvas
        // the loop does not start and the text is empty.
        std::string names;
        platform::scene::Node* canvas = windows->windowCanvas();
        for (size_t i = 0; canvas && i < canvas->childCount(); ++i)
            if (platform::scene::Node* child = canvas->GetChild(i); child && child->activeInHierarchy()) names += child->name() + " ";
        return names;
    }
    template <class TBadge>
    TBadge* Badge(UI::EBadgeHolderType type, const char* address) {
        // Stops at the first holder of the wanted side. The result is null when there is no such
        // holder, when it has no badge at that address, or when the badge is of another type, so
        // callers check it before use.
        for (auto* holder : app.engine.scenes().FindObjectsOfType<UI::BadgeHolderView>(true))
            if (holder->holder() == type) return dynamic_cast<TBadge*>(holder->GetBadge(address));
        return nullptr;
    }
    // Names the picture after the moment and the size, for example
    // black_friday_badges_1080x1920.png, so the two sizes do not overwrite each other. A failed
    // capture is recorded but lets the test run on.
    void Shoot(const std::string& what) {
        platform::view::FramePresenter presenter{app.loop, app.engine.sceneRenderer(), device, false};
        EXPECT_TRUE(presenter.Capture(testsupport::ScreenshotPath("black_friday_" + what + "_" + std::to_string(size.width) + "x" +
                                                                 std::to_string(size.height) + ".png")));
    }
    // A purchase on the store stand-in: paid on its sheet when the sheet asks.
    bool BuyOnTheStore(const std::string& sku) {
        // True means that the purchase finished within 600 frames and that its result was true; a
        // timeout, an error and a refusal all come back as false.
        auto purchases = app.boot->container().Resolve<Orchardy::Scripts::Shop::IPurchaseService>();
        auto bought = purchases->RealMoneyPurchase(sku, {"Test", "BlackFridayAppTests", "badge_click"});
        // Looked up once, after the purchase has begun. Without a sheet the loop still steps
        // frames, so a purchase that needs no answer can complete too.
        auto* sheet = app.engine.scenes().FindFirstObjectOfType<platform::store::PurchaseSheetView>();
        for (int frame = 0; frame < 60 * 10 && !bought.IsCompleted(); ++frame) {
            if (sheet && sheet->showing()) app.Tap(CentreOf(sheet->buyButton()->node()));
            app.StepFrames(1);
        }
        // The result is read last, after the check that the task completed successfully, so a
        // pending or failed purchase never reaches Result.
        return bought.IsCompletedSuccessfully() && bought.Result();
    }

    Size size;
    appscreens::InProcessApp app;
    platform::render::SoftwareDevice device;
    // This and the sale stay null until Boot succeeds. Both are declared after the app, so they
    // let go of their services before the app is destroyed.
    std::shared_ptr<Core::IWindowService> windows;
    std::shared_ptr<Promotions::BlackFridayPromotionService> sale;
};

class BlackFridayInTheApp : public ::testing::TestWithParam<Size> {};

// Two starts share one folder. Each lives in its own block, so the first game has fully ended, its
// destructor included, before the second opens the same data.
TEST_P(BlackFridayInTheApp, ACalendarRunAtLevelEightStampsItsCardWithAStorePurchaseAcrossARestart) {
    testsupport::TempDir dir;
    // An output file stream does not create missing folders, so the data folder has to exist
    // before the configuration is written into it.
    std::filesystem::create_directories(dir.path() / "data");
    {
        SaleRun run(dir.path(), GetParam(), std::chrono::hours(0));
        // The run began 71 hours ago, so with its offset of three days the sale opens in an hour.
        const Core::DateTime now = run.Now();
        // The end lies 120 hours ahead, far beyond the single hour the clock is moved below, so
        // the sale cannot run out in the middle of the test.
        nlohmann::json schedule = nlohmann::json::array(
            {{{"featureName", "BlackFridayPromotion"}, {"startDate", Stamp(now - std::chrono::hours(71))},
              {"endDate", Stamp(now + std::chrono::hours(120))}, {"configId", "black_friday_config_base"},
              {"comingSoonHours", 0}}});
        // The schedule is stored as a string that itself holds JSON, hence the inner dump. The
        // stream is a temporary that closes at the end of this statement, so the file is complete
        // before Boot.
        std::ofstream(dir.path() / "data" / "remote_config.json")
            << nlohmann::json{{"values",
                               // The sticker album's introduction, due at level 7, waits for a swipe of its own.
                               {{"event_calendar_schedule", schedule.dump()}, {"sticker_collection_enabled", false}}}}
                   .dump();
        ASSERT_TRUE(run.Boot());
        // The start date passed 71 hours ago, so it is the level that holds the run back here, not
        // the calendar.
        EXPECT_FALSE(run.sale->isRunActiveRx().Value()) << "held below level 8";
        run.RaiseTo(8);
        ASSERT_TRUE(run.sale->isRunActiveRx().Value()) << "begun at the late level-up";
        EXPECT_FALSE(run.sale->isSaleActiveRx().Value());
        EXPECT_FLOAT_EQ(run.sale->GetChorePriceMultiplier(), 1.1f) << "coin chores cost a tenth more before the sale";

        // The sale's presentation has a window of its own; seen, the card is the first window of the sale.
        run.sale->MarkPresentationShown();
        // 71 hours and this one make 72, the three days of the offset, so the sale opens now. The
        // run itself was already active, which is why the multiplier goes from 1.1 to 1.2 rather
        // than from 1.
        run.app.clock.Advance(std::chrono::hours(1));
        auto* card = run.WaitForCard();
        ASSERT_NE(card, nullptr) << "the sale's opening shows the card; sale " << run.sale->isSaleActiveRx().Value() << " size "
                                 << run.sale->stampCardSize() << " open: " << run.OpenWindows();
        EXPECT_TRUE(run.sale->isSaleActiveRx().Value());
        EXPECT_FLOAT_EQ(run.sale->GetChorePriceMultiplier(), 1.2f);
        EXPECT_EQ(run.sale->stampCardSize(), 3);
        EXPECT_EQ(card->letsShopLabel()->text(), "Let's shop!");
        EXPECT_EQ(card->description()->text(), "Every purchase earns a stamp.\nCollect all 3 to win the Grand Prize!");
        // Slots are counted from zero, so index 3 is the fourth slot and the first one a card of 3
        // leaves unused.
        EXPECT_FALSE(card->slots()[3]->activeSelf()) << "a card of 3 hides slots 4 to 6";
        run.Shoot("stamp_card_window");
        run.app.Tap(CentreOf(card->closeButtonView()->node()));
        // Gives the card time to leave and keeps other windows away, so the badges are in view for
        // the screenshot and can be tapped.
        for (int frame = 0; frame < 120; ++frame) {
            run.app.StepFrames(1);
            run.CloseLevelWindows();
        }

        auto* saleBadge = run.Badge<Promotions::BlackFridayBadge>(UI::EBadgeHolderType::TowerLeft, "BlackFridayBadge");
        auto* cardBadge =
            run.Badge<Promotions::BlackFridayStampCardBadge>(UI::EBadgeHolderType::TowerRight, "BlackFridayStampCardBadge");
        ASSERT_NE(saleBadge, nullptr);
        ASSERT_NE(cardBadge, nullptr);
        EXPECT_FALSE(cardBadge->timerText()->text().empty());
        run.Shoot("badges");
        // Two taps a frame apart queue the card once.
        run.app.Tap(CentreOf(cardBadge->button()->node()));
        run.app.Tap(CentreOf(cardBadge->button()->node()));
        card = run.WaitForCard();
        ASSERT_NE(card, nullptr) << "the badge opens the card";
        run.app.Tap(CentreOf(card->closeButtonView()->node()));
        run.app.StepFrames(60);
        // Here null is the wanted answer. The wait is cut to 120 frames because it runs to its end
        // whenever the test passes.
        EXPECT_EQ(run.WaitForCard(120), nullptr) << "no second card from the second tap";

        ASSERT_TRUE(run.BuyOnTheStore("fennwick.gems.pouch"));
        EXPECT_EQ(run.sale->stampsCollectedRx().Value(), 1);
        card = run.WaitForCard(60 * 40);
        ASSERT_NE(card, nullptr) << "the card follows the purchase";
        // The index counts from zero: 0 is the first stamp, and -1, checked further down, means
        // that the card has no new stamp to drop.
        EXPECT_EQ(card->newStampIndex(), 0);
        run.app.StepFrames(90); // the drop
        EXPECT_TRUE(card->IsCollectedLook(0)) << "the new stamp landed";
        EXPECT_FALSE(card->IsCollectedLook(1));
        run.Shoot("stamp_card_after_purchase");
        run.app.Tap(CentreOf(card->closeButtonView()->node()));
        run.app.StepFrames(60);
        // The card has been seen and closed, so no show is still owed. Were the flag left set, the
        // stamp would count as new again.
        EXPECT_FALSE(run.sale->saveData().pendingStampShow);
        // From the badge the card shows its stamp in place, with nothing dropping.
        run.app.Tap(CentreOf(cardBadge->button()->node()));
        card = run.WaitForCard();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->newStampIndex(), -1);
        EXPECT_TRUE(card->IsCollectedLook(0));
        run.app.Tap(CentreOf(card->closeButtonView()->node()));
        run.app.StepFrames(60);

        // The second stamp, then the third, which fills the card: its button turns to the prize.
        ASSERT_TRUE(run.BuyOnTheStore("fennwick.gems.pouch"));
        card = run.WaitForCard(60 * 40);
        ASSERT_NE(card, nullptr);
        run.app.StepFrames(90);
        run.app.Tap(CentreOf(card->closeButtonView()->node()));
        run.app.StepFrames(60);
        // A reference to the storage itself, so amount() gives the current balance each time it is
        // read.
        auto& gems = run.app.boot->container().Resolve<Orchardy::Scripts::Rewards::ICurrencyService>()->gemsStorage();
        ASSERT_TRUE(run.BuyOnTheStore("fennwick.gems.pouch"));
        // Checked before the card opens: the third stamp alone ends the stamp card, while the sale
        // around it goes on.
        EXPECT_FALSE(run.sale->isStampCardActiveRx().Value()) << "the card's badge goes with the last stamp";
        EXPECT_TRUE(run.sale->isSaleActiveRx().Value());
        card = run.WaitForCard(60 * 40);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->newStampIndex(), 2);
        run.app.StepFrames(120); // the drop and the button's flash
        EXPECT_TRUE(card->IsCollectedLook(2));
        EXPECT_EQ(card->letsShopLabel()->text(), "Get Rewards!");
        EXPECT_FALSE(card->closeButtonView()->node().activeSelf()) << "the prize is taken with the button";
        EXPECT_TRUE(card->isShining());
        {
            auto* full = run.Badge<Promotions::BlackFridayStampCardBadge>(UI::EBadgeHolderType::TowerRight,
                                                                          "BlackFridayStampCardBadge");
            // Either way of taking the badge off the screen passes, removed from its holder or
            // kept there inactive.
            EXPECT_TRUE(!full || !full->node().activeInHierarchy()) << "no card badge on a full card";
            auto* open = run.Badge<Promotions::BlackFridayBadge>(UI::EBadgeHolderType::TowerLeft, "BlackFridayBadge");
            ASSERT_NE(open, nullptr);
            EXPECT_TRUE(open->node().activeInHierarchy()) << "the sale's badge stays";
        }
        run.Shoot("stamp_card_full");
        // Read right before the tap, so the 100 gems are measured from this point and not from
        // before the purchases.
        const int before = gems.amount();
        run.app.Tap(CentreOf(card->letsShopButton()->node()));
        // Leaves as soon as the prize has arrived, or after 1200 frames. The comparison that
        // follows is exact, so a prize that is too large fails as well as one that is missing.
        for (int frame = 0; frame < 60 * 20 && gems.amount() < before + 100; ++frame) {
            run.app.StepFrames(1);
            run.app.SkipStoryChat();
        }
        EXPECT_EQ(gems.amount(), before + 100) << "closing the full card pays its grand prize";
        EXPECT_TRUE(run.sale->saveData().isGrandPrizeGranted);
        {
            // The next coin chore the day hands out carries the raised price.
            auto progress = run.app.boot->container().Resolve<Orchardy::Scripts::Progress::PlayerProgressService>();
            // An override of 0 means that the current chore has no raised price. Up to 6 chores
            // are completed, since not each one handed out has to cost coins.
            for (int i = 0; i < 6 && progress->GetSave()->currentChorePriceOverride == 0; ++i) {
                // The completion is not awaited; the 300 frames below let it run and hand out the
                // next chore.
                Orchardy::Scripts::Core::DebugExtension::ForgetWithReport(progress->CompleteChore());
                for (int frame = 0; frame < 60 * 5; ++frame) {
                    run.app.StepFrames(1);
                    run.app.SkipStoryChat();
                    run.CloseLevelWindows();
                }
            }
            // A copy, so the price and the multiplier checked below come from the same moment.
            const auto save = *progress->GetSave();
            EXPECT_GT(save.currentChorePriceOverride, 0) << "a coin chore issued during the run";
            EXPECT_EQ(save.currentChorePriceOverride % 5, 0);
            EXPECT_EQ(progress->currentChorePrice(), save.currentChorePriceOverride);
            EXPECT_FLOAT_EQ(save.currentChorePriceMultiplier, 1.2f) << "the sale's multiplier";
        }
        // Written out before the block ends, because the second start knows of this one only what
        // lies in the shared folder.
        run.app.boot->container().Resolve<Core::ISaveService>()->SaveAll(Core::ESaveLoadReason::None);
        run.app.StepFrames(10);
    }
    {
        // The first run began at zero and moved on by an hour. Starting two hours ahead keeps time
        // from stepping back across a restart, to before the sale had opened.
        SaleRun run(dir.path(), GetParam(), std::chrono::hours(2));
        ASSERT_TRUE(run.Boot());
        EXPECT_EQ(run.sale->saveData().stampsCollected, 3) << "the stamps are kept";
        EXPECT_TRUE(run.sale->saveData().isGrandPrizeGranted);
        EXPECT_EQ(run.sale->stampCardSize(), 3);
        EXPECT_TRUE(run.sale->saveData().isActive);
    }
}

// Both sizes have the same 9:16 shape, so they test the scale of the layout and not a different
// arrangement.
INSTANTIATE_TEST_SUITE_P(Sizes, BlackFridayInTheApp, ::testing::Values(Size{1080, 1920}, Size{720, 1280}), SizeName);

} // namespace
